/*
 * Drives the CBabaSisuDlg window over a demo day and compares its tree, list, fields and buttons
 * with values taken from the loaded data. The fixture unpacks results and payouts into a temporary
 * folder and loads them with the two index tables. Each test then builds its own dialog on those
 * objects, so a registration made in the dialog can be read back from babaSisu. The list has rows
 * once a course is chosen, through the tree or onNext. Windows that open modally are read and
 * closed by watchers, which must be set before the blocking call.
 */
#include "app/screens/BabaSisuDlg.h"

#include "app/data/ExtractCommandLine.h"
#include "app/figures/BabaSisu.h"
#include "app/figures/KijyunTime.h"
#include "app/figures/RaceBabaSisu.h"
#include "app/resources/StringTable.h"
#include "app/screens/ControlId.h"
#include "app/screens/HaraiDlg.h"
#include "app/screens/RaceResultDlg.h"
#include "app/screens/ReportListCtrl.h"
#include "platform/ui/ScriptedUserInterface.h"
#include "platform/unlha32/Unlha32.h"
#include "support/ModalDialog.h"

#include <QBuffer>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using testing_support::whenModalShown;

// The demo results day (3 courses of 12 races) with the shipped standard time and track index tables.
class BabaSisuDlgTest : public testing::Test {
protected:
    // The steps build on each other: the archive has to be unpacked before its two files can be
    // loaded. A failed ASSERT ends the set-up, and googletest then skips the test body, so no test
    // runs on half-loaded data. An unpacking that produced nothing shows up at the loads below.
    void SetUp() override
    {
        ASSERT_TRUE(kijyunTime.LoadKijyunTime(QStringLiteral(PERTN_SOURCE_DIR "/forms/KijyunTime.csv")));
        // A copy: the table tidies its own folder when it loads.
        const QString table = m_dir.filePath(QStringLiteral("BabaSisu.csv"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(PERTN_SOURCE_DIR "/forms/BabaSisu.csv"), table));
        ASSERT_TRUE(babaSisu.LoadBabaSisu(table));
        // The trailing slash is needed because the file names are appended to this string
        // directly. The folder itself is made before anything is unpacked into it.
        const QString day = m_dir.filePath(QStringLiteral("day/"));
        ASSERT_TRUE(QDir().mkpath(day));
        unlha32::extract(extractCommandLine(QStringLiteral(PERTN_SOURCE_DIR "/samples/Seiseki/SEI20261219.lzh"), day));
        ASSERT_TRUE(seiseki.LoadSeiseki(day + CSeisekiFile::fileName()));
        ASSERT_TRUE(harai.LoadHarai(day + CHaraiFile::fileName()));
        // The tests rely on this count: they loop over three child nodes and find payout records
        // by multiples of 12.
        ASSERT_EQ(seiseki.getKaisaiCount(), 3);
    }

    // A missing control is recorded as a failure together with its id. EXPECT is used because
    // ASSERT returns without a value and cannot stand in a function that returns a pointer. The
    // null is still handed back, and callers dereference it, so the id must be one the dialog has.
    template <typename Widget> static Widget* control(const QWidget& dialog, int id)
    {
        auto* widget = findControl<Widget>(dialog, id);
        EXPECT_NE(widget, nullptr) << id;
        return widget;
    }
    static QString text(const QWidget& dialog, int id)
    {
        // The averages sit in line edits and the caption and status in labels. Trying the edit
        // first lets one helper read both; only the label lookup reports a missing id.
        if (auto* edit = findControl<QLineEdit>(dialog, id))
            return edit->text();
        return control<QLabel>(dialog, id)->text();
    }
    static bool enabled(const QWidget& dialog, int id) { return control<QPushButton>(dialog, id)->isEnabled(); }

