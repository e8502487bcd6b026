/*
 * Keeps a list whose columns follow both a percentage share and the widest text they hold, and
 * paints its cells itself. Changes to the model's rows lead to measureRows or measureAll, which
 * update the needed widths in m_needs, and applyColumnWidths then combines those with m_percents.
 * Painting goes from drawRow, which prepares the rectangle and state of each cell, to the
 * RowPainter delegate, which asks the static helpers for colours and shortened text. Columns must
 * be set before rows are added, since both measuring and new rows depend on them.
 */
#include "app/screens/ReportListCtrl.h"

#include "app/data/TextToInt.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <array>

namespace {

// A margin is the whole width kept free beside the text, and an inset is the part on one side, so
// each margin is twice its inset (4 = 2 * 2, 12 = 2 * 6). Change them together, or the measured
// and the drawn text no longer agree.
constexpr int kLabelMargin = 4;
constexpr int kCellMargin = 12;
constexpr int kLabelInset = 2;
constexpr int kCellInset = 6;

const QColor kFocusedSelection(224, 255, 255);

// A range of figures, both ends included, with its tint.
struct Band {
    int low;
    int high;
    QColor colour;
};

const std::array<Band, 3> kFigureBands{{
    {80, 89, QColor(144, 238, 144)},
    {90, 99, QColor(135, 206, 250)},
    {100, 199, QColor(255, 182, 193)},
}};

// Indexed by bracket number minus one; the flag asks for white text on the dark fills.
const std::array<CReportListCtrl::BracketColour, 8> kBracketColours{{
    {QColor(255, 255, 255), false},
    {QColor(0, 0, 0), true},
    {QColor(255, 0, 0), false},
    {QColor(0, 0, 255), true},
    {QColor(255, 255, 0), false},
    {QColor(0, 128, 0), true},
    {QColor(255, 160, 122), false},
    {QColor(255, 0, 255), false},
}};

// Paints one cell completely: background, tint, text, grid lines and focus frame. It relies on
// drawRow for the selected and focus flags and reads the palette, the focus and the row background
// from the list.
class RowPainter : public QStyledItemDelegate {
public:
    explicit RowPainter(CReportListCtrl* list) : QStyledItemDelegate(list), m_list(list) { }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        const QPalette& palette = m_list->palette();
        const bool selected = option.state & QStyle::State_Selected;
        const bool focused = m_list->hasFocus();
        // Without the focus, a selection shows only if the list asks for it, and then in the
        // button colour rather than the focused one.
        const bool highlighted = selected && (focused || m_list->alwaysShowSelection());
        QColor text = palette.color(QPalette::ButtonText);
        QRect cell = option.rect;
        if (highlighted)
            painter->fillRect(cell, focused ? kFocusedSelection : palette.color(QPalette::Button));
        else
            painter->fillRect(cell, m_list->rowBackground());

        const QString value = index.data().toString();
        const bool label = index.column() == 0;
        if (label) {
            if (const auto bracket = CReportListCtrl::bracketColourOf(value)) {
                // The bracket colour is laid over the selection colour, so a bracket number keeps
                // its colour in a selected row. The fill starts three pixels further left than the
                // cell.
                painter->fillRect(cell.adjusted(-3, 0, 0, 0), bracket->fill);
                if (bracket->whiteText)
                    text = Qt::white;
            }
        } else if (const auto band = CReportListCtrl::figureBandOf(value)) {
            painter->fillRect(cell.adjusted(0, 0, 0, -1), *band);
        }

        const int margin = label ? kLabelMargin : kCellMargin;
        const int inset = label ? kLabelInset : kCellInset;
        // A figure cell no wider than its margin has no room for text and stays empty; the label
        // is drawn at any width.
        if (label || cell.width() > kCellMargin) {
            painter->setPen(text);
            painter->setFont(option.font);
            const QString shown = CReportListCtrl::shortenText(value, option.fontMetrics, cell.width(), margin);
            painter->drawText(cell.adjusted(inset, 0, -inset, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                              shown);
        }

        painter->setPen(palette.color(QPalette::Mid));
        painter->drawLine(cell.left(), cell.bottom(), cell.right() - (label ? 2 : 0), cell.bottom());
        if (!label)
            painter->drawLine(cell.left() - 1, cell.top(), cell.left() - 1, cell.bottom());
        // Cells after the first draw the line on their left, so the last column has to close the
        // grid on the right.
        if (index.column() == index.model()->columnCount() - 1)
            painter->drawLine(cell.right() - 1, cell.top(), cell.right() - 1, cell.bottom());
        if (focused && (option.state & QStyle::State_HasFocus) && label) {
            QRect row = option.rect;
            row.setRight(m_list->viewport()->width() - 1);
            painter->setPen(QPen(palette.color(QPalette::Text), 1, Qt::DotLine));
            painter->drawRect(row.adjusted(0, 0, -1, -1));
        }
        painter->restore();
    }

private:
    CReportListCtrl* m_list;
};

// Makes a row with an empty text in each column. The item is not in a tree yet, so setting these
// texts starts no measuring.
QTreeWidgetItem* newRow(int columns)
{
    auto* item = new QTreeWidgetItem();
    for (int c = 0; c < columns; ++c)
        item->setText(c, QString());
    return item;
}

}  // namespace

