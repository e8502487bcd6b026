#pragma once

#include "app/data/HaraiFile.h"
#include "app/data/Kaisai.h"
#include "app/data/SeisekiFile.h"

#include <QDialog>

#include <memory>

namespace Ui {
class CBabaSisuDlg;
}

class CBabaSisu;
class CKijyunTime;
class CReportListCtrl;
class QTreeWidget;
class QTreeWidgetItem;

// One day's results as track indexes: the day's courses in a tree, the races of the chosen
// course with their indexes and marks, the averages of the marked races, and their registration.
class CBabaSisuDlg : public QDialog {
    Q_OBJECT

public:
    enum Control {
        IdPrev = 262,
        IdNext = 265,
        IdBack = 270,
        IdTurf = 275,
        IdRaceList = 276,
        IdCaption = 277,
        IdToroku = 278,
        IdRaceResult = 279,
        IdStatus = 306,
        IdDirt = 322,
        IdTree = 335,
    };

    // Copies the day's results and payout stores; reads the standard times and registers
    // into the track index table, both of which outlive the window.
    CBabaSisuDlg(const CSeisekiFile& seiseki, const CHaraiFile& harai, const CKijyunTime& kijyunTime,
                 CBabaSisu& babaSisu, QWidget* parent = nullptr);
    ~CBabaSisuDlg() override;

    QTreeWidget* tree() const;
    CReportListCtrl* raceList() const;

    void onToroku();
    void onPrev();
    void onNext();
    // Opens the race result of the first selected row, modally.
    void onRaceResult();
    // Toggles the mark of the first selected row and averages again.
    void onToggleMark();

    // The day and course key as registration uses it: YYYYMMDD until the first registration, then YYMMDD.
    const QString& dateText() const { return m_date; }

private:
    void updateData(bool saveAndValidate);
    void insertTree();
    void onSelectNode();
    void clearWindow();
    void fillRaceList();
    void CalcHeikin();
    void ShowTorokuBabaSisu(const QString& date, const QString& course);
    QString courseText() const;
    // The payout record of the race at the row, when the payout store has one at its position.
    CHaraiRecord haraiRecordOf(int row) const;

    std::unique_ptr<Ui::CBabaSisuDlg> m_ui;
    CSeisekiFile m_seiseki;
    CHaraiFile m_harai;
    const CKijyunTime& m_kijyunTime;
    CBabaSisu& m_babaSisu;
    CKaisai m_kaisai;
    qsizetype m_kaisaiIndex = -1;
    int m_jyoCode = -1;
    QString m_date;
    QString m_caption;
    QString m_turf;
    QString m_dirt;
    QString m_status;
};