    // Copies the list's cells as text, so that the Col constants index a row's columns and the
    // copy stays as it was when the list changes later.
    static QList<QStringList> rows(const CReportListCtrl& list)
    {
        QList<QStringList> rows;
        for (int r = 0; r < list.getItemCount(); ++r) {
            QStringList columns;
            for (int c = 0; c < BabaSisuColumnCount; ++c)
                columns << list.getItemText(r, c);
            rows << columns;
        }
        return rows;
    }
    // The averages worked out here from the marked rows: truncated toward zero, "*" for none.
    static std::pair<QString, QString> averages(const QList<QStringList>& rows)
    {
        // Slot 0 is turf and slot 1 is dirt. Three marked turf rows showing 5, "－" and -9 give a
        // sum of -4 over a count of 3, and integer division makes that -1, where rounding down
        // would give -2.
        int sum[2] = {0, 0};
        int count[2] = {0, 0};
        for (const QStringList& row : rows) {
            if (row[ColMark] != QStringLiteral(" ○ "))
                continue;
            // Whatever is not marked as turf is added to the dirt side, so each marked row lands
            // in exactly one of the two sums.
            const int dirt = row[ColTrack] == QStringLiteral(" 芝 ") ? 0 : 1;
            sum[dirt] += row[ColSisu].toInt();  // "－" is no number: 0
            // A row without a readable index still raises the divisor, so it pulls the average
            // toward zero instead of being left out.
            ++count[dirt];
        }
        // The count is tested first, which also keeps a surface without marked rows from dividing
        // by zero.
        auto text = [&](int s) { return count[s] ? QString::number(sum[s] / count[s]) : QStringLiteral("*"); };
        return {text(0), text(1)};
    }

    // The item's rectangle is in viewport coordinates and depends on the layout, so the dialog
    // must be shown before this is called. The row must exist, as its item is used without a
    // check.
    static void rightClick(CReportListCtrl* list, int row)
    {
        const QPoint pos = list->visualItemRect(list->topLevelItem(row)).center();
        QTest::mousePress(list->viewport(), Qt::RightButton, {}, pos);
        QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, pos);
        // Simulated mouse events sent to a widget do not bring a context menu event with them, as
        // a real right click does through the window system, so it is sent separately with the
        // local and the global position.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, pos, list->viewport()->mapToGlobal(pos));
        QApplication::sendEvent(list->viewport(), &menu);
    }

    QString course(int index) const { return seiseki.GetJyoName(index); }

    // Declared first and so destroyed last: the files remain on disk while the objects loaded from
    // them exist. One test reopens the payout file through harai.getPath().
    QTemporaryDir m_dir;
    // Message boxes go to this script instead of the screen. A test queues the answers and then
    // reads which messages were shown.
    ui::ScopedScriptedUi ui;
    CSeisekiFile seiseki;
    CHaraiFile harai;
    CKijyunTime kijyunTime;
    CBabaSisu babaSisu;
};

// Checks the opening state on the date node, then goes through the courses and compares each row,
// the caption and the averages with the data.
TEST_F(BabaSisuDlgTest, TheDayAsATreeOfItsCoursesAndTheListOfACourse)
{
    CBabaSisuDlg dialog(seiseki, harai, kijyunTime, babaSisu);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("馬場指数"));
    const QTreeWidget* tree = dialog.tree();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    const QTreeWidgetItem* date = tree->topLevelItem(0);
    EXPECT_EQ(date->text(0), QStringLiteral("2026年12月19日(土)"));
    ASSERT_EQ(date->childCount(), 3);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(date->child(k)->text(0), course(k));
    EXPECT_TRUE(date->isExpanded());
    // The dialog opens on the date node, which is no course: the list is empty, nothing lies
    // before it for the previous button, and registration and race result have nothing to work on.
    EXPECT_EQ(tree->currentItem(), date);
    EXPECT_EQ(dialog.raceList()->getItemCount(), 0);
    EXPECT_FALSE(enabled(dialog, CBabaSisuDlg::IdToroku));
    EXPECT_FALSE(enabled(dialog, CBabaSisuDlg::IdPrev));
    EXPECT_TRUE(enabled(dialog, CBabaSisuDlg::IdNext));
    EXPECT_FALSE(enabled(dialog, CBabaSisuDlg::IdRaceResult));
    EXPECT_TRUE(control<QPushButton>(dialog, CBabaSisuDlg::IdToroku)->isDefault());
    EXPECT_TRUE(control<QLineEdit>(dialog, CBabaSisuDlg::IdTurf)->isReadOnly());
    EXPECT_TRUE(control<QLineEdit>(dialog, CBabaSisuDlg::IdDirt)->isReadOnly());
    EXPECT_EQ(text(dialog, CBabaSisuDlg::IdTurf), QString());

    int markedRows = 0;
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const CKaisai& kaisai = seiseki.getKaisai(k);
        dialog.tree()->setCurrentItem(date->child(k));
        const QList<QStringList> shown = rows(*dialog.raceList());
        ASSERT_EQ(shown.size(), 12);
        for (int r = 0; r < 12; ++r) {
            EXPECT_EQ(shown[r], babaSisuColumns(kaisai, kaisai.getRace(r), kijyunTime)) << r;
            // The comparison adds 1 for a marked row and 0 otherwise, so after the loop markedRows
            // counts the marks over the 36 races.
            markedRows += shown[r][ColMark] == markedText();
        }
        EXPECT_EQ(text(dialog, CBabaSisuDlg::IdCaption), babaSisuCaption(kaisai));
        const auto [turf, dirt] = averages(shown);
        EXPECT_EQ(text(dialog, CBabaSisuDlg::IdTurf), turf);
        EXPECT_EQ(text(dialog, CBabaSisuDlg::IdDirt), dirt);
        EXPECT_EQ(text(dialog, CBabaSisuDlg::IdStatus), QString());
        // Choosing a course also selects its first row, so the race result button has a race to
        // open at once.
        EXPECT_EQ(dialog.raceList()->getSelectedRows(), QList<int>{0});
        EXPECT_TRUE(enabled(dialog, CBabaSisuDlg::IdToroku));
        EXPECT_TRUE(enabled(dialog, CBabaSisuDlg::IdRaceResult));
        // The date has eight digits here because nothing has been registered yet; the first
        // registration shortens it to six.
        EXPECT_EQ(dialog.dateText(), QStringLiteral("20261219"));
    }
    // Both bounds are strict, so the day must contain marked and unmarked rows. With marks of one
    // kind alone, the average checks above could not tell whether the dialog respects the mark.
    EXPECT_GT(markedRows, 0);
    EXPECT_LT(markedRows, 36);  // young, fillies and jump races start unmarked
}

