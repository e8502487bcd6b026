/*
 * Follows the tree's current item: a race is evaluated and written to the runner list, while the
 * day or a course empties the list. onTreeSelectionChanged is the hub; it sets m_kaisai and
 * m_raceIndex, and the navigation buttons work by moving the tree's selection. An index of -1
 * means no race, and the marks, print and preview code tests it before using m_kaisai. The list is
 * also a data source: marks, horse info and the printed form read texts back from its rows.
 * Printing runs on a worker thread that uses m_report and m_record until printFinished has joined
 * it.
 */
#include "app/screens/SpeedSisuDlg.h"

#include "app/data/CodeTables.h"
#include "app/data/DisplayFormats.h"
#include "app/data/HorseFile.h"
#include "app/data/TextToInt.h"
#include "app/figures/RaceEvaluation.h"
#include "app/figures/RaceHeader.h"
#include "app/figures/SirusiTable.h"
#include "app/output/DayReport.h"
#include "app/output/KaimeData.h"
#include "app/output/MobilePage.h"
#include "app/output/TextFile.h"
#include "app/raceform/RaceForm.h"
#include "app/resources/StringTable.h"
#include "app/screens/ControlId.h"
#include "app/screens/PrintPreviewDlg.h"
#include "app/screens/ReportListCtrl.h"
#include "app/screens/RunnerListKeys.h"
#include "app/screens/RunnerListSort.h"
#include "app/screens/RunnerSirusi.h"
#include "app/screens/UmaInfoDlg.h"
#include "bridge/RForm01.h"
#include "bridge/RReport.h"
#include "platform/sjis/Sjis.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/UserInterface.h"
#include "ui_SpeedSisuDlg.h"

#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QPushButton>
#include <QThread>

namespace {

// Widths in Shift-JIS bytes, where a full-width character takes two: 18 bytes hold 9 of them, 6
// bytes hold 3.
constexpr qsizetype kBameiBytes = 18;
constexpr qsizetype kJockeyBytes = 6;
// These positions must agree with the order of kColumnTitles. The five past runs fill columns 5 to
// 9, so the adjustment value follows at 10.
constexpr int kUmabanColumn = 1;
constexpr int kFirstCellColumn = 5;
constexpr int kCellColumns = 5;
constexpr int kTyoseiColumn = 10;
constexpr int kHyokaColumn = 11;
constexpr int kSirusiColumn = 12;

// Ids of texts in the string table, as is kNoHorseRecord.
constexpr int kPrintDone = 906;
constexpr int kPrintFailed = 907;
constexpr char kPrintText[] = "印刷(&R)";
constexpr char kCancelPrintText[] = "印刷中止(&R)";
constexpr int kNoHorseRecord = 905;

const QStringList kColumnTitles{
    QStringLiteral("枠"),    QStringLiteral("馬"),    QStringLiteral("馬名"),   QStringLiteral("斤量"),
    QStringLiteral("騎手"),  QStringLiteral("5走前"), QStringLiteral("4走前"),  QStringLiteral("3走前"),
    QStringLiteral("2走前"), QStringLiteral("前走"),  QStringLiteral("調整値"), QStringLiteral("評価"),
    QStringLiteral("印"),
};
// One share per title, in the same order; together they make 100.
const QList<int> kColumnPercents{4, 4, 15, 6, 8, 9, 9, 9, 9, 9, 8, 6, 4};

// The widest picks the box must hold: two lines of five pairs.
const QString kWidestKaime = QStringLiteral("18 - 18 , 18 - 18 , 18 - 18 , 18 - 18 , 18 - 18 ,\n"
                                            "18 - 18 , 18 - 18 , 18 - 18 , 18 - 18 , 18 - 18");

// Reads the date from the card's first meeting, so the card must have at least one.
QString dayLabel(const CRaceCardFile& raceCard)
{
    return raceCard.getYear(0) + QStringLiteral("年") + withoutLeadingZeros(raceCard.getMonth(0)) + QStringLiteral("月")
        + withoutLeadingZeros(raceCard.getDay(0)) + QStringLiteral("日(") + raceCard.GetYoubiName(0) + QLatin1Char(')');
}

// "11R name 芝 2000m ", or without a name the race type after "系" and the condition.
QString raceLabel(const CRace& race)
{
    // The label must begin with the race number: onTreeSelectionChanged reads it back from there
    // to find the race.
    QString label = QString::number(race.raceNum()) + QStringLiteral("R ");
    const QString name = TrimName(race.hondai());
    if (!name.isEmpty()) {
        label += name;
    } else {
        const QString syubetu = CodeTables::GetSyubetuName(race.syubetu());
        // Keeps what follows "系": in "サラ系2歳" it is found at 2, so the text from 3 on, "2歳",
        // remains. If it is missing, indexOf gives -1 and the whole name is kept.
        label += syubetu.mid(syubetu.indexOf(QStringLiteral("系")) + 1) + QLatin1Char(' ') + jyokenNameOf(race);
    }
    return label + QLatin1Char(' ') + CodeTables::GetTrackName(race.track()) + QLatin1Char(' ')
        + FormatKyori(race.kyori());
}

// The weight comes in tenths: 565 becomes "56.5" and 550 becomes "55.0".
QString kinryoText(int kinryo)
{
    return QStringLiteral("%1.%2").arg(kinryo / 10).arg(kinryo % 10);
}

// Null after the last sibling, since Qt returns null for an index out of range. Items at the top
// level have no parent and are looked up in the tree itself.
QTreeWidgetItem* nextSibling(QTreeWidgetItem* item)
{
    if (QTreeWidgetItem* parent = item->parent())
        return parent->child(parent->indexOfChild(item) + 1);
    QTreeWidget* tree = item->treeWidget();
    return tree->topLevelItem(tree->indexOfTopLevelItem(item) + 1);
}

QTreeWidgetItem* previousSibling(QTreeWidgetItem* item)
{
    QTreeWidgetItem* parent = item->parent();
    QTreeWidget* tree = item->treeWidget();
    // 0 for the first sibling; that case ends in null below.
    const int index = parent ? parent->indexOfChild(item) : tree->indexOfTopLevelItem(item);
    if (index <= 0)
        return nullptr;
    return parent ? parent->child(index - 1) : tree->topLevelItem(index - 1);
}

}  // namespace

