/*
 * Catches key presses on the runner list before the list handles them. Copy gathers the two labels
 * and the rows through raceText into one clipboard text, and Enter calls the function given at
 * construction. Other events go on unchanged.
 */
#include "app/screens/RunnerListKeys.h"

#include "app/screens/ReportListCtrl.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStringList>

// The list owns this object. The labels are not owned and are read at each copy, so they must stay
// alive as long as keys can arrive.
RunnerListKeys::RunnerListKeys(CReportListCtrl* list, const QLabel* header, const QLabel* picks,
                               std::function<void()> openRunner)
    : QObject(list), m_list(list), m_header(header), m_picks(picks), m_openRunner(std::move(openRunner))
{
    list->installEventFilter(this);
}

// Two runners and picks of two lines give six lines: the header, the titles, two rows and two
// picks. The text ends with a line break, and empty picks add no line.
QString RunnerListKeys::raceText(const CReportListCtrl& list, const QString& header, const QString& picks)
{
    if (list.getItemCount() == 0)
        return {};
    QStringList lines{header};
    QStringList titles;
    for (int column = 0; column < list.columnCount(); ++column)
        titles << list.headerItem()->text(column);
    lines << titles.join(QLatin1Char('\t'));
    for (int row = 0; row < list.getItemCount(); ++row) {
        QStringList cells;
        // Cells are padded for the list's painting (the frame number for its colour); a
        // spreadsheet wants the bare values.
        for (int column = 0; column < list.columnCount(); ++column)
            cells << list.getItemText(row, column).trimmed();
        lines << cells.join(QLatin1Char('\t'));
    }
    if (!picks.isEmpty())
        lines << picks.split(QLatin1Char('\n'));
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool RunnerListKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_list || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Copy)) {
        const QString text = raceText(*m_list, m_header->text(), m_picks->text());
        if (!text.isEmpty())
            QGuiApplication::clipboard()->setText(text);
        // The key counts as handled even when there was nothing to copy, so the list's own copy
        // handling does not run.
        return true;
    }
    // Enter would otherwise reach the window's default button.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
        // With no row selected the function is not called, but the key is still consumed.
        if (m_list->getFirstSelected() >= 0)
            m_openRunner();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