TEST_F(BabaSisuDlgTest, ARightClickTogglesTheMarkAndTheAverages)
{
    CBabaSisuDlg dialog(seiseki, harai, kijyunTime, babaSisu);
    // The dialog starts on the date node, so one step forward reaches the first course and fills
    // the list.
    dialog.onNext();
    CReportListCtrl* list = dialog.raceList();
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
    dialog.resize(900, 500);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The last row is clicked twice with another row between, so its mark goes there and back. The
    // text before is read anew in each round, which makes the check independent of how the row
    // started.
    for (const int row : {11, 0, 11}) {
        SCOPED_TRACE(row);
        const QString before = list->getItemText(row, ColMark);
        rightClick(list, row);
        // The right click also moves the selection to the clicked row, so the toggle and the race
        // result button refer to the same race.
        EXPECT_EQ(list->getFirstSelected(), row);
        EXPECT_EQ(list->getItemText(row, ColMark), toggledMark(before));
        const auto [turf, dirt] = averages(rows(*list));
        EXPECT_EQ(text(dialog, CBabaSisuDlg::IdTurf), turf);
        EXPECT_EQ(text(dialog, CBabaSisuDlg::IdDirt), dirt);
    }
}

TEST_F(BabaSisuDlgTest, TheListGrowsWithTheWindow)
{
    CBabaSisuDlg dialog(seiseki, harai, kijyunTime, babaSisu);
    dialog.resize(800, 400);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QSize small = dialog.raceList()->size();
    dialog.resize(1000, 600);
    // The layout reacts to the resize through events, so these are processed before the new size
    // is read.
    QApplication::processEvents();
    // The window grows by 1000 - 800 = 200 pixels and the list must take all of them. For the
    // height it is enough that the list gets taller.
    EXPECT_EQ(dialog.raceList()->width() - small.width(), 200);
    EXPECT_GT(dialog.raceList()->height(), small.height());
}