CSpeedSisuDlg::CSpeedSisuDlg(const CRaceCardFile& raceCard, const CHorseFile& horses, const FigureTables& tables,
                             const QString& tempDir, const QString& mobileBaseUrl, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CSpeedSisuDlg>()), m_raceCard(raceCard), m_horses(horses),
      m_tables(tables), m_tempDir(tempDir), m_mobileBaseUrl(mobileBaseUrl), m_report(std::make_unique<CRReport>())
{
    m_ui->setupUi(this);
    ui::closeButtonOnly(this);
    setObjectName(QStringLiteral("dlg_105"));
    tagControls({{IdFileOutput, m_ui->fileOutputButton},
                 {IdList, m_ui->runnerList},
                 {IdHeader, m_ui->headerLabel},
                 {IdBack, m_ui->backButton},
                 {IdUmaInfo, m_ui->umaInfoButton},
                 {IdKaime, m_ui->kaimeLabel},
                 {IdNext, m_ui->nextButton},
                 {IdPrev, m_ui->prevButton},
                 {IdTree, m_ui->raceTree},
                 {IdPrint, m_ui->printButton},
                 {IdPreview, m_ui->previewButton}});

    const QFontMetrics metrics(m_ui->kaimeLabel->font());
    // Measured with the label's own font, plus a small margin, so that picks of full length fit
    // without the layout moving.
    m_ui->kaimeLabel->setMinimumSize(metrics.size(0, kWidestKaime) + QSize(4, 2));

    // A long race label scrolls rather than losing its distance.
    m_ui->raceTree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_ui->raceTree->header()->setStretchLastSection(false);
    m_ui->runnerList->setColumns(kColumnTitles, kColumnPercents);
    m_ui->runnerList->setAlwaysShowSelection(true);
    // The tree is filled and its first item selected before the signals are connected; the call at
    // the end of the constructor then shows that selection once, with everything in place.
    buildTree();
    selectEntry(m_ui->raceTree->topLevelItem(0));

    connect(m_ui->raceTree, &QTreeWidget::currentItemChanged, this, &CSpeedSisuDlg::onTreeSelectionChanged);
    connect(m_ui->runnerList, &QTreeWidget::itemSelectionChanged, this, &CSpeedSisuDlg::updateUmaInfoButton);
    connect(m_ui->runnerList, &QTreeWidget::itemDoubleClicked, this, &CSpeedSisuDlg::onUmaInfo);
    new RunnerListKeys(m_ui->runnerList, m_ui->headerLabel, m_ui->kaimeLabel, [this] { onUmaInfo(); });
    // Once the list is sorted, a row number no longer tells the entry's place in the race, so
    // other methods identify a runner by the texts and data of its row.
    new RunnerListSort(m_ui->runnerList, kUmabanColumn);
    new RunnerSirusi(m_ui->runnerList, [this](int row, Sirusi sirusi) { markRunner(row, sirusi); });
    connect(m_ui->backButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->umaInfoButton, &QPushButton::clicked, this, &CSpeedSisuDlg::onUmaInfo);
    connect(m_ui->nextButton, &QPushButton::clicked, this, &CSpeedSisuDlg::onNext);
    connect(m_ui->prevButton, &QPushButton::clicked, this, &CSpeedSisuDlg::onPrev);
    connect(m_ui->fileOutputButton, &QPushButton::clicked, this, &CSpeedSisuDlg::onFileOutput);
    connect(m_ui->printButton, &QPushButton::clicked, this, &CSpeedSisuDlg::onPrint);
    connect(m_ui->previewButton, &QPushButton::clicked, this, &CSpeedSisuDlg::onPreview);
    onTreeSelectionChanged();
}

