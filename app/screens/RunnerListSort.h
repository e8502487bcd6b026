#pragma once

#include <QObject>
#include <QString>

#include <optional>

class CReportListCtrl;

// Sorting the speed index window's runners by a click on a column title: figures and numbers
// numerically, then words (取消, 中止), blank cells ("－", "？", none) last; a second click on the same title reverses,
// and the title of the horse number restores the race card's order. The rows move with their
// data and the selection stays on its runner, so everything that works on the rows is unchanged.
class RunnerListSort : public QObject {
    Q_OBJECT

public:
    // The column whose title restores the race card's order.
    RunnerListSort(CReportListCtrl* list, int cardOrderColumn);

    // The sort key of a cell: a number when the text starts with one, nothing for a blank.
    static std::optional<double> numberOf(const QString& text);
    static bool isBlank(const QString& text);

private:
    void sortBy(int column);

    CReportListCtrl* m_list;
    int m_cardOrderColumn;
    int m_column = -1;
    bool m_descending = false;
};