CReportListCtrl::CReportListCtrl(QWidget* parent)
    : QTreeWidget(parent), m_rowBackground(palette().color(QPalette::Base))
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setItemsExpandable(false);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTextElideMode(Qt::ElideNone);
    // The view does not take ownership of a delegate; the painter is freed because the list is its
    // parent.
    setItemDelegate(new RowPainter(this));
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent, int first, int last) {
        if (!parent.isValid())
            measureRows(first, last);
    });
    connect(model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                if (!topLeft.parent().isValid())
                    measureRows(topLeft.row(), bottomRight.row());
            });
    // Removed rows may have held the widest text. The incremental measuring can only widen
    // columns, so a removal needs a full pass.
    connect(model(), &QAbstractItemModel::rowsRemoved, this, &CReportListCtrl::measureAll);
    connect(model(), &QAbstractItemModel::modelReset, this, &CReportListCtrl::measureAll);
}

// The tree's own destructor clears the rows after this part is gone: they are no longer measured.
CReportListCtrl::~CReportListCtrl()
{
    disconnect(model(), nullptr, this, nullptr);
}

// The percentages decide how many columns are measured and sized, so give one for each title. They
// are stored before measureAll, which builds m_needs from them.
void CReportListCtrl::setColumns(const QStringList& titles, const QList<int>& percents)
{
    setColumnCount(titles.size());
    setHeaderLabels(titles);
    m_percents = percents;
    measureAll();
}

int CReportListCtrl::columnNeed(int column) const
{
    return column >= 0 && column < m_needs.size() ? m_needs[column] : 0;
}

void CReportListCtrl::applyColumnWidths()
{
    // The last column takes what the others leave, so every column shows without a scroll bar
    // also where the percentages add up to more than the whole (the track index list's 101).
    const int width = viewport()->width();
    int used = 0;
    for (int c = 0; c < m_percents.size(); ++c) {
        const int share = width * m_percents[c] / 100;
        const bool last = c + 1 == m_percents.size();
        // With a viewport of 200 and shares of 50 and 51 percent, the columns ask for 100 and 102,
        // and the last is cut to 100. If the earlier columns already fill the viewport, the last
        // keeps its plain share.
        const int fitted = last && width > used ? std::min(share, width - used) : share;
        // The measured need wins over the share, even if the columns then pass the viewport's
        // width.
        const int column = std::max(fitted, columnNeed(c));
        setColumnWidth(c, column);
        used += column;
    }
}

// Uses the same margins as the painter passes to shortenText, so a column of exactly this width
// shows the text without dots. An empty text needs nothing.
int CReportListCtrl::textNeed(int column, const QString& text) const
{
    if (text.isEmpty())
        return 0;
    return fontMetrics().horizontalAdvance(text) + (column == 0 ? kLabelMargin : kCellMargin);
}

// Raises the needs for the given rows, both ends included, and lays the columns out again only if
// one grew. It never lowers a need, which keeps filling a list cell by cell cheap.
void CReportListCtrl::measureRows(int first, int last)
{
    bool grown = false;
    for (int r = first; r <= last; ++r) {
        const QTreeWidgetItem* item = topLevelItem(r);
        if (!item)
            continue;
        for (int c = 0; c < m_needs.size(); ++c) {
            const int need = textNeed(c, item->text(c));
            if (need > m_needs[c]) {
                m_needs[c] = need;
                grown = true;
            }
        }
    }
    if (grown)
        applyColumnWidths();
}

// Starts again from the header's size hints and scans all rows, so needs can also shrink here. The
// last call is unconditional because measureRows skips the layout when no text exceeds its title.
void CReportListCtrl::measureAll()
{
    m_needs.clear();
    for (int c = 0; c < m_percents.size(); ++c)
        m_needs << std::max(0, header()->sectionSizeHint(c));
    measureRows(0, topLevelItemCount() - 1);
    applyColumnWidths();
}

void CReportListCtrl::resizeEvent(QResizeEvent* event)
{
    QTreeWidget::resizeEvent(event);
    // The shares depend on the viewport's width, while the text needs stay valid, so no measuring
    // is necessary.
    applyColumnWidths();
}

void CReportListCtrl::changeEvent(QEvent* event)
{
    QTreeWidget::changeEvent(event);
    // Both changes can alter text widths and header hints, which makes the stored needs stale.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        measureAll();
}

// In a sorted list the requested row is ignored. With the labels " 1" and " 3" present, " 2" lands
// in row 1. Labels are compared as text, so numbers must be padded to equal width: "10" would come
// before "2".
int CReportListCtrl::insertItem(int row, const QString& label)
{
    row = std::clamp(row, 0, topLevelItemCount());
    if (m_sortAscending) {
        row = 0;
        while (row < topLevelItemCount() && topLevelItem(row)->text(0) <= label)
            ++row;
    }
    QTreeWidgetItem* item = newRow(columnCount());
    // Set before the insertion, so that the measuring started by the new row already sees the
    // label.
    item->setText(0, label);
    insertTopLevelItem(row, item);
    return row;
}

