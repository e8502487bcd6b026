/*
 * Lets the user pick a period, reads its race days on the GUI thread and shows the result one
 * breakdown at a time. onRun passes readSeason a callback that moves the bar, handles waiting
 * events and reports whether to go on, so the stop and close handlers run inside that loop. They
 * set flags that the callback and the end of onRun look at. The finished reading stays in
 * m_reading, from which showSection refills the table, picks and chart without touching the
 * archives again.
 */
#include "app/screens/SeasonDlg.h"

#include "app/figures/RaceEvaluation.h"
#include "app/render/GraphView.h"
#include "app/review/SeasonReport.h"
#include "app/screens/ControlId.h"
#include "platform/ui/ScreenFit.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The form in which the reader's days carry their dates; the edits are converted with it in both
// directions, while they display a form with slashes.
const QString kDateForm = QStringLiteral("yyyyMMdd");

QDateEdit* dateEdit(QWidget* parent, const QString& name)
{
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(name);
    edit->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    edit->setCalendarPopup(true);
    return edit;
}

// One line per day left out and a last one if the reading was stopped; a complete reading gives an
// empty text, which clears the label.
QString skippedText(const SeasonReading& reading)
{
    // Date and reason go into one arg call, so a percent sign inside a reason is not taken for a
    // placeholder.
    QStringList lines;
    for (const SkippedDay& day : reading.skipped)
        lines << QStringLiteral("%1 集計しませんでした: %2").arg(day.date, day.reason);
    if (reading.cancelled)
        lines << QStringLiteral("中止しました。集計は %1 日分です。").arg(reading.counted.size());
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

// The two references are kept, not copied, and used by later runs.
SeasonDlg::SeasonDlg(const QString& raceFolder, const QString& seisekiFolder, const FigureTables& tables,
                     const SirusiTable& sirusi, const QString& engineFolder, QWidget* parent)
    : QDialog(parent), m_raceFolder(raceFolder), m_seisekiFolder(seisekiFolder), m_tables(tables), m_sirusi(sirusi)
{
    setObjectName(QStringLiteral("dlg_season"));
    setWindowTitle(QStringLiteral("成績集計"));
    ui::closeButtonOnly(this);

    m_from = dateEdit(this, QStringLiteral("fromEdit"));
    m_to = dateEdit(this, QStringLiteral("toEdit"));
    m_run = new QPushButton(QStringLiteral("集計(&S)"), this);
    m_run->setObjectName(QStringLiteral("runButton"));
    // Enter in the window starts the reading.
    m_run->setDefault(true);
    m_cancelButton = new QPushButton(QStringLiteral("中止(&C)"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setEnabled(false);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progressBar"));
    m_progress->setFormat(QStringLiteral("%v / %m 日"));
    m_progress->setTextVisible(false);  // nothing read yet
    m_progress->setValue(0);
    m_breakdown = new QComboBox(this);
    m_breakdown->setObjectName(QStringLiteral("breakdownCombo"));
    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("seasonTable"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setColumnCount(int(seasonTableTitles().size()));
    m_table->setHorizontalHeaderLabels(seasonTableTitles());
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Every group of a breakdown in view at once.
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    // Room for 14 row heights plus 8 pixels: with a font 16 high a row is 22, which makes 316.
    m_table->setMinimumHeight(m_table->verticalHeader()->defaultSectionSize() * 14 + 8);
    m_picks = new QLabel(this);
    m_picks->setObjectName(QStringLiteral("picksLabel"));
    m_chart = new GraphView(engineFolder, this);
    m_chart->setObjectName(QStringLiteral("chartView"));
    m_chart->setMinimumSize(560, 240);
    m_skipped = new QLabel(this);
    m_skipped->setObjectName(QStringLiteral("skippedLabel"));
    m_skipped->setWordWrap(true);
    auto* close = new QPushButton(QStringLiteral("閉じる(&X)"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    // The ids are those of the Control enum in the header.
    tagControls({{IdFrom, m_from},
                 {IdTo, m_to},
                 {IdRun, m_run},
                 {IdCancel, m_cancelButton},
                 {IdProgress, m_progress},
                 {IdBreakdown, m_breakdown},
                 {IdTable, m_table},
                 {IdPicks, m_picks},
                 {IdChart, m_chart},
                 {IdSkipped, m_skipped},
                 {IdClose, close}});

    auto* period = new QHBoxLayout;
    auto* fromLabel = new QLabel(QStringLiteral("期間(&D)"), this);
    fromLabel->setBuddy(m_from);
    period->addWidget(fromLabel);
    period->addWidget(m_from);
    period->addWidget(new QLabel(QStringLiteral("～"), this));
    period->addWidget(m_to);
    period->addWidget(m_run);
    period->addWidget(m_cancelButton);
    period->addWidget(m_progress, 1);
    auto* breakdown = new QHBoxLayout;
    auto* breakdownLabel = new QLabel(QStringLiteral("区分(&K)"), this);
    breakdownLabel->setBuddy(m_breakdown);
    breakdown->addWidget(breakdownLabel);
    breakdown->addWidget(m_breakdown, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_skipped, 1);
    buttons->addWidget(close, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(period);
    layout->addLayout(breakdown);
    layout->addWidget(m_table);
    layout->addWidget(m_picks);
    layout->addWidget(m_chart, 1);
    layout->addLayout(buttons);
    resize(980, 760);

    // The period runs from the first race day on file to the last.
    const SeasonDays days = findSeasonDays(m_raceFolder, m_seisekiFolder, QString(), QString());
    // Taken once, so both ends get the same day when no race day is found.
    const QDate today = QDate::currentDate();
    // The first and last entries serve as the ends of the period, which relies on the days coming
    // in date order.
    m_from->setDate(days.days.isEmpty() ? today : QDate::fromString(days.days.first().date, kDateForm));
    m_to->setDate(days.days.isEmpty() ? today : QDate::fromString(days.days.last().date, kDateForm));

    connect(m_run, &QPushButton::clicked, this, &SeasonDlg::onRun);
    connect(m_cancelButton, &QPushButton::clicked, this, &SeasonDlg::onCancel);
    // The call is virtual, so this button reaches the reject() below and its check for a reading
    // under way.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_breakdown, &QComboBox::currentIndexChanged, this, &SeasonDlg::showSection);
}

SeasonDlg::~SeasonDlg() = default;

void SeasonDlg::onRun()
{
    // Events are handled during a reading, so this method can be called again before it has
    // returned; the second call must not start a reading inside the first.
    if (m_busy)
        return;
    const SeasonDays days = findSeasonDays(m_raceFolder, m_seisekiFolder, m_from->date().toString(kDateForm),
                                           m_to->date().toString(kDateForm));
    m_busy = true;
    // A stop asked for in an earlier run must not end this one at its first day.
    m_cancel = false;
    m_run->setEnabled(false);
    m_cancelButton->setEnabled(true);
    // A range of 0 to 0 would turn the bar into an endless busy indicator, so an empty period gets
    // a maximum of 1.
    m_progress->setRange(0, std::max<int>(1, int(days.days.size())));
    m_progress->setValue(0);
    m_progress->setTextVisible(true);
    // Single-threaded as every command is: the window stays live between days.
    m_reading = readSeason(days.days, m_tables, m_sirusi, [this](int done, int) {
        m_progress->setValue(done);
        // Clicks on the stop button and requests to close are delivered here, and may change
        // m_cancel before the next line reads it.
        QCoreApplication::processEvents();
        return !m_cancel;
    });
    // Cleared before the close check, because from here on a close may go through at once.
    m_busy = false;
    // The close that reject() put off is carried out now. The base class is called directly, and
    // the results are not shown since the window is going.
    if (m_closeAsked) {
        QDialog::reject();
        return;
    }
    m_run->setEnabled(true);
    m_cancelButton->setEnabled(false);
    // A stopped reading is shown like a full one, with the days counted so far.
    m_skipped->setText(skippedText(m_reading));

    // Clearing and filling the box changes its current index, which would call showSection on a
    // half-filled list. The signals stay blocked until this method returns, hence the call by hand
    // at its end.
    const QSignalBlocker blocker(m_breakdown);
    m_breakdown->clear();
    // The title is what the user sees; the breakdown's key travels as item data and is what
    // showSection looks up.
    for (const ReviewSection& section : m_reading.review.sections())
        m_breakdown->addItem(sectionTitle(section.breakdown), section.breakdown);
    // Without sections the box still offers one entry, so showSection has a key to ask for.
    if (m_breakdown->count() == 0)
        m_breakdown->addItem(sectionTitle(QStringLiteral("all")), QStringLiteral("all"));
    m_breakdown->setCurrentIndex(0);
    showSection();
}

// The reading does not stop here: the callback returns false on its next call, after the day being
// read.
void SeasonDlg::onCancel()
{
    m_cancel = true;
}

// Escape and the title bar's close button arrive here as well as the button in the window.
void SeasonDlg::reject()
{
    // A window closed while reading stops the reading; the loop ends before the window goes.
    if (m_busy) {
        m_cancel = true;
        m_closeAsked = true;
        return;
    }
    QDialog::reject();
}

void SeasonDlg::showSection()
{
    const ReviewSection section = m_reading.review.section(m_breakdown->currentData().toString());
    const QList<QStringList> rows = seasonTableRows(section);
    // Surplus rows of the previous breakdown are dropped here, and setItem below replaces and
    // deletes the cells that remain.
    m_table->setRowCount(int(rows.size()));
    QStringList labels;
    for (int r = 0; r < int(rows.size()); ++r) {
        // The first text of a row names the group and becomes the row header, so the others move
        // one column left: text 1 goes to column 0. A row must have at least that first text.
        labels << rows[r].first();
        for (int c = 1; c < int(rows[r].size()); ++c) {
            auto* item = new QTableWidgetItem(rows[r][c]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item.
            m_table->setItem(r, c - 1, item);
        }
    }
    m_table->setVerticalHeaderLabels(labels);
    m_picks->setText(picksLine(section.picks));
    const GraphTexts graph = seasonGraph(section);
    m_chart->setGraph(engineGraphOf(graph.kind, graph.values, graph.fonts, graph.axis, graph.series, graph.categories));
}
