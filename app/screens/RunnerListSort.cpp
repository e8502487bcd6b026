/*
 * Reorders the rows of the list when a column title is clicked. Each row first gets its race card
 * position stored with it; sortBy then sorts the item pointers, takes the items out of the list
 * and adds them back in the new order. The stored position settles ties and restores the original
 * order, and the last column and direction are remembered between clicks.
 */
#include "app/screens/RunnerListSort.h"

#include "app/screens/ReportListCtrl.h"

#include <QHeaderView>
#include <QRegularExpression>
#include <QTreeWidgetItem>

#include <algorithm>

namespace {

// Where each row's place in the race card is kept, set on the first sort of a race's rows.
constexpr int kCardOrderRole = Qt::UserRole + 1;

int cardOrder(const QTreeWidgetItem* item)
{
    return item->data(0, kCardOrderRole).toInt();
}

}  // namespace

RunnerListSort::RunnerListSort(CReportListCtrl* list, int cardOrderColumn)
    : QObject(list), m_list(list), m_cardOrderColumn(cardOrderColumn)
{
    QHeaderView* header = list->header();
    header->setSectionsClickable(true);
    connect(header, &QHeaderView::sectionClicked, this, &RunnerListSort::sortBy);
}

// Reads a number at the start of the text, after optional blanks: "85D" gives 85 and " 57.5" gives
// 57.5. A text that starts otherwise gives nothing.
std::optional<double> RunnerListSort::numberOf(const QString& text)
{
    // A figure may carry a mark after it ("85D", "92 |休"); a weight has its decimal.
    static const QRegularExpression leading(QStringLiteral(R"(^\s*(-?\d+(?:\.\d+)?))"));
    const QRegularExpressionMatch m = leading.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toDouble();
}

bool RunnerListSort::isBlank(const QString& text)
{
    const QString bare = text.trimmed();
    return bare.isEmpty() || bare == QStringLiteral("－") || bare == QStringLiteral("？");
}

void RunnerListSort::sortBy(int column)
{
    const int count = m_list->topLevelItemCount();
    if (count == 0)
        return;
    QList<QTreeWidgetItem*> items;
    for (int row = 0; row < count; ++row) {
        QTreeWidgetItem* item = m_list->topLevelItem(row);
        // Numbered only once: after a sort the row index is no longer the card position, and the
        // stored value travels with the item.
        if (!item->data(0, kCardOrderRole).isValid())
            item->setData(0, kCardOrderRole, row);  // rows of a newly shown race are in card order
        items << item;
    }
    // The first click on a column sorts ascending, the second descending and the third ascending
    // again. Another column starts ascending, and the card order column never descends.
    m_descending = column == m_column && column != m_cardOrderColumn && !m_descending;
    m_column = column;

    const bool descending = m_descending;
    // Numbers first, then words such as 取消 or 中止, then blanks, in either direction.
    auto rank = [](const QString& text) { return isBlank(text) ? 2 : (numberOf(text) ? 0 : 1); };
    // The rank is compared before the direction is applied, so words and blanks stay at the end in
    // a descending sort too. Equal cells follow the race card in both directions.
    auto before = [column, descending, rank](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        const QString ta = a->text(column);
        const QString tb = b->text(column);
        if (rank(ta) != rank(tb))
            return rank(ta) < rank(tb);
        int order = 0;
        if (rank(ta) == 0) {
            const double na = *numberOf(ta);
            const double nb = *numberOf(tb);
            order = na < nb ? -1 : (na > nb ? 1 : 0);
        } else {
            order = QString::compare(ta.trimmed(), tb.trimmed());
        }
        if (order == 0)
            return cardOrder(a) < cardOrder(b);
        return descending ? order > 0 : order < 0;
    };
    if (column == m_cardOrderColumn)
        std::stable_sort(items.begin(), items.end(), [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
            return cardOrder(a) < cardOrder(b);
        });
    else
        std::stable_sort(items.begin(), items.end(), before);

    // The item is remembered rather than its row number, which the sort changes.
    const int selected = m_list->getFirstSelected();
    QTreeWidgetItem* selectedItem = selected >= 0 ? m_list->topLevelItem(selected) : nullptr;
    // Silences the list's own signals while the rows are out, so that listeners do not see passing
    // selection changes. The model is a separate object and still reports, so the columns are
    // measured. Selecting the runner again happens after unblocking and is announced.
    QSignalBlocker quiet(m_list);
    while (m_list->topLevelItemCount() > 0)
        m_list->takeTopLevelItem(0);
    m_list->addTopLevelItems(items);
    quiet.unblock();
    if (selectedItem)
        m_list->selectRow(m_list->indexOfTopLevelItem(selectedItem));
    m_list->header()->setSortIndicatorShown(column != m_cardOrderColumn);
    m_list->header()->setSortIndicator(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}