// A row that does not exist is ignored. Otherwise the model reports the change, and the column
// widens at once if the text needs it.
void CReportListCtrl::setItemText(int row, int column, const QString& text)
{
    if (QTreeWidgetItem* item = topLevelItem(row))
        item->setText(column, text);
}

QString CReportListCtrl::getItemText(int row, int column) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->text(column) : QString();
}

// The value sits in the first column under Qt::UserRole, apart from the cell's text.
// RunnerListSort uses the next role on the same column, so a further role must avoid both.
void CReportListCtrl::setItemData(int row, const QVariant& data)
{
    if (QTreeWidgetItem* item = topLevelItem(row))
        item->setData(0, Qt::UserRole, data);
}

QVariant CReportListCtrl::getItemData(int row) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->data(0, Qt::UserRole) : QVariant();
}

void CReportListCtrl::deleteAllItems()
{
    clear();
}

int CReportListCtrl::getFirstSelected() const
{
    const QList<int> rows = getSelectedRows();
    return rows.isEmpty() ? -1 : rows.front();
}

QList<int> CReportListCtrl::getSelectedRows() const
{
    QList<int> rows;
    for (int r = 0; r < topLevelItemCount(); ++r) {
        if (topLevelItem(r)->isSelected())
            rows << r;
    }
    return rows;
}

void CReportListCtrl::selectRow(int row)
{
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item)
        return;
    setCurrentItem(item);
    // Clearing the selection leaves the current item in place, so keyboard movement continues from
    // this row.
    clearSelection();
    item->setSelected(true);
}

// The rows are the list's own: each cell is painted by the row painter, nothing by the style.
void CReportListCtrl::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    const bool current = currentIndex().row() == index.row();
    for (int column = 0; column < header()->count(); ++column) {
        const QModelIndex cellIndex = index.siblingAtColumn(column);
        // The viewport position takes sideways scrolling into account, so the cells stay under
        // their titles.
        cell.rect = QRect(header()->sectionViewportPosition(column), option.rect.top(), header()->sectionSize(column),
                          option.rect.height());
        cell.state = option.state;
        cell.state.setFlag(QStyle::State_Selected, selectionModel()->isSelected(cellIndex));
        // Only the first cell of the current row gets the focus flag, which is the cell where the
        // painter looks for it.
        cell.state.setFlag(QStyle::State_HasFocus, current && column == 0);
        itemDelegate()->paint(painter, cell, cellIndex);
    }
}

void CReportListCtrl::setRowBackground(const QColor& colour)
{
    m_rowBackground = colour;
    viewport()->update();
}

// When the focus arrives and nothing is selected, the topmost visible row is selected, so a
// scrolled list does not jump to its start. Row 0 is the fallback when no item lies at that point.
void CReportListCtrl::focusInEvent(QFocusEvent* event)
{
    QTreeWidget::focusInEvent(event);
    if (topLevelItemCount() == 0 || !selectedItems().isEmpty())
        return;
    QTreeWidgetItem* top = itemAt(viewport()->rect().topLeft());
    selectRow(top ? indexOfTopLevelItem(top) : 0);
}

// Accepts exactly two blanks and a digit from 1 to 8: "  3" gives entry 2, red with normal text. "
// 9", "3" and " 12" give no colour.
std::optional<CReportListCtrl::BracketColour> CReportListCtrl::bracketColourOf(const QString& label)
{
    if (label.size() != 3 || !label.startsWith(QLatin1String("  ")))
        return std::nullopt;
    const int digit = label[2].unicode() - '0';
    if (digit < 1 || digit > 8)
        return std::nullopt;
    return kBracketColours[digit - 1];
}

// For "92 |休" the part before the blank is "92", which falls into the band from 90 to 99. Figures
// outside the bands get no tint.
std::optional<QColor> CReportListCtrl::figureBandOf(const QString& text)
{
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    const int number = textToInt(QStringView(text).first(blank < 0 ? text.size() : blank));
    for (const Band& band : kFigureBands) {
        if (number >= band.low && number <= band.high)
            return band.colour;
    }
    return std::nullopt;
}

// Drops characters from the end until the rest, the dots and the margin fit. If each character and
// dot took 10 pixels, "ABCDEF" at width 60 with margin 12 would become "A...": 52 fits, while
// "AB..." needs 62. A text of one character is returned whole even if it is too wide, and if
// nothing fits the dots alone remain.
QString CReportListCtrl::shortenText(const QString& text, const QFontMetrics& metrics, int width, int margin)
{
    if (text.size() <= 1 || metrics.horizontalAdvance(text) + margin <= width)
        return text;
    const QString dots = QStringLiteral("...");
    QString shortened = text;
    while (!shortened.isEmpty() && metrics.horizontalAdvance(shortened + dots) + margin > width) {
        shortened.chop(1);
        if (!shortened.isEmpty() && shortened.back().isHighSurrogate())
            shortened.chop(1);  // never half a character
    }
    return shortened + dots;
}
