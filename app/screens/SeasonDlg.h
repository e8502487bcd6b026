#pragma once

#include "app/review/SeasonReader.h"

#include <QDialog>

class GraphView;
class SirusiTable;
class QComboBox;
class QDateEdit;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
struct FigureTables;

// 成績集計: the season's review in a window. The period is chosen and read with a progress bar
// that can be stopped; a breakdown chosen shows its table, its picks and the chart of its
// returns, drawn by the engine's graph in a window instance.
class SeasonDlg : public QDialog {
    Q_OBJECT

public:
    enum Control {
        IdFrom = 1201,
        IdTo = 1202,
        IdRun = 1203,
        IdCancel = 1204,
        IdProgress = 1205,
        IdBreakdown = 1206,
        IdTable = 1207,
        IdPicks = 1208,
        IdChart = 1209,
        IdSkipped = 1210,
        IdClose = 1211,
    };

    // The archives are looked for in the two folders; the tables and marks must outlive the
    // window; engineFolder holds the engine library.
    SeasonDlg(const QString& raceFolder, const QString& seisekiFolder, const FigureTables& tables,
              const SirusiTable& sirusi, const QString& engineFolder, QWidget* parent = nullptr);
    ~SeasonDlg() override;

    // Reads the period's days, the progress shown; a stop asked for ends it after the day at hand.
    void onRun();
    void onCancel();
    // Closing while a season is read stops the reading first.
    void reject() override;
    const SeasonReading& reading() const { return m_reading; }
    GraphView* chart() const { return m_chart; }

private:
    void showSection();

    QString m_raceFolder;
    QString m_seisekiFolder;
    const FigureTables& m_tables;
    const SirusiTable& m_sirusi;
    SeasonReading m_reading;
    bool m_busy = false;
    bool m_cancel = false;
    bool m_closeAsked = false;
    QDateEdit* m_from;
    QDateEdit* m_to;
    QPushButton* m_run;
    QPushButton* m_cancelButton;
    QProgressBar* m_progress;
    QComboBox* m_breakdown;
    QTableWidget* m_table;
    QLabel* m_picks;
    GraphView* m_chart;
    QLabel* m_skipped;
};
