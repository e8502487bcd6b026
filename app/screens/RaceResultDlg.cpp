/*
 * Shows a race's results as a list that is filled once, while the window is being built. The
 * constructor splits the title and wires the buttons, and then insertRunners turns each used
 * result entry into a row, passing the raw fixed-width fields through the static text helpers. The
 * race and the payout record are held as members, so the payout window opened later works on the
 * same data as the list.
 */
#include "app/screens/RaceResultDlg.h"

#include "app/data/CodeTables.h"
#include "app/data/DisplayFormats.h"
#include "app/screens/ControlId.h"
#include "app/screens/HaraiDlg.h"
#include "app/screens/ReportListCtrl.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/UserInterface.h"
#include "ui_RaceResultDlg.h"

namespace {

enum RunnerColumn { ColTyakujun, ColWaku, ColUmaban, ColBamei, ColTyakusa, ColAgari, ColNinki, ColTime };

const QStringList kColumnTitles{
    QStringLiteral("着"),   QStringLiteral("枠"),   QStringLiteral("馬"),   QStringLiteral("馬名"),
    QStringLiteral("着差"), QStringLiteral("上り"), QStringLiteral("人気"), QStringLiteral("タイム"),
};
// One share per column, in the order of RunnerColumn and kColumnTitles; the eight add up to 100. A
// new column needs an entry in all three.
const QList<int> kColumnPercents{7, 6, 7, 39, 11, 9, 9, 12};

// Two blanks as a finishing position mark an entry without a runner; the same text serves as the
// empty popularity cell.
const QString kUnused = QStringLiteral("  ");
const QString kUnplaced = QStringLiteral("00");

}  // namespace

CRaceResultDlg::CRaceResultDlg(const CRace& race, const CHaraiRecord& harai, const QString& title, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CRaceResultDlg>()), m_race(race), m_harai(harai)
{
    m_ui->setupUi(this);
    ui::closeButtonOnly(this);
    setObjectName(QStringLiteral("dlg_119"));
    tagControls({
        {IdClose, m_ui->closeButton},
        {IdTitle1, m_ui->titleLabel1},
        {IdTitle2, m_ui->titleLabel2},
        {IdRunnerList, m_ui->runnerList},
        {IdHarai, m_ui->haraiButton},
    });
    const qsizetype comma = title.indexOf(QLatin1Char(','));
    m_title1 = comma < 0 ? title : title.left(comma);
    m_title2 = comma < 0 ? QString() : title.mid(comma + 1);
    connect(m_ui->closeButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->haraiButton, &QPushButton::clicked, this, &CRaceResultDlg::onHarai);
    // Must come after the title is split, because insertRunners also writes both title lines to
    // their labels.
    insertRunners();
}

CRaceResultDlg::~CRaceResultDlg() = default;

CReportListCtrl* CRaceResultDlg::runnerList() const
{
    return m_ui->runnerList;
}

// A margin name of one full-width blank means there is no margin to show, and the cell then
// carries the name of the entry's ijyo code instead.
QString CRaceResultDlg::tyakusaText(const CSeisekiEntry& entry)
{
    const QString tyakusa = CodeTables::GetTyakusaName(entry.tyakusa());
    return tyakusa == QStringLiteral("　") ? CodeTables::GetIjyoName(entry.ijyo()) : tyakusa;
}

// The last three characters are seconds and tenths: "345" becomes "34.5". "000" means no time and
// gives a blank cell.
QString CRaceResultDlg::agariText(const QString& agari)
{
    const QString last = agari.right(3);
    if (last == QStringLiteral("000"))
        return QStringLiteral("    ");
    return last.left(2) + QLatin1Char('.') + last.mid(2);
}

QString CRaceResultDlg::ninkiText(const QString& ninki)
{
    if (ninki == kUnplaced)
        return kUnused;
    return ZeroSuppress(ninki) + QStringLiteral("人");
}

// Four digits hold minutes, seconds and tenths: "1345" becomes "1.34.5", while "0583" drops the
// zero minute and becomes "58.3". "0000" gives a blank cell.
QString CRaceResultDlg::timeText(const QString& time)
{
    if (time == QStringLiteral("0000"))
        return QStringLiteral("    ");
    QString text;
    if (!time.startsWith(QLatin1Char('0')))
        text = time.left(1) + QLatin1Char('.');
    return text + time.mid(1, 2) + QLatin1Char('.') + time.mid(3, 1);
}

void CRaceResultDlg::insertRunners()
{
    ui::WaitCursor wait;
    CReportListCtrl* list = m_ui->runnerList;
    // Sorting has to be on before the first insertion, since insertItem only places the new row
    // and never reorders the ones already there.
    list->setSortAscending(true);
    list->setColumns(kColumnTitles, kColumnPercents);
    int unplaced = 0;
    for (const CSeisekiEntry& entry : m_race.results()) {
        QString tyakujun = entry.tyakujun();
        if (tyakujun == kUnused)
            continue;
        // Runners without a position are numbered from the field size downwards so that they sort
        // to the end: with 16 runners, the first "00" entry gets 16 and the next one 15.
        if (tyakujun == kUnplaced)
            tyakujun = QStringLiteral("%1").arg(m_race.tosu() - unplaced++, 2, 10, QLatin1Char('0'));
        // The sorted list may place the row anywhere, so the cells below must use the returned
        // row, not the count passed in.
        const int row = list->insertItem(list->getItemCount(), ZeroSuppress(tyakujun));
        list->setItemText(row, ColWaku, entry.waku());
        list->setItemText(row, ColUmaban, entry.umaban());
        list->setItemText(row, ColBamei, entry.bamei());
        list->setItemText(row, ColTyakusa, tyakusaText(entry));
        list->setItemText(row, ColAgari, agariText(entry.agari()));
        list->setItemText(row, ColNinki, ninkiText(entry.ninki()));
        list->setItemText(row, ColTime, timeText(entry.time()));
    }
    wait.restore();
    m_ui->titleLabel1->setText(m_title1);
    m_ui->titleLabel2->setText(m_title2);
}

void CRaceResultDlg::onHarai()
{
    CHaraiDlg dialog(m_race, m_harai, m_title1, m_title2, this);
    dialog.exec();
}