// The columns' shares add up to 101 %: the last, 選択, takes what the others leave, so every
// column shows whole at the window's default size and at any other, without a scroll bar.
TEST_F(BabaSisuDlgTest, EveryColumnShowsWithoutAScrollBar)
{
    CBabaSisuDlg dialog(seiseki, harai, kijyunTime, babaSisu);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The list of sizes is built before the first pass, so dialog.size() is the default size even
    // though the loop then resizes the dialog.
    for (const QSize size : {dialog.size(), QSize(700, 400), QSize(1200, 700)}) {
        SCOPED_TRACE(size.width());
        dialog.resize(size);
        QApplication::processEvents();
        CReportListCtrl* list = dialog.raceList();
        int total = 0;
        for (int c = 0; c < list->columnCount(); ++c)
            total += list->columnWidth(c);
        EXPECT_LE(total, list->viewport()->width());
        EXPECT_EQ(list->headerItem()->text(list->columnCount() - 1), QStringLiteral("選択"));
        // The last column must keep more than 5 % of the visible width. In a viewport of 680
        // pixels that means more than 680 * 5 / 100 = 34.
        EXPECT_GT(list->columnWidth(list->columnCount() - 1), list->viewport()->width() * 5 / 100);
        EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    }
}

TEST_F(BabaSisuDlgTest, RegistrationNewAndOverAnExistingEntry)
{
    CBabaSisuDlg dialog(seiseki, harai, kijyunTime, babaSisu);
    dialog.onNext();
    // The table's key is the date as yymmdd followed by the course code padded to two digits: code
    // 5 on this day gives 26121905.
    const QString key = QStringLiteral("261219%1").arg(seiseki.getKaisai(0).jyoCode(), 2, 10, QLatin1Char('0'));
    const QByteArray keyBytes = key.toLatin1();
    // The entry must be absent at first. That is what makes the first registration go through
    // without a question and the second one ask.
    ASSERT_FALSE(babaSisu.entries().contains(keyBytes));
    // Taken from the fields before the click, turf first and then dirt, as this is the pair the
    // registration has to store.
    const CBabaSisuEntry first{text(dialog, CBabaSisuDlg::IdTurf).toLatin1(),
                               text(dialog, CBabaSisuDlg::IdDirt).toLatin1()};

    QTest::mouseClick(control<QPushButton>(dialog, CBabaSisuDlg::IdToroku), Qt::LeftButton);
    EXPECT_TRUE(ui->messages().isEmpty());
    EXPECT_EQ(babaSisu.entries().value(keyBytes), first);
    EXPECT_EQ(dialog.dateText(), QStringLiteral("261219"));  // shortened by the first registration
    const QString registered = text(dialog, CBabaSisuDlg::IdStatus);
    EXPECT_TRUE(registered.startsWith(QStringLiteral("馬場指数は既に登録されています。(芝：")))
        << registered.toStdString();
    // key.mid(6) cuts off the six date digits and leaves the two-digit course code, so the status
    // line is compared with what the table itself returns.
    EXPECT_EQ(registered,
              torokuBabaSisuText(babaSisu.GetBabaSisu(QStringLiteral("261219"), key.mid(6), CBabaSisu::Turf),
                                 babaSisu.GetBabaSisu(QStringLiteral("261219"), key.mid(6), CBabaSisu::Dirt)));

    // Every mark off: both surfaces "*".
    CReportListCtrl* list = dialog.raceList();
    // The toggle works on the selected row, so each marked row is selected first. Unmarked rows
    // are skipped, since toggling them would set a mark.
    for (int r = 0; r < list->getItemCount(); ++r) {
        if (list->getItemText(r, ColMark) == markedText()) {
            list->selectRow(r);
            dialog.onToggleMark();
        }
    }
    ASSERT_EQ(text(dialog, CBabaSisuDlg::IdTurf), QStringLiteral("*"));
    ASSERT_EQ(text(dialog, CBabaSisuDlg::IdDirt), QStringLiteral("*"));

    // The answer must be queued before the call, because the question is asked and answered inside
    // onToroku. After No, the stored entry and the status line have to be unchanged.
    ui->queueAnswer(ui::Answer::No);
    dialog.onToroku();
    ASSERT_EQ(ui->messageTexts(), QStringList{loadString(108)});
    EXPECT_EQ(babaSisu.entries().value(keyBytes), first);
    EXPECT_EQ(text(dialog, CBabaSisuDlg::IdStatus), registered);

    ui->queueAnswer(ui::Answer::Yes);
    dialog.onToroku();
    // The script keeps earlier messages, so 2 means one question for each of the two later
    // registrations and none for the first.
    EXPECT_EQ(ui->messages().size(), 2);
    // The table stores the "*" as it stands, while the status line below shows such a surface as
    // 0.
    EXPECT_EQ(babaSisu.entries().value(keyBytes), (CBabaSisuEntry{"*", "*"}));
    EXPECT_EQ(text(dialog, CBabaSisuDlg::IdStatus), QStringLiteral("馬場指数は既に登録されています。(芝：0 ﾀﾞｰﾄ：0)"));
}