// A print under way gives up at its next step; each of its requests to the print server is bounded.
CSpeedSisuDlg::~CSpeedSisuDlg()
{
    // The thread works with m_report and m_record, so it must have ended before the members are
    // destroyed; destroying a QThread that still runs would also abort the program.
    if (m_printThread) {
        m_report->Cancel();
        m_printThread->wait();
    }
}

QTreeWidget* CSpeedSisuDlg::tree() const
{
    return m_ui->raceTree;
}

CReportListCtrl* CSpeedSisuDlg::list() const
{
    return m_ui->runnerList;
}

void CSpeedSisuDlg::buildTree()
{
    // An empty card leaves the tree empty, and dayLabel could not be called for it.
    if (m_raceCard.getKaisaiCount() == 0)
        return;
    // The depth carries meaning: day, then course, then race. The selection code takes an item
    // without children for a race and its parent's text for the course.
    auto* root = new QTreeWidgetItem(m_ui->raceTree, {dayLabel(m_raceCard)});
    for (qsizetype k = 0; k < m_raceCard.getKaisaiCount(); ++k) {
        auto* course = new QTreeWidgetItem(root, {m_raceCard.GetJyoName(k)});
        for (const CRace& race : m_raceCard.getKaisai(k).races())
            new QTreeWidgetItem(course, {raceLabel(race)});
    }
    m_ui->raceTree->expandAll();
}

// Null is accepted and ignored, so callers can pass the result of a sibling lookup or the first
// item of an empty tree.
void CSpeedSisuDlg::selectEntry(QTreeWidgetItem* item)
{
    if (item)
        m_ui->raceTree->setCurrentItem(item);
}

void CSpeedSisuDlg::onTreeSelectionChanged()
{
    QTreeWidgetItem* item = m_ui->raceTree->currentItem();
    // The conditions for both buttons mirror the branches of onPrev and onNext; a change to the
    // walk must be made here too.
    m_ui->prevButton->setEnabled(item && (item->parent() || previousSibling(item)));
    m_ui->nextButton->setEnabled(
        item && (item->childCount() > 0 || nextSibling(item) || (item->parent() && nextSibling(item->parent()))));
    if (!item || item->childCount() > 0) {
        clearRace();
        return;
    }
    // The items hold nothing but text, so the race is found again through its label and the name
    // of its course.
    const QString label = item->text(0);
    const QString courseName = item->parent() ? item->parent()->text(0) : QString();
    const CKaisai* kaisai = nullptr;
    // A course without races has no children either and gets this far; its parent is the day,
    // whose label matches no course, so the race is cleared.
    for (const CKaisai& k : m_raceCard.kaisai()) {
        if (CodeTables::GetJyoName(k.jyoCode()) == courseName) {
            kaisai = &k;
            break;
        }
    }
    if (!kaisai) {
        clearRace();
        return;
    }
    // A copy, on which the later methods work without going back to the tree.
    m_kaisai = *kaisai;
    m_raceIndex = textToInt(QStringView(label)) - 1;  // the digits before the first "R"
    showRace();
}

void CSpeedSisuDlg::updateUmaInfoButton()
{
    m_ui->umaInfoButton->setEnabled(m_ui->runnerList->getFirstSelected() >= 0);
}

// m_kaisai keeps the last meeting shown, so m_raceIndex is what tells whether a race is selected.
void CSpeedSisuDlg::clearRace()
{
    m_raceIndex = -1;
    m_header.clear();
    m_kaime.clear();
    m_ui->runnerList->deleteAllItems();
    m_ui->headerLabel->setText(m_header);
    m_ui->kaimeLabel->setText(m_kaime);
    updateUmaInfoButton();
}

