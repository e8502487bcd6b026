#pragma once

#include "app/figures/Sirusi.h"

#include <QObject>

#include <functional>

class CReportListCtrl;
class QMenu;
class QPoint;

// The user's marks on the speed index window's runner list: the keys 1 to 6 set ◎ ○ ▲ △ ☆ × on
// the selected runner and 0 clears its mark; the context menu offers the same.
class RunnerSirusi : public QObject {
    Q_OBJECT

public:
    // mark(row, sirusi) sets the runner's mark.
    RunnerSirusi(CReportListCtrl* list, std::function<void(int row, Sirusi sirusi)> mark);

    // The context menu of a row: one entry per mark and one to clear it.
    QMenu* menuFor(int row, QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showMenu(const QPoint& position);

    CReportListCtrl* m_list;
    std::function<void(int, Sirusi)> m_mark;
};