TEST_F(BabaSisuDlgTest, PreviousAndNextAcrossTheDateNode)
{
    CBabaSisuDlg dialog(seiseki, harai, kijyunTime, babaSisu);
    const QTreeWidgetItem* date = dialog.tree()->topLevelItem(0);
    // Each step holds the move, the node it must reach and the expected state of the two buttons.
    // The steps run on one dialog and each starts where the last one ended, so their order
    // matters.
    const struct {
        void (CBabaSisuDlg::*move)();
        const QTreeWidgetItem* node;
        bool prev;
        bool next;
    } steps[] = {
        {&CBabaSisuDlg::onNext, date->child(0), true, true},
        {&CBabaSisuDlg::onNext, date->child(1), true, true},
        {&CBabaSisuDlg::onNext, date->child(2), true, false},
        {&CBabaSisuDlg::onNext, date->child(2), true, false},  // nothing after the last course
        {&CBabaSisuDlg::onPrev, date->child(1), true, true},
        {&CBabaSisuDlg::onPrev, date->child(0), true, true},
        {&CBabaSisuDlg::onPrev, date, false, true},
    };
    int step = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(step++);
        (dialog.*s.move)();
        EXPECT_EQ(dialog.tree()->currentItem(), s.node);
        EXPECT_EQ(enabled(dialog, CBabaSisuDlg::IdPrev), s.prev);
        EXPECT_EQ(enabled(dialog, CBabaSisuDlg::IdNext), s.next);
        // The date node shows no course, so rows, caption, average and the registration button
        // must come and go together with this flag.
        const bool isCourse = s.node != date;
        EXPECT_EQ(dialog.raceList()->getItemCount(), isCourse ? 12 : 0);
        EXPECT_EQ(text(dialog, CBabaSisuDlg::IdCaption).isEmpty(), !isCourse);
        EXPECT_EQ(text(dialog, CBabaSisuDlg::IdTurf).isEmpty(), !isCourse);
        EXPECT_EQ(enabled(dialog, CBabaSisuDlg::IdToroku), isCourse);
    }
    // Going back to the date node must also clear the texts left by the last course.
    EXPECT_EQ(text(dialog, CBabaSisuDlg::IdStatus), QString());
    EXPECT_EQ(text(dialog, CBabaSisuDlg::IdDirt), QString());

    // The steps above call the slots directly; this click shows that the button is connected to
    // the same move.
    QTest::mouseClick(control<QPushButton>(dialog, CBabaSisuDlg::IdNext), Qt::LeftButton);
    EXPECT_EQ(dialog.tree()->currentItem(), date->child(0));
}

// The payout record the payout window of the course's race shows, by its 馬単 first line.
struct Opened {
    QString title1;
    QString title2;
    // No race has -1 runners, so a result window that never opened fails the comparison instead of
    // passing as an empty race.
    int runners = -1;
    QString umatan;
};

// Runs open, which blocks in the result window, and collects the texts of that window and of the
// payout window opened from it. Both watchers are in place before the call that blocks on their
// window. When open returns, both windows are closed and the fields filled.
Opened openRaceResult(const std::function<void()>& open)
{
    Opened opened;
    // The inner watcher's timer is kept here so that it outlives the statement that creates it.
    // The shared pointer lets the lambda stay copyable and still assign the timer, although its
    // captures are const.
    auto harai = std::make_shared<std::unique_ptr<QTimer>>();
    auto watch = whenModalShown<CRaceResultDlg>([&opened, harai](CRaceResultDlg* result) {
        opened.title1 = findControl<QLabel>(*result, CRaceResultDlg::IdTitle1)->text();
        opened.title2 = findControl<QLabel>(*result, CRaceResultDlg::IdTitle2)->text();
        opened.runners = result->runnerList()->getItemCount();
        *harai = whenModalShown<CHaraiDlg>([&opened](CHaraiDlg* payouts) {
            opened.umatan = findControl<QLabel>(*payouts, CHaraiDlg::IdUmatan1)->text();
            payouts->accept();
        });
        // This call blocks until the inner watcher accepts the payout window. Accepting the result
        // window afterwards is what lets open return.
        result->onHarai();
        result->accept();
    });
    open();
    return opened;
}

