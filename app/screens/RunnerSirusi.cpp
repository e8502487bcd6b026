/*
 * Lets the user set a mark on a runner by the digit keys 0 to 6 or from a context menu. Both ways
 * end in the same function given at construction, which receives the row and the mark; nothing is
 * stored or drawn here. The menu's shortcut digits follow the same numbering as the keys.
 */
#include "app/screens/RunnerSirusi.h"

#include "app/screens/ReportListCtrl.h"

#include <QKeyEvent>
#include <QMenu>

namespace {

// What each mark means to a handicapper, for the menu.
const QStringList kMeanings{QStringLiteral("本命"), QStringLiteral("対抗"), QStringLiteral("単穴"),
                            QStringLiteral("連下"), QStringLiteral("穴"),   QStringLiteral("消し")};

}  // namespace

RunnerSirusi::RunnerSirusi(CReportListCtrl* list, std::function<void(int, Sirusi)> mark)
    : QObject(list), m_list(list), m_mark(std::move(mark))
{
    list->installEventFilter(this);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this, &RunnerSirusi::showMenu);
}

// The row is fixed when the menu is built, so the menu must not be kept across a reordering of the
// list. The caller decides when it is deleted.
QMenu* RunnerSirusi::menuFor(int row, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    for (std::size_t k = 0; k < kSirusiMarks.size(); ++k) {
        // The same index reads the mark and its meaning, so kMeanings needs an entry for each
        // mark, in the same order.
        const Sirusi sirusi = kSirusiMarks[k];
        menu->addAction(QStringLiteral("%1 %2(&%3)").arg(sirusiText(sirusi), kMeanings[qsizetype(k)]).arg(k + 1), this,
                        [this, row, sirusi] { m_mark(row, sirusi); });
    }
    menu->addSeparator();
    menu->addAction(QStringLiteral("印なし(&0)"), this, [this, row] { m_mark(row, Sirusi::None); });
    return menu;
}

void RunnerSirusi::showMenu(const QPoint& position)
{
    QTreeWidgetItem* item = m_list->itemAt(position);
    if (!item)
        return;
    const int row = m_list->indexOfTopLevelItem(item);
    // Selects the runner first, so the user sees which row the menu applies to.
    m_list->selectRow(row);
    QMenu* menu = menuFor(row, m_list);
    // popup returns at once, so the menu cannot be deleted here; it deletes itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(m_list->viewport()->mapToGlobal(position));
}

bool RunnerSirusi::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_list || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad flag is removed so that digits typed there count as plain digits.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    const int row = m_list->getFirstSelected();
    if (modifiers != Qt::NoModifier || row < 0 || key->key() < Qt::Key_0 || key->key() > Qt::Key_6)
        return QObject::eventFilter(watched, event);
    const int digit = key->key() - Qt::Key_0;
    // Key 3 reads entry 2 and key 6 reads entry 5, so the table must hold at least six marks; 0
    // removes the mark.
    m_mark(row, digit == 0 ? Sirusi::None : kSirusiMarks[std::size_t(digit - 1)]);
    return true;
}