void CSpeedSisuDlg::showRace()
{
    const CRace& race = m_kaisai.GetRaceByNumber(m_raceIndex);
    m_header = raceHeaderLine(m_kaisai, race);

    CReportListCtrl* list = m_ui->runnerList;
    list->deleteAllItems();
    // The tables as they stand now: a track index registered meanwhile counts from this race on.
    const RaceEvaluation evaluation = EvaluateRace(m_kaisai, race, m_horses, m_tables, GradingRule::Screen);
    for (qsizetype i = 0; i < race.getEntryCount(); ++i) {
        const CRaceEntry& entry = race.getEntry(i);
        // The evaluation lists its runners in the order of the race's entries, so one index serves
        // both.
        const RunnerEvaluation& runner = evaluation.runners.at(i);
        const int row = list->insertItem(int(i), QStringLiteral("  ") + entry.waku());
        list->setItemText(row, 1, entry.umaban());
        // A runner without a horse record still gets its row, with the name left empty.
        list->setItemText(row, 2, runner.horse ? sjis::cut(runner.horse->bamei(), kBameiBytes) : QString());
        list->setItemText(row, 3, kinryoText(entry.kinryo()));
        list->setItemText(row, 4, sjis::cut(entry.jockey(), kJockeyBytes));
        // The cells start with the latest run but the columns with the oldest: column 5 takes cell
        // 4 and column 9 takes cell 0.
        for (int c = 0; c < kCellColumns; ++c)
            list->setItemText(row, kFirstCellColumn + c, cellText(runner.cells[kCellColumns - 1 - c]));
        list->setItemText(row, kTyoseiColumn, tyoseiText(runner.tyosei));
        list->setItemText(row, kHyokaColumn, hyokaText(runner.hyoka));
        // The key by which onUmaInfo finds the horse and sirusiKey names the runner.
        list->setItemData(row, entry.ketto());
        // Comes last because sirusiKey reads the horse number and the item data back from this
        // row.
        if (m_sirusi)
            list->setItemText(row, kSirusiColumn, sirusiText(m_sirusi->get(sirusiKey(row))));
    }
    m_kaime = evaluation.kaime;
    list->selectRow(0);
    m_ui->headerLabel->setText(m_header);
    m_ui->kaimeLabel->setText(m_kaime);
    updateUmaInfoButton();
}

void CSpeedSisuDlg::setSirusiTable(SirusiTable* sirusi)
{
    // The table is not owned here; null takes the marks away. A race already on screen is filled
    // again so that its column follows, which also puts the selection back on the first row.
    m_sirusi = sirusi;
    if (m_raceIndex >= 0)
        showRace();
}

// Built from the contents of the row, so it stays right after sorting. Callers make sure that a
// race is selected and the row exists.
QByteArray CSpeedSisuDlg::sirusiKey(int row) const
{
    const CReportListCtrl* list = m_ui->runnerList;
    return SirusiTable::key(m_kaisai, m_kaisai.GetRaceByNumber(m_raceIndex).raceNum(),
                            list->getItemText(row, kUmabanColumn), list->getItemData(row).toString());
}

void CSpeedSisuDlg::markRunner(int row, Sirusi sirusi)
{
    // The call can also come from outside the class, so the table, the race and the row are all
    // checked before the key is built.
    if (!m_sirusi || m_raceIndex < 0 || row < 0 || row >= m_ui->runnerList->getItemCount())
        return;
    const QByteArray key = sirusiKey(row);
    if (key.isEmpty())
        return;  // a runner the marks cannot name
    m_sirusi->set(key, sirusi);
    m_sirusi->saveSirusi();
    // Shows what the table now holds rather than the mark asked for.
    m_ui->runnerList->setItemText(row, kSirusiColumn, sirusiText(m_sirusi->get(key)));
}

// Walks the tree from the top down: the day leads to its first course, a course to its first race,
// and the last race of a course to the next course. After the last race of the last course nothing
// is left to select.
void CSpeedSisuDlg::onNext()
{
    QTreeWidgetItem* item = m_ui->raceTree->currentItem();
    if (!item)
        return;
    if (item->childCount() > 0)
        selectEntry(item->child(0));
    else if (QTreeWidgetItem* next = nextSibling(item))
        selectEntry(next);
    else if (item->parent())
        selectEntry(nextSibling(item->parent()));
}