// Counts the entries whose tyakujun is not two blanks; this is the number of rows the result
// window must show.
int runnersOf(const CRace& race)
{
    int count = 0;
    for (const CSeisekiEntry& entry : race.results())
        count += entry.tyakujun() != QStringLiteral("  ");
    return count;
}

TEST_F(BabaSisuDlgTest, TheRaceResultOfTheSelectedRowWithItsPayoutRecord)
{
    CBabaSisuDlg dialog(seiseki, harai, kijyunTime, babaSisu);
    dialog.onNext();
    dialog.onNext();  // the second course: its payouts come after the first course's 12
    dialog.resize(900, 500);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const CKaisai& kaisai = seiseki.getKaisai(1);
    CReportListCtrl* list = dialog.raceList();

    // Row 4 is opened with the button and row 10 with a double click, so both ways must lead to
    // the same kind of window for the selected race.
    for (const int row : {4, 10}) {
        SCOPED_TRACE(row);
        list->selectRow(row);
        const Opened opened = row == 4 ? openRaceResult([&] {
            QTest::mouseClick(control<QPushButton>(dialog, CBabaSisuDlg::IdRaceResult), Qt::LeftButton);
        })
                                       : openRaceResult([&] {
                                             const QPoint pos = list->visualItemRect(list->topLevelItem(row)).center();
                                             QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, pos);
                                             QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, pos);
                                         });
        EXPECT_EQ(opened.title1, babaSisuCaption(kaisai));
        QString line2;
        // Each column up to ColKyori is followed by two spaces, the last one included, so the
        // expected title also ends in two spaces. Row 4 starts it with "5R  ".
        for (int c = 0; c <= ColKyori; ++c)
            line2 += list->getItemText(row, c) + QStringLiteral("  ");
        EXPECT_EQ(opened.title2, line2);
        EXPECT_TRUE(opened.title2.startsWith(QString::number(row + 1) + QStringLiteral("R  ")));
        EXPECT_EQ(opened.runners, runnersOf(kaisai.getRace(row)));
        // The first course takes records 0 to 11, so row 4 of the second course is record 16. The
        // two ASSERTs below confirm this before the payout is compared.
        const CHaraiRecord& record = harai.getRecord(12 + row);
        ASSERT_EQ(record.jyoCode(), kaisai.jyoCode());
        ASSERT_EQ(record.raceNum(), row + 1);
        EXPECT_EQ(opened.umatan, CHaraiDlg::linesOf(CHaraiDlg::Umatan, record.umatan()).value(0));
        // Makes sure the race has a real payout line, as two texts saying that nothing was sold
        // would also match.
        EXPECT_NE(opened.umatan, QStringLiteral("発売なし"));
        // After the windows close, the focus must be back on the list, ready for the next row.
        EXPECT_EQ(dialog.focusWidget(), list);
    }
}

TEST_F(BabaSisuDlgTest, APayoutFileShorterThanItsResultsHasNothingSoldForTheLaterRaces)
{
    // The path is taken from harai while the full file is still loaded, ahead of the clear below.
    QFile file(harai.getPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QBuffer shorter;
    // 30 records cover two courses of 12 races and the first 6 races of the third.
    shorter.setData(file.read(30 * CHaraiFile::kRecordLength));
    shorter.open(QIODevice::ReadOnly);
    harai.clear();
    ASSERT_TRUE(harai.LoadHarai(shorter));
    ASSERT_EQ(harai.getRecordCount(), 30);

    CBabaSisuDlg dialog(seiseki, harai, kijyunTime, babaSisu);
    dialog.tree()->setCurrentItem(dialog.tree()->topLevelItem(0)->child(2));
    // On the third course, row 5 needs record 24 + 5 = 29, the last one present. Rows 6 and 11
    // need records 30 and 35, which lie past the end, and the window must still open for them.
    for (const auto& [row, sold] : {std::pair{5, true}, std::pair{6, false}, std::pair{11, false}}) {
        SCOPED_TRACE(row);
        dialog.raceList()->selectRow(row);
        const Opened opened = openRaceResult([&] { dialog.onRaceResult(); });
        EXPECT_EQ(opened.umatan == QStringLiteral("発売なし"), !sold) << opened.umatan.toStdString();
    }
}

}  // namespace
