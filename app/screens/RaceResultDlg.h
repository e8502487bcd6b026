#pragma once

#include "app/data/HaraiRecord.h"
#include "app/data/Race.h"

#include <QDialog>

#include <memory>

namespace Ui {
class CRaceResultDlg;
}

class CReportListCtrl;

// The runners of one race in finishing order, with margin, last three furlongs, popularity
// and time; the payouts one button away.
class CRaceResultDlg : public QDialog {
    Q_OBJECT

public:
    enum Control {
        IdClose = 1,
        IdTitle1 = 268,
        IdTitle2 = 269,
        IdRunnerList = 299,
        IdHarai = 1004,
    };

    // The title's part before its first comma is the first line, the rest the second.
    CRaceResultDlg(const CRace& race, const CHaraiRecord& harai, const QString& title, QWidget* parent = nullptr);
    ~CRaceResultDlg() override;

    CReportListCtrl* runnerList() const;
    // Opens the payout window modally.
    void onHarai();

    // The cell texts of a result entry.
    static QString tyakusaText(const CSeisekiEntry& entry);
    static QString agariText(const QString& agari);
    static QString ninkiText(const QString& ninki);
    static QString timeText(const QString& time);

private:
    void insertRunners();

    std::unique_ptr<Ui::CRaceResultDlg> m_ui;
    CRace m_race;
    CHaraiRecord m_harai;
    QString m_title1;
    QString m_title2;
};
