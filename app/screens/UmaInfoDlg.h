#pragma once

#include <QDialog>
#include <QStringList>

#include <memory>

namespace Ui {
class CUmaInfoDlg;
}

class GraphView;
class CHorse;
class CKakoRace;
class CReportListCtrl;

// What the horse master holds about one runner, and its last five runs beside the figures the
// speed index window computed for them. It only shows.
class CUmaInfoDlg : public QDialog {
    Q_OBJECT

public:
    enum Control {
        IdClose = 1,
        IdBamei = 280,
        IdSeisansya = 281,
        IdBanusi = 282,
        IdHinsyu = 283,
        IdSeibetu = 284,
        IdKeiro = 285,
        IdBirthDate = 286,
        IdSanchi = 287,
        IdUmaKigo = 288,
        IdSyozoku = 289,
        IdSyozokuName = 290,
        IdTiti = 291,
        IdHaha = 292,
        IdHahaTiti = 293,
        IdHahaHaha = 294,
        IdHonsyokin = 295,
        IdFukasyokin = 296,
        IdSyutokusyokin = 297,
        IdAge = 298,
        IdKakoList = 307,
    };

    // The figures are the five past-run cells from the fifth-last run to the last, each
    // followed by a comma. The horse must outlive the window.
    CUmaInfoDlg(const CHorse& horse, const QString& figures, QWidget* parent = nullptr);
    ~CUmaInfoDlg() override;

    CReportListCtrl* kakoList() const;
    // Shows the five figures as a line chart under the past runs, drawn by the engine of that
    // folder; nothing when fewer than two runs have a figure.
    void showFigureChart(const QString& engineFolder);
    GraphView* figureChartView() const { return m_chart; }
    const QStringList& figures() const { return m_figures; }

    // The figure of each of the five values: the text up to its first blank or comma, or " ".
    static QStringList splitFigures(QString figures);
    // The nine cells of a past run's row with its figure; blanks for a slot without a run.
    static QStringList kakoRow(const CKakoRace& kako, const QString& figure);

private:
    void fillHeader();
    void fillKakoList();

    std::unique_ptr<Ui::CUmaInfoDlg> m_ui;
    const CHorse& m_horse;
    QStringList m_figures;
    GraphView* m_chart = nullptr;
};
