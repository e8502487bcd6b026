#pragma once

#include "app/data/Kaisai.h"
#include "app/data/RaceCardFile.h"
#include "app/figures/RaceEvaluation.h"
#include "app/figures/Sirusi.h"
#include "app/raceform/RaceForm.h"

#include <QDialog>

#include <memory>

namespace Ui {
class CSpeedSisuDlg;
}

class CHorseFile;
class SirusiTable;
class CRForm01;
class CRReport;
class CReportListCtrl;
class QImage;
class QThread;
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
        IdPreview = 1003,
    };

    // The window works on its own copy of the race card; the horses and the tables must outlive
    // it, and a track index registered in the tables meanwhile counts from the next race shown.
    // The day report goes to the Temp folder (ending in '/'), where publishing starts; the
    // mobile page links to the address of the maker's mobile pages.
    CSpeedSisuDlg(const CRaceCardFile& raceCard, const CHorseFile& horses, const FigureTables& tables,
                  const QString& tempDir, const QString& mobileBaseUrl, QWidget* parent = nullptr);
    ~CSpeedSisuDlg() override;

    QTreeWidget* tree() const;
    CReportListCtrl* list() const;
    QString headerText() const { return m_header; }
    QString kaimeText() const { return m_kaime; }
    // The selected race, race number - 1; -1 on the day or a course.
    int raceIndex() const { return m_raceIndex; }
    const CKaisai& selectedKaisai() const { return m_kaisai; }

    // The user's marks: shown in the column 印, set with the keys 1 to 6 and 0 or the context
    // menu, and saved at once. Without a table the column stays empty.
    void setSirusiTable(SirusiTable* sirusi);
    void markRunner(int row, Sirusi sirusi);

    void onNext();
    void onPrev();
    void onUmaInfo();
    void onFileOutput();
    // Prints the selected race beside the window, which keeps working meanwhile; while a print is
    // under way the same button cancels it.
    void onPrint();
    void onPreview();

    // The paper forms are printed on, a paper size code; 0 (the default) is the form's own.
    void setPaper(int paper) { m_paper = paper; }
    bool isPrinting() const { return m_printThread != nullptr; }
    // The selected race's form as the engine's bitmap page draws it at `dpi`, on the paper set;
    // null without a race or when it fails.
    QImage drawSelectedRace(int dpi);

private:
    void buildTree();
    void onTreeSelectionChanged();
    void updateUmaInfoButton();
    void clearRace();
    void showRace();
    void selectEntry(QTreeWidgetItem* item);
    void writeDayReport();
    void publish();
    QList<RaceFormListRow> listRows(const CRace& race) const;
    QByteArray sirusiKey(int row) const;
    std::unique_ptr<CRForm01> selectedRaceRecord() const;
    QString binDir() const;
    void printFinished();

    std::unique_ptr<Ui::CSpeedSisuDlg> m_ui;
    CRaceCardFile m_raceCard;
    const CHorseFile& m_horses;
    const FigureTables m_tables;
    const QString m_tempDir;
    const QString m_mobileBaseUrl;
    CKaisai m_kaisai;
    int m_raceIndex = -1;
    QString m_header;
    QString m_kaime;
    SirusiTable* m_sirusi = nullptr;
    // The printer lives as long as the window; a record only while its race is printed.
    std::unique_ptr<CRReport> m_report;
    std::unique_ptr<CRForm01> m_record;
    int m_paper = 0;
    // The print under way, its result and whether the user cancelled it.
    std::unique_ptr<QThread> m_printThread;
    int m_printResult = 0;
    bool m_printCancelled = false;
};