// The walk of onNext in reverse; the day itself has nothing before it.
void CSpeedSisuDlg::onPrev()
{
    QTreeWidgetItem* item = m_ui->raceTree->currentItem();
    if (!item || !item->parent())
        return;
    QTreeWidgetItem* previous = previousSibling(item);
    // From a course the step goes to the last race of the course before it: with 12 races there,
    // child 11. If that course has no races it is selected itself, and from the first course the
    // step leads to the day.
    if (item->childCount() > 0) {
        if (!previous)
            selectEntry(item->parent());
        else
            selectEntry(previous->childCount() > 0 ? previous->child(previous->childCount() - 1) : previous);
        return;
    }
    // The first race of a course leads up to the course.
    selectEntry(previous ? previous : item->parent());
}

void CSpeedSisuDlg::onUmaInfo()
{
    CReportListCtrl* list = m_ui->runnerList;
    const int row = list->getFirstSelected();
    if (row < 0)
        return;
    // Taken from the row's data, so it belongs to the selected runner in whatever order the rows
    // stand.
    const QString ketto = list->getItemData(row).toString();
    const CHorse* horse = m_horses.FindHorse(ketto);
    if (!horse) {
        ui::message(loadString(kNoHorseRecord).arg(list->getItemText(row, 1).trimmed(), ketto), ui::Buttons::Ok,
                    ui::Icon::Warning, this);
        // Focus goes back to the list so that its keys work on without a click; the same is done
        // after the dialog.
        list->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The five texts as shown, oldest run first, with a comma after each including the last:
    // "a,b,c,d,e,".
    QString figures;
    for (int c = 0; c < kCellColumns; ++c)
        figures += list->getItemText(row, kFirstCellColumn + c) + QLatin1Char(',');
    CUmaInfoDlg dialog(*horse, figures, this);
    // The engine sits in the bin folder beside the Temp folder, as the program does.
    dialog.showFigureChart(QDir::cleanPath(QDir(m_tempDir).absoluteFilePath(QStringLiteral("../bin"))));
    dialog.exec();
    list->setFocus(Qt::OtherFocusReason);
}

void CSpeedSisuDlg::onFileOutput()
{
    // Read at the time of the click: Ctrl and Shift held together choose publishing, either one
    // alone still writes the report.
    const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
    if (modifiers.testFlag(Qt::ControlModifier) && modifiers.testFlag(Qt::ShiftModifier))
        publish();
    else
        writeDayReport();
}

void CSpeedSisuDlg::writeDayReport()
{
    // The leading colons select the free function; the method's own name would hide it. It covers
    // the whole card, not just the selected race.
    const OutputResult report = ::writeDayReport(m_tempDir, m_raceCard, m_horses, m_tables);
    if (report.ok())
        ui::message(outputDoneMessage(report.path), ui::Buttons::Ok, ui::Icon::Information, this);
    else
        ui::message(report.failure, ui::Buttons::Ok, ui::Icon::Warning, this);
}

void CSpeedSisuDlg::publish()
{
    // Both outputs are made from the report file chosen here, not from the race on screen; an
    // empty name means the choice was cancelled.
    const QString report = ui::current().openFileName(this, QString(), m_tempDir,
                                                      QStringLiteral("ﾃｷｽﾄﾌｧｲﾙ (*.txt);;全てのﾌｧｲﾙ (*.*)"));
    if (report.isEmpty())
        return;
    WriteMobilePage(m_tempDir, report, m_mobileBaseUrl);
    WriteKaimeData(m_tempDir, report);
}

// The list's texts of each runner in race-card order, found by horse number whatever the rows' order.
QList<RaceFormListRow> CSpeedSisuDlg::listRows(const CRace& race) const
{
    const CReportListCtrl* list = m_ui->runnerList;
    QList<RaceFormListRow> rows;
    for (qsizetype i = 0; i < race.getEntryCount(); ++i) {
        RaceFormListRow row;
        for (int r = 0; r < list->getItemCount(); ++r) {
            if (list->getItemText(r, 1) != race.getEntry(i).umaban())
                continue;
            // Undoes the reversal made in showRace: cell 0 comes from column 9, the latest run,
            // and cell 4 from column 5.
            for (int k = 0; k < kCellColumns; ++k)
                row.cells[std::size_t(k)] = list->getItemText(r, kFirstCellColumn + kCellColumns - 1 - k);
            row.tyosei = list->getItemText(r, kTyoseiColumn);
            row.hyoka = list->getItemText(r, kHyokaColumn);
            row.sirusi = list->getItemText(r, kSirusiColumn);
            break;
        }
        // Added even when no row matched, so that the result keeps one element per entry and the
        // indexes agree.
        rows.append(row);
    }
    return rows;
}

std::unique_ptr<CRForm01> CSpeedSisuDlg::selectedRaceRecord() const
{
    // Null tells drawSelectedRace that there is nothing to draw; onPrint makes the same test
    // before it calls.
    if (m_raceIndex < 0)
        return nullptr;
    const CRace& race = m_kaisai.GetRaceByNumber(m_raceIndex);
    // The evaluation gives the runners' horses; every text of the list comes from the list.
    const RaceEvaluation evaluation = EvaluateRace(m_kaisai, race, m_horses, m_tables, GradingRule::Screen);
    auto record = std::make_unique<CRForm01>();
    fillRaceForm(*record, m_kaisai, race, evaluation, listRows(race), m_kaime);
    return record;
}

// The Temp folder sits in the install folder, beside the bin folder that holds the form.
QString CSpeedSisuDlg::binDir() const
{
    return QDir::cleanPath(QDir(m_tempDir).absoluteFilePath(QStringLiteral("../bin")));
}

void CSpeedSisuDlg::onPrint()
{
    // The thread pointer tells the button's two roles apart. A second press only asks for the
    // stop; the button stays disabled until printFinished, so the request is not repeated.
    if (m_printThread) {
        m_printCancelled = true;
        m_report->Cancel();
        m_ui->printButton->setEnabled(false);
        return;
    }
    if (m_raceIndex < 0)
        return;
    // Built before the thread starts, because it reads the list and widgets may only be used on
    // the GUI thread. The window handle below is fetched early for the same reason.
    m_record = selectedRaceRecord();
    m_report->SetInstallDir(binDir());
    m_report->SetPaper(m_paper);
    m_printCancelled = false;
    const std::intptr_t window = std::intptr_t(winId());
    // The print server may keep the print waiting; the window goes on painting and answering.
    m_printThread.reset(QThread::create(
        [this, window] { m_printResult = m_report->Print(QStringLiteral("pertn.mfm"), m_record.get(), window); }));
    // The signal is emitted on the worker thread and the window lives on the GUI thread, so Qt
    // queues the call and printFinished may use widgets.
    connect(m_printThread.get(), &QThread::finished, this, &CSpeedSisuDlg::printFinished);
    m_ui->printButton->setText(QString::fromUtf8(kCancelPrintText));
    setCursor(Qt::BusyCursor);
    m_printThread->start();
}

void CSpeedSisuDlg::printFinished()
{
    // The signal comes shortly before the thread has really ended, so the wait makes it fit to be
    // deleted. After it m_printResult can be read without a lock, and the record is no longer in
    // use.
    m_printThread->wait();
    m_printThread.reset();
    m_record.reset();
    unsetCursor();
    m_ui->printButton->setText(QString::fromUtf8(kPrintText));
    m_ui->printButton->setEnabled(true);
    // The user asked for the stop, so neither success nor failure is reported.
    if (m_printCancelled)
        return;
    // Zero is success; another value goes into the failure text, followed by the cause on its own
    // line if the report gives one.
    if (m_printResult == 0) {
        ui::message(loadString(kPrintDone), ui::Buttons::Ok, ui::Icon::Information, this);
        return;
    }
    const QString cause = m_report->GetLastCause();
    ui::message(loadString(kPrintFailed).arg(m_printResult) + (cause.isEmpty() ? QString() : QLatin1Char('\n') + cause),
                ui::Buttons::Ok, ui::Icon::Critical, this);
}

QImage CSpeedSisuDlg::drawSelectedRace(int dpi)
{
    const std::unique_ptr<CRForm01> record = selectedRaceRecord();
    if (!record)
        return {};
    // A report of its own: the window's may be printing meanwhile.
    CRReport report;
    // Same folder, paper and form name as in onPrint, so the picture follows the printed page.
    report.SetInstallDir(binDir());
    report.SetPaper(m_paper);
    int code = 0;
    return report.DrawPage(QStringLiteral("pertn.mfm"), record.get(), std::intptr_t(winId()), dpi, code);
}

void CSpeedSisuDlg::onPreview()
{
    // Without a selected race the preview is not opened.
    if (m_raceIndex < 0)
        return;
    PrintPreviewDlg preview(*this, this);
    preview.exec();
}
