#pragma once

#include "app/data/Kaisai.h"
#include "app/data/RaceCardFile.h"

#include <QDialog>

#include <memory>

namespace Ui {
class CSpeedSisuDlg;
}

class CReportListCtrl;
class QTreeWidget;
class QTreeWidgetItem;

// The racing day at work: its courses and races in a tree, and for the selected race one row
// per runner with the five past-run figures, the adjustment value and the grade, the header
// line and the picks. From here the horse info, the day report and the publishing outputs.
class CSpeedSisuDlg : public QDialog {
    Q_OBJECT

public:
    enum Control {
        IdFileOutput = 260,
        IdList = 266,
        IdHeader = 268,
        IdBack = 270,
        IdUmaInfo = 272,
        IdKaime = 309,
        IdNext = 327,
        IdPrev = 328,
        IdTree = 335,
        IdPrint = 1002,
    };

    explicit CSpeedSisuDlg(QWidget* parent = nullptr);
    ~CSpeedSisuDlg() override;

    QTreeWidget* Tree() const;
    CReportListCtrl* List() const;
    QString HeaderText() const { return m_header; }
    QString KaimeText() const { return m_kaime; }
    // The selected race, race number - 1; -1 on the day or a course.
    int RaceIndex() const { return m_raceIndex; }
    const CKaisai& SelectedKaisai() const { return m_kaisai; }

    void OnNext();
    void OnPrev();
    void OnUmaInfo();
    void OnFileOutput();
    void OnPrint();

private:
    void buildTree();
    void OnTreeSelectionChanged();
    void updateUmaInfoButton();
    void clearRace();
    void showRace();
    void selectEntry(QTreeWidgetItem* item);
    void writeDayReport();
    void publish();

    std::unique_ptr<Ui::CSpeedSisuDlg> m_ui;
    CRaceCardFile m_raceCard;
    CKaisai m_kaisai;
    int m_raceIndex = -1;
    QString m_header;
    QString m_kaime;
};
