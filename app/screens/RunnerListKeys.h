#pragma once

#include <QObject>
#include <QString>

#include <functional>

class CReportListCtrl;
class QLabel;

// The keys a user expects on the speed index window's runner list: Enter opens the selected
// runner's horse info, Ctrl+C copies the race (its header line, the runners as tab-separated
// rows under the column titles, and the picks) for a spreadsheet or a message.
class RunnerListKeys : public QObject {
    Q_OBJECT

public:
    RunnerListKeys(CReportListCtrl* list, const QLabel* header, const QLabel* picks, std::function<void()> openRunner);

    // The race as text, one line each; empty while the list has no rows.
    static QString raceText(const CReportListCtrl& list, const QString& header, const QString& picks);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CReportListCtrl* m_list;
    const QLabel* m_header;
    const QLabel* m_picks;
    std::function<void()> m_openRunner;
};
