/*
 * Drives the speed figure window of a racing program through its tree, list, buttons and marks,
 * and checks what it shows, writes and reports. The fixture copies and loads the two figure tables
 * for each test. The test then fills the race card and horse stores, and only after that builds
 * the window, because the window takes its copy of the race card at construction. Selecting an
 * entry in the tree is what fills or empties the list, the header and the picks, so the checks
 * follow a selection. Message boxes and file dialogs go to a scripted interface whose recorded
 * messages and folders the tests read back.
 */
#include "app/screens/SpeedSisuDlg.h"

#include "app/data/CodeTables.h"
#include "app/data/ExtractCommandLine.h"
#include "app/data/HorseFile.h"
#include "app/figures/BabaSisu.h"
#include "app/figures/KijyunTime.h"
#include "app/figures/RaceEvaluation.h"
#include "app/figures/RaceHeader.h"
#include "app/figures/SirusiTable.h"
#include "app/output/TextFile.h"
#include "app/resources/StringTable.h"
#include "app/screens/ControlId.h"
#include "app/screens/ReportListCtrl.h"
#include "app/screens/RunnerSirusi.h"
#include "app/screens/UmaInfoDlg.h"
#include "platform/sjis/Sjis.h"
#include "platform/ui/ScriptedUserInterface.h"
#include "platform/unlha32/Unlha32.h"
#include "tools/datagen/HorseBuilder.h"
#include "tools/datagen/RaceCardBuilder.h"

#include "support/ListColumns.h"
#include "support/LoadFromBytes.h"
#include "support/ModalDialog.h"
#include "support/TestFiles.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Handed to the window for the published page, whose index link must be this text followed by
// "/index.html". There is no closing slash here because the expected link already supplies one.
const QString kMobileBaseUrl = QStringLiteral("http://m.example.jp/k");

// The shipped tables and a Temp folder; the day is loaded into the stores the window is given,
// as the main window's command leaves them.
class SpeedSisuDlgTest : public testing::Test {
protected:
    // Runs before each test with a new folder, so files written by one test cannot reach another.
    // The race card and horse stores stay empty here; each test picks its own day with loadDemoDay
    // or loadDay.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString bin = m_dir.filePath(QStringLiteral("bin/"));
        // The closing slash matters: file paths are made by plain joining, as in tempDir +
        // "20261219.txt".
        tempDir = m_dir.filePath(QStringLiteral("Temp/"));
        ASSERT_TRUE(QDir().mkpath(bin) && QDir().mkpath(tempDir));
        // QFile::copy does not overwrite an existing file and returns false instead, which works
        // here because the bin folder has just been made.
        for (const char* table : {"KijyunTime.csv", "BabaSisu.csv"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(PERTN_SOURCE_DIR "/forms/") + table, bin + table));
        ASSERT_TRUE(babaSisu.LoadBabaSisu(bin + QStringLiteral("BabaSisu.csv")));
        ASSERT_TRUE(kijyunTime.LoadKijyunTime(bin + QStringLiteral("KijyunTime.csv")));
    }

    // Unpacks the sample archive into the Temp folder and loads the race card and horse files
    // found there under their standard names. It has to come before the window is built, since a
    // race card loaded later would not reach the window's copy.
    void loadDemoDay()
    {
        const unlha32::Extraction extraction = unlha32::extract(
            extractCommandLine(QStringLiteral(PERTN_SOURCE_DIR "/samples/Race/DEN20261219.lzh"), tempDir));
        ASSERT_EQ(extraction.code, 0);
        ASSERT_TRUE(raceCard.LoadRaceCard(tempDir + CRaceCardFile::fileName()));
        ASSERT_TRUE(horses.LoadHorses(tempDir + CHorseFile::fileName()));
    }

    // Replaces both stores with records built in memory, sent through the same load methods as
    // real files, so the test day is parsed and not just assigned. Like loadDemoDay, it has to run
    // before the window is built.
    void loadDay(const datagen::RaceCardBuilder& card, const datagen::HorseBuilder& horseRecords)
    {
        raceCard = testsupport::loadFromBytes(card.bytes(), &CRaceCardFile::LoadRaceCard);
        horses = testsupport::loadFromBytes(horseRecords.bytes(), &CHorseFile::LoadHorses);
    }

    // A window built from this still sees later changes to the fixture's tables: the track index
    // test alters babaSisu after construction and expects new figures. The tables must therefore
    // outlive the window, which holds as long as windows are locals of the test body.
    FigureTables tables() const { return {kijyunTime, babaSisu}; }

    // Walks from the single date root to a course and, if asked, to one of its races. Both
    // positions count from 0, so (1, 4) is the fifth race of the second course, and leaving race
    // at -1 gives the course entry itself. The tree must have a root, so this cannot be used on a
    // window with an empty race card.
    static QTreeWidgetItem* entry(CSpeedSisuDlg& dialog, int course, int race = -1)
    {
        QTreeWidgetItem* item = dialog.tree()->topLevelItem(0)->child(course);
        return race < 0 ? item : item->child(race);
    }

    static QPushButton* button(const CSpeedSisuDlg& dialog, int id) { return findControl<QPushButton>(dialog, id); }

    static QLabel* label(const CSpeedSisuDlg& dialog, int id) { return findControl<QLabel>(dialog, id); }

    // Collects the row in column order, which lets a test compare a whole runner with one expected
    // list and catch swapped columns as well as wrong texts.
    static QStringList rowTexts(const CReportListCtrl& list, int row)
    {
        QStringList texts;
        for (int c = 0; c < list.columnCount(); ++c)
            texts << list.getItemText(row, c);
        return texts;
    }

    // Computes the expected result from the same stores and tables the window was given, under the
    // screen's grading rule. Tests using it prove that the window shows the evaluation faithfully,
    // not that the evaluation's arithmetic is right.
    RaceEvaluation evaluate(const CKaisai& kaisai, const CRace& race) const
    {
        return EvaluateRace(kaisai, race, horses, tables(), GradingRule::Screen);
    }

    // Deletes the folder and its contents when destroyed. Being the first member, it goes last,
    // after the stores and tables that were loaded from it.
    QTemporaryDir m_dir;
    QString tempDir;
    CKijyunTime kijyunTime;
    CBabaSisu babaSisu;
    CRaceCardFile raceCard;
    CHorseFile horses;
    // Stands in for the real message boxes and file dialogs, so no test waits for a user. Messages
    // are recorded in order, and a file dialog returns the path queued beforehand, or acts as
    // cancelled when none is queued.
    ui::ScopedScriptedUi ui;
};

// Checks the ids, object names and captions that other code and tests use to find the controls,
// then how the space is shared when the window grows.
TEST_F(SpeedSisuDlgTest, ControlsColumnsAndFonts)
{
    loadDemoDay();
    CSpeedSisuDlg dialog(raceCard, horses, tables(), tempDir, kMobileBaseUrl);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ｽﾋﾟｰﾄﾞ指数"));
    // Each control found by its id under its role name.
    const struct {
        int id;
        const char* name;
        const char* text;
    } buttons[] = {
        {CSpeedSisuDlg::IdBack, "backButton", "戻る(&T)"},
        {CSpeedSisuDlg::IdUmaInfo, "umaInfoButton", "馬情報の表示(&I)"},
        {CSpeedSisuDlg::IdNext, "nextButton", "次(&N)"},
        {CSpeedSisuDlg::IdPrev, "prevButton", "前(&P)"},
        {CSpeedSisuDlg::IdFileOutput, "fileOutputButton", "ﾌｧｲﾙ出力(&F)"},
        {CSpeedSisuDlg::IdPrint, "printButton", "印刷(&R)"},
    };
    for (const auto& b : buttons) {
        ASSERT_NE(button(dialog, b.id), nullptr) << b.id;
        EXPECT_EQ(button(dialog, b.id)->objectName(), QString::fromLatin1(b.name));
        EXPECT_EQ(button(dialog, b.id)->text(), QString::fromUtf8(b.text));
    }
    EXPECT_EQ(findControl<QTreeWidget>(dialog, CSpeedSisuDlg::IdTree), dialog.tree());
    EXPECT_EQ(dialog.tree()->objectName(), QStringLiteral("raceTree"));
    ASSERT_NE(label(dialog, CSpeedSisuDlg::IdHeader), nullptr);
    EXPECT_EQ(label(dialog, CSpeedSisuDlg::IdHeader)->objectName(), QStringLiteral("headerLabel"));
    ASSERT_NE(label(dialog, CSpeedSisuDlg::IdKaime), nullptr);
    EXPECT_EQ(label(dialog, CSpeedSisuDlg::IdKaime)->objectName(), QStringLiteral("kaimeLabel"));
    // The picks label must sit directly in its group box: the title is read from the label's
    // immediate parent, and a widget put between them would make this cast give null.
    const auto* box = qobject_cast<QGroupBox*>(label(dialog, CSpeedSisuDlg::IdKaime)->parentWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title(), QStringLiteral("買い目"));
    EXPECT_EQ(QFontInfo(dialog.font()).family(), QStringLiteral("IPAPGothic"));

    CReportListCtrl* list = dialog.list();
    EXPECT_EQ(findControl<CReportListCtrl>(dialog, CSpeedSisuDlg::IdList), list);
    EXPECT_EQ(list->objectName(), QStringLiteral("runnerList"));
    EXPECT_TRUE(list->alwaysShowSelection());
    QStringList titles;
    for (int c = 0; c < list->columnCount(); ++c)
        titles << list->headerItem()->text(c);
    EXPECT_EQ(titles,
              (QStringList{"枠", "馬", "馬名", "斤量", "騎手", "5走前", "4走前", "3走前", "2走前", "前走", "調整値",
                           "評価", "印"}));

    // The list grows with the window, its columns keeping their shares; the tree stops at its width.
    dialog.resize(1200, 600);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Measured only once the window is exposed, because the layout has not settled its widths
    // before that.
    const int narrow = list->width();
    EXPECT_EQ(dialog.tree()->width(), 270);
    dialog.resize(1450, 800);
    // Gives the event loop time to deliver the resize and lay the children out again before they
    // are measured.
    QTest::qWait(20);
    // The window went from 1200 to 1450 wide while the tree kept its 270, so the whole gain of 250
    // has to land in the list.
    EXPECT_EQ(list->width(), narrow + 250);
    EXPECT_EQ(dialog.tree()->width(), 270);
    const int client = list->viewport()->width();
    // Shares in percent, one for each of the thirteen columns, adding up to 100. The division
    // drops the fraction: with a client width of 905, the 15 percent name column is 135 wide, not
    // 136. The expected value must round the same way as the list does.
    const int percents[] = {4, 4, 15, 6, 8, 9, 9, 9, 9, 9, 8, 6, 4};
    for (int c = 0; c < 13; ++c)
        EXPECT_EQ(list->columnWidth(c), client * percents[c] / 100) << c;
}

// At the window's own size every race's columns keep their shares; made narrow, as on a small or
// scaled screen, the list shows every text whole and scrolls sideways.
TEST_F(SpeedSisuDlgTest, RunnerColumnsNeverClipATextWhenTheWindowIsNarrow)
{
    loadDemoDay();
    CSpeedSisuDlg dialog(raceCard, horses, tables(), tempDir, kMobileBaseUrl);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    CReportListCtrl* list = dialog.list();
    const int percents[] = {4, 4, 15, 6, 8, 9, 9, 9, 9, 9, 8, 6, 4};
    // Goes through the twelve races of each of the three courses, since texts differ from race to
    // race and a long one could push a column beyond its share.
    for (int k = 0; k < 3; ++k) {
        for (int r = 0; r < 12; ++r) {
            SCOPED_TRACE(QStringLiteral("course %1 race %2").arg(k).arg(r + 1).toStdString());
            dialog.tree()->setCurrentItem(entry(dialog, k, r));
            // Lets layout work caused by the new selection finish, so the widths read below belong
            // to this race and not to the one before.
            QApplication::processEvents();
            const int client = list->viewport()->width();
            for (int c = 0; c < 13; ++c)
                EXPECT_EQ(list->columnWidth(c), client * percents[c] / 100) << c;
            EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
        }
    }
    // Shrinks to the smallest width the layout allows and keeps the height, with the last race of
    // the last course still selected.
    dialog.resize(dialog.minimumSizeHint().width(), dialog.height());
    QApplication::processEvents();
    // Makes sure the window really became narrow. Below 600, a 4 percent column would get less
    // than 24 pixels, so keeping to the shares would no longer be an easy way to pass the clipping
    // check.
    ASSERT_LT(list->viewport()->width(), 600);
    EXPECT_EQ(testsupport::clippedTexts(*list), QStringList());
    EXPECT_TRUE(list->horizontalScrollBar()->isVisible());
}

// Checks the three levels of the tree, which are date, course and race, and how a race's label is
// put together from its codes.
TEST_F(SpeedSisuDlgTest, TreeOfTheDay)
{
    loadDemoDay();
    CSpeedSisuDlg dialog(raceCard, horses, tables(), tempDir, kMobileBaseUrl);
    QTreeWidget* tree = dialog.tree();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree->topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("2026年12月19日(土)"));  // weekday code 1
    EXPECT_EQ(tree->currentItem(), root);
    ASSERT_EQ(root->childCount(), 3);
    const char* courses[] = {"中山", "阪神", "中京"};  // course codes 6, 9, 7 in race-card order
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(root->child(k)->text(0), QString::fromUtf8(courses[k]));
        EXPECT_EQ(root->child(k)->childCount(), 12);
        EXPECT_TRUE(root->child(k)->isExpanded());
    }
    EXPECT_TRUE(root->isExpanded());
    const struct {
        int course;
        int race;
        // Turf carries a blank on each side, so it fills four half-width cells just as ﾀﾞｰﾄ does
        // and the distances line up. Each label also ends in a blank, which belongs to the
        // expected text.
        const char* label;
    } races[] = {
        {0, 0, "1R 2歳 未勝利 ﾀﾞｰﾄ 1200m "},  // ｻﾗ系2歳, condition 703, track 24
        {0, 3, "4R 2歳 新馬  芝  1600m "},  // condition 701, track 17
        {0, 5, "6R 3歳以上 500万下 ﾀﾞｰﾄ 1800m "},  // ｻﾗ系3歳以上 takes the second condition, 5
        {0, 8, "9R 冬至特別  芝  1600m "},  // a race name replaces type and condition
        {1, 10, "11R 六甲師走ステークス  芝  2000m "},
        {2, 1, "2R 2歳 未勝利  芝  1600m "},  // track 11 is turf
    };
    // Positions in the tree count from 0 while labels count from 1, so race 3 of the first course
    // is expected to read 4R.
    for (const auto& r : races)
        EXPECT_EQ(entry(dialog, r.course, r.race)->text(0), QString::fromUtf8(r.label));
}

// Follows the selection through root, race and course and checks which buttons each allows.
// Previous is off only on the root, Next only on the last race of the last course, and horse info
// needs a selected runner.
TEST_F(SpeedSisuDlgTest, SelectionRulesAndButtonStates)
{
    loadDemoDay();
    CSpeedSisuDlg dialog(raceCard, horses, tables(), tempDir, kMobileBaseUrl);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QPushButton* next = button(dialog, CSpeedSisuDlg::IdNext);
    QPushButton* prev = button(dialog, CSpeedSisuDlg::IdPrev);
    QPushButton* umaInfo = button(dialog, CSpeedSisuDlg::IdUmaInfo);
    CReportListCtrl* list = dialog.list();
    QTreeWidget* tree = dialog.tree();

    // On the root: nothing to go back to, no race.
    EXPECT_FALSE(prev->isEnabled());
    EXPECT_TRUE(next->isEnabled());
    EXPECT_FALSE(umaInfo->isEnabled());
    EXPECT_EQ(list->getItemCount(), 0);
    // An index of -1 means that no race is selected, which holds for the root and for a course
    // entry alike.
    EXPECT_EQ(dialog.raceIndex(), -1);

    tree->setCurrentItem(entry(dialog, 1, 4));  // 阪神 5R
    EXPECT_EQ(dialog.raceIndex(), 4);
    EXPECT_EQ(dialog.selectedKaisai().jyoCode(), 9);
    EXPECT_EQ(list->getItemCount(), raceCard.getKaisai(1).getRace(4).getEntryCount());
    // The first runner is selected as soon as a race is shown, which is why the horse info button
    // is usable without touching the list.
    EXPECT_EQ(list->getFirstSelected(), 0);
    EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
    EXPECT_TRUE(prev->isEnabled());
    EXPECT_TRUE(next->isEnabled());
    EXPECT_TRUE(umaInfo->isEnabled());
    EXPECT_FALSE(label(dialog, CSpeedSisuDlg::IdHeader)->text().isEmpty());

    list->clearSelection();  // the horse info button follows the list's selection
    EXPECT_FALSE(umaInfo->isEnabled());
    list->selectRow(3);
    EXPECT_TRUE(umaInfo->isEnabled());

    // A course entry empties the list, the header and the picks.
    tree->setCurrentItem(entry(dialog, 1));
    EXPECT_EQ(dialog.raceIndex(), -1);
    EXPECT_EQ(list->getItemCount(), 0);
    EXPECT_EQ(label(dialog, CSpeedSisuDlg::IdHeader)->text(), QString());
    EXPECT_EQ(label(dialog, CSpeedSisuDlg::IdKaime)->text(), QString());
    EXPECT_FALSE(umaInfo->isEnabled());
    EXPECT_TRUE(prev->isEnabled());
    EXPECT_TRUE(next->isEnabled());

    tree->setCurrentItem(entry(dialog, 2));  // the last course still has its races ahead
    EXPECT_TRUE(next->isEnabled());
    tree->setCurrentItem(entry(dialog, 2, 11));  // the last race of the last course
    EXPECT_FALSE(next->isEnabled());
    EXPECT_TRUE(prev->isEnabled());
    tree->setCurrentItem(entry(dialog, 0, 11));  // the last race of a course with one after it
    EXPECT_TRUE(next->isEnabled());
}

// Next and Previous walk the tree in the order it is drawn, so a course entry is a stop of its own
// between the last race of one course and the first race of the next.
TEST_F(SpeedSisuDlgTest, NextAndPreviousAcrossCourses)
{
    loadDemoDay();
    CSpeedSisuDlg dialog(raceCard, horses, tables(), tempDir, kMobileBaseUrl);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTreeWidget* tree = dialog.tree();
    QTreeWidgetItem* root = tree->topLevelItem(0);
    // Clicks the real button, so a step also fails when the button is wrongly disabled: a click on
    // a disabled button does nothing and the tree would stay where it was.
    auto click = [&](int id) { QTest::mouseClick(button(dialog, id), Qt::LeftButton); };

    // Called directly because the button is disabled on the root and a click would never reach the
    // method. The method itself has to hold still at this end of the tree.
    dialog.onPrev();  // from the root nothing moves
    EXPECT_EQ(tree->currentItem(), root);
    click(CSpeedSisuDlg::IdNext);
    EXPECT_EQ(tree->currentItem(), entry(dialog, 0));
    click(CSpeedSisuDlg::IdNext);
    EXPECT_EQ(tree->currentItem(), entry(dialog, 0, 0));
    EXPECT_EQ(dialog.list()->getItemCount(), 15);
    click(CSpeedSisuDlg::IdPrev);  // the first race of a course goes back to the course, which clears the list
    EXPECT_EQ(tree->currentItem(), entry(dialog, 0));
    EXPECT_EQ(dialog.list()->getItemCount(), 0);
    click(CSpeedSisuDlg::IdPrev);  // the first course goes back to the root
    EXPECT_EQ(tree->currentItem(), root);
    EXPECT_FALSE(button(dialog, CSpeedSisuDlg::IdPrev)->isEnabled());

    tree->setCurrentItem(entry(dialog, 0, 11));
    click(CSpeedSisuDlg::IdNext);  // past the last race: the next course
    EXPECT_EQ(tree->currentItem(), entry(dialog, 1));
    EXPECT_EQ(dialog.list()->getItemCount(), 0);
    click(CSpeedSisuDlg::IdPrev);  // a course goes back to the last race of the course before it
    EXPECT_EQ(tree->currentItem(), entry(dialog, 0, 11));
    EXPECT_EQ(dialog.raceIndex(), 11);
    EXPECT_EQ(dialog.selectedKaisai().jyoCode(), 6);
    click(CSpeedSisuDlg::IdPrev);
    EXPECT_EQ(tree->currentItem(), entry(dialog, 0, 10));

    tree->setCurrentItem(entry(dialog, 2, 11));
    // Next is disabled here, so the method is again called directly to show that it stops by
    // itself at the end.
    dialog.onNext();  // the last race of the last course: nowhere to go
    EXPECT_EQ(tree->currentItem(), entry(dialog, 2, 11));
    EXPECT_EQ(dialog.raceIndex(), 11);
}

// Compares each race of the day with an evaluation made separately by the fixture, then checks two
// races against texts written out by hand, so an error shared by window and evaluation helpers can
// still show.
TEST_F(SpeedSisuDlgTest, ListHeaderAndPicksOfEveryRace)
{
    loadDemoDay();
    CSpeedSisuDlg dialog(raceCard, horses, tables(), tempDir, kMobileBaseUrl);
    const CReportListCtrl& list = *dialog.list();
    QLabel* kaimeLabel = label(dialog, CSpeedSisuDlg::IdKaime);
    bool twoLines = false;
    for (int k = 0; k < 3; ++k) {
        const CKaisai& kaisai = raceCard.getKaisai(k);
        for (int r = 0; r < 12; ++r) {
            SCOPED_TRACE(QStringLiteral("course %1 race %2").arg(k).arg(r + 1).toStdString());
            dialog.tree()->setCurrentItem(entry(dialog, k, r));
            const CRace& race = kaisai.getRace(r);
            const RaceEvaluation expected = evaluate(kaisai, race);
            ASSERT_EQ(list.getItemCount(), race.getEntryCount());
            for (int i = 0; i < race.getEntryCount(); ++i) {
                const CRaceEntry& e = race.getEntry(i);
                const RunnerEvaluation& runner = expected.runners.at(i);
                // The sample day has a record for each of its runners. This must be settled first,
                // because the expected name below is read through the pointer.
                ASSERT_NE(runner.horse, nullptr);
                // The cuts count Shift-JIS bytes, not characters: 18 bytes hold nine full-width
                // characters of the name and 6 bytes hold three of the jockey's. The weight is
                // stored in tenths of a kilogram, so 540 is split into 54 and 0 and shown as 54.0.
                QStringList texts{QStringLiteral("  ") + e.waku(), e.umaban(), sjis::cut(runner.horse->bamei(), 18),
                                  QStringLiteral("%1.%2").arg(e.kinryo() / 10).arg(e.kinryo() % 10),
                                  sjis::cut(e.jockey(), 6)};
                // Cell 0 belongs to the latest run but the columns start with the oldest, so the
                // slots are taken backwards: slot 4 fills the 5走前 column and slot 0 the 前走 column.
                for (int slot = 4; slot >= 0; --slot)
                    texts << cellText(runner.cells[slot]);
                // The closing empty text is the mark column, which stays blank because this window
                // was given no mark table.
                texts << tyoseiText(runner.tyosei) << hyokaText(runner.hyoka) << QString();
                EXPECT_EQ(rowTexts(list, i), texts) << i;
                // Each row carries the horse's registration number as hidden data, which
                // identifies the runner even where the visible name is cut.
                EXPECT_EQ(list.getItemData(i).toString(), e.ketto());
            }
            EXPECT_EQ(dialog.headerText(), raceHeaderLine(kaisai, race));
            EXPECT_EQ(label(dialog, CSpeedSisuDlg::IdHeader)->text(), dialog.headerText());
            EXPECT_EQ(kaimeLabel->text(), expected.kaime);
            // Remembers whether any race had picks on two lines. Without such a race in the sample
            // day, the line break would pass through this loop untested.
            twoLines = twoLines || expected.kaime.contains(QLatin1Char('\n'));
        }
    }
    EXPECT_TRUE(twoLines);  // the day has picks of two lines

    // One race checked by hand: 中山 1R, horse 1 (frame 1, 54.0 kg), name and jockey padded.
    dialog.tree()->setCurrentItem(entry(dialog, 0, 0));
    // Name and jockey are filled up with a full-width blank to nine and three characters, so the
    // blanks at the end are part of the expected texts.
    EXPECT_EQ(rowTexts(list, 0).mid(0, 5), (QStringList{"  1", " 1", "ルルーーベトクボ　", "54.0", "松本　"}));
    dialog.tree()->setCurrentItem(entry(dialog, 0, 10));
    EXPECT_EQ(
        dialog.headerText(),
        QStringLiteral("5回 中山 5日 11Ｒ　師走ステークス(GⅢ)　ｻﾗ系3歳以上ｵｰﾌﾟﾝ　 芝 2000m 　別定　発走：15時00分"));

    // The box holds two lines of five of the widest pairs.
    const QString widest = QStringLiteral("18 - 18 , 18 - 18 , 18 - 18 , 18 - 18 , 18 - 18 ,\n"
                                          "18 - 18 , 18 - 18 , 18 - 18 , 18 - 18 , 18 - 18");
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Measured with no flags, so the line break counts and the height covers both lines. The
    // window is shown first because the label has its real size only after layout.
    const QSize needed = kaimeLabel->fontMetrics().size(0, widest);
    EXPECT_GE(kaimeLabel->contentsRect().width(), needed.width());
    EXPECT_GE(kaimeLabel->contentsRect().height(), needed.height());
}

// Changes a track index while a race is on display. The figures already shown must stay, and the
// new index takes effect when a race is selected again.
TEST_F(SpeedSisuDlgTest, ANewTrackIndexCountsFromTheNextRaceSelected)
{
    loadDemoDay();
    CSpeedSisuDlg dialog(raceCard, horses, tables(), tempDir, kMobileBaseUrl);
    dialog.tree()->setCurrentItem(entry(dialog, 0, 0));
    // A track index for the day and course of horse 1's last run, on its surface.
    const CKaisai& day = raceCard.getKaisai(0);
    // Past run 0 is the latest one and feeds the 前走 column, so an index for its day and course
    // must change exactly the cell compared below.
    const CKakoRace last = horses.FindHorse(day.getRace(0).getEntry(0).ketto())->kakoRace(0);
    ASSERT_EQ(last.ijyo(), 0);
    const QString index = QStringLiteral("-20");
    const bool dirt = CodeTables::IsDirt(last.track());
    const QString before = dialog.list()->getItemText(0, 9);
    // The key is the date without its century, so 2026 and 1219 become 261219, and the course code
    // padded to two digits, so 6 becomes 06. The turf index comes before the dirt index; the
    // surface the horse did not run on gets an asterisk in place of a number.
    babaSisu.SetBabaSisu((last.year() + last.monthDay()).mid(2),
                         QStringLiteral("%1").arg(last.jyoCode(), 2, 10, QLatin1Char('0')),
                         dirt ? QStringLiteral("*") : index, dirt ? index : QStringLiteral("*"));
    EXPECT_EQ(dialog.list()->getItemText(0, 9), before);
    // Going to the next entry and back selects the first race again, which is what makes the
    // window work out its rows anew.
    dialog.onNext();
    dialog.onPrev();
    const QString after = dialog.list()->getItemText(0, 9);
    EXPECT_NE(after, before);
    const CKaisai& kaisai = raceCard.getKaisai(0);
    // Evaluated only now, after the table was changed, so the expected cell already includes the
    // new index.
    EXPECT_EQ(after, cellText(evaluate(kaisai, kaisai.getRace(0)).runners.at(0).cells[0]));
}

// Checks that the horse info window opens for the selected runner, by button and by double click,
// and receives the five past figures in the order of the list's columns.
TEST_F(SpeedSisuDlgTest, HorseInfoOfTheSelectedRunner)
{
    loadDemoDay();
    CSpeedSisuDlg dialog(raceCard, horses, tables(), tempDir, kMobileBaseUrl);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.tree()->setCurrentItem(entry(dialog, 0, 0));
    CReportListCtrl* list = dialog.list();
    list->selectRow(2);

    // Each cell up to its first blank; a cell starting with a blank (" － ") passes as one blank.
    QStringList expectedFigures;
    for (int c = 5; c <= 9; ++c) {
        const QString cell = list->getItemText(2, c);
        expectedFigures << (cell.startsWith(QLatin1Char(' ')) ? QStringLiteral(" ")
                                                              : cell.section(QLatin1Char(' '), 0, 0));
    }
    QString bamei;
    QStringList figures;
    // Runs while the horse info window is open. It must close that window, because the click that
    // opened it does not return until the modal window ends; what the checks need is copied out
    // before then.
    auto readAndClose = [&](CUmaInfoDlg* info) {
        bamei = findControl<QLabel>(*info, CUmaInfoDlg::IdBamei)->text();
        figures = info->figures();
        findControl<QPushButton>(*info, CUmaInfoDlg::IdClose)->click();
    };
    {
        // The watcher has to be in place before the click, since control stays inside the modal
        // window until it closes. The block ends its life before the next one is set up.
        const auto watch = testing_support::whenModalShown<CUmaInfoDlg>(readAndClose);
        QTest::mouseClick(button(dialog, CSpeedSisuDlg::IdUmaInfo), Qt::LeftButton);
    }
    // Row 2 is the third runner, and its registration number ends in 3 accordingly.
    EXPECT_EQ(bamei, horses.FindHorse(QStringLiteral("2024100003"))->bamei());
    EXPECT_EQ(figures, expectedFigures);
    // After the horse info window closes, the list has the focus again, so the keyboard keeps
    // working on the runners.
    EXPECT_EQ(dialog.focusWidget(), list);

    // A double click on a row opens the same window for that runner.
    bamei.clear();
    {
        const auto watch = testing_support::whenModalShown<CUmaInfoDlg>(readAndClose);
        const QRect row = list->visualItemRect(list->topLevelItem(4));
        // A plain click comes first, as in a real double click, and picks the row. Row 4 differs
        // from the earlier selection, so the test shows that the row under the mouse decides.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
    }
    EXPECT_EQ(bamei, horses.FindHorse(QStringLiteral("2024100005"))->bamei());
    EXPECT_TRUE(ui->messages().isEmpty());
}

// A small day of one race: a long horse name, a jockey name cut inside a double-byte
// character, and a runner without a horse record.
TEST_F(SpeedSisuDlgTest, RunnerNamesAndAMissingHorseRecord)
{
    datagen::RaceCardBuilder card;
    // Month and day share one number, so 605 is 5 June. The weekday on the root comes from youbi,
    // where 2 gives 日; it is not worked out from the date. The second condition, 703, gives the
    // 未勝利 in the race's label.
    card.kaisai({{"year", 2026}, {"monthDay", 605}, {"jyoCode", 5}, {"kai", 3}, {"nichi", 2}, {"youbi", 2}})
        .race({{"raceNum", 1},
               {"hondai", ""},
               {"syubetu", 12},
               {"jyoken", QJsonArray{0, 703}},
               {"kyori", 1600},
               {"track", 11},
               {"jyuryo", 3},
               {"startTime", 1005}})
        .entry({{"umaban", 1}, {"waku", 1}, {"ketto", "2023100001"}, {"kinryo", 545}, {"jockey", "ｱ騎手ア"}})
        .entry({{"umaban", 2}, {"waku", 2}, {"ketto", "2023100002"}, {"kinryo", 560}, {"jockey", "騎手"}});
    datagen::HorseBuilder records;
    // Only the first runner gets a record. Number 2023100002 is left out on purpose, so the second
    // row and the horse info button have to cope with a failed lookup.
    records.horse({{"ketto", "2023100001"}, {"bamei", "ｱイウエオカキクケコサシ"}});
    loadDay(card, records);

    CSpeedSisuDlg dialog(raceCard, horses, tables(), tempDir, kMobileBaseUrl);
    EXPECT_EQ(dialog.tree()->topLevelItem(0)->text(0), QStringLiteral("2026年6月5日(日)"));
    EXPECT_EQ(entry(dialog, 0)->text(0), QStringLiteral("東京"));
    EXPECT_EQ(entry(dialog, 0, 0)->text(0), QStringLiteral("1R 3歳 未勝利  芝  1600m "));
    dialog.tree()->setCurrentItem(entry(dialog, 0, 0));
    const CReportListCtrl& list = *dialog.list();
    ASSERT_EQ(list.getItemCount(), 2);
    // The half-width ｱ and eight full-width characters make 17 bytes; コ would end on the 19th.
    EXPECT_EQ(rowTexts(list, 0).mid(0, 5), (QStringList{"  1", " 1", "ｱイウエオカキクケ", "54.5", "ｱ騎手"}));
    // The runner without a record: the race card's data, no figures.
    EXPECT_EQ(
        rowTexts(list, 1),
        (QStringList{"  2", " 2", "", "56.0", "騎手　", " － ", " － ", " － ", " － ", " － ", " － ", "？", ""}));
    // The registration number comes from the race card, so the row keeps it even though no horse
    // record was found.
    EXPECT_EQ(list.getItemData(1).toString(), QStringLiteral("2023100002"));

    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.list()->selectRow(1);
    bool opened = false;
    // Nothing should open here. Should the window appear after all, it is dismissed at once, so
    // the test fails on the flag and does not hang in a modal window.
    const auto watch = testing_support::whenModalShown<CUmaInfoDlg>([&](CUmaInfoDlg* info) {
        opened = true;
        info->reject();
    });
    QTest::mouseClick(button(dialog, CSpeedSisuDlg::IdUmaInfo), Qt::LeftButton);
    EXPECT_FALSE(opened);
    ASSERT_EQ(ui->messages().size(), 1);
    EXPECT_EQ(ui->messages().front().text, loadString(905).arg(QStringLiteral("2"), QStringLiteral("2023100002")));
    // Looks for the number itself as well: if the string resource had no place for it, the
    // comparison above would still match, as both sides would lack it.
    EXPECT_TRUE(ui->messages().front().text.contains(QStringLiteral("2023100002")));
}

// The report is named after the race day, year first, and lands in the Temp folder. Success is
// told by a single information message naming the file.
TEST_F(SpeedSisuDlgTest, FileOutputWritesTheDayReport)
{
    loadDemoDay();
    CSpeedSisuDlg dialog(raceCard, horses, tables(), tempDir, kMobileBaseUrl);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(button(dialog, CSpeedSisuDlg::IdFileOutput), Qt::LeftButton);
    const QString report = tempDir + "20261219.txt";
    ASSERT_TRUE(QFile::exists(report));
    EXPECT_GT(QFile(report).size(), 0);
    ASSERT_EQ(ui->messages().size(), 1);
    EXPECT_EQ(ui->messages().front().text, outputDoneMessage(report));
    EXPECT_EQ(ui->messages().front().icon, ui::Icon::Information);
    EXPECT_TRUE(ui->dialogCaptions().isEmpty());  // no file dialog without Ctrl and Shift
}

TEST_F(SpeedSisuDlgTest, FileOutputFailureIsReported)
{
    loadDemoDay();
    CSpeedSisuDlg dialog(raceCard, horses, tables(), tempDir, kMobileBaseUrl);
    // Removed only after the day has been loaded, since the race card and horse files are read
    // from this same folder.
    ASSERT_TRUE(QDir(tempDir).removeRecursively());  // no Temp folder to write into
    dialog.onFileOutput();
    ASSERT_EQ(ui->messages().size(), 1);
    EXPECT_EQ(ui->messages().front().text, outputFailedMessage(tempDir + "20261219.txt"));
    EXPECT_EQ(ui->messages().front().icon, ui::Icon::Warning);
}

// With Ctrl and Shift held, the output button asks for an existing report and turns it into a page
// and a picks list. The message counts run through the whole test, so the first plain output
// accounts for one of them.
TEST_F(SpeedSisuDlgTest, CtrlShiftFileOutputPublishesAChosenReport)
{
    loadDemoDay();
    CSpeedSisuDlg dialog(raceCard, horses, tables(), tempDir, kMobileBaseUrl);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.onFileOutput();  // the report to publish
    const QString report = tempDir + "20261219.txt";
    ASSERT_TRUE(QFile::exists(report));

    const Qt::KeyboardModifiers both = Qt::ControlModifier | Qt::ShiftModifier;
    // No path has been queued, so the file dialog counts as cancelled. That it was opened at all
    // shows in the recorded folder, and the message count stays at 1.
    QTest::mouseClick(button(dialog, CSpeedSisuDlg::IdFileOutput), Qt::LeftButton, both);  // cancelled: nothing happens
    ASSERT_EQ(ui->dialogFolders(), QStringList{tempDir});
    EXPECT_EQ(ui->messages().size(), 1);
    EXPECT_FALSE(QFile::exists(tempDir + "20261219.html"));

    // Answers the next file dialog with the report. The two files then made add two messages,
    // which takes the count from 1 to 3.
    ui->queuePath(report);
    QTest::mouseClick(button(dialog, CSpeedSisuDlg::IdFileOutput), Qt::LeftButton, both);
    EXPECT_TRUE(QFile::exists(tempDir + "20261219.html"));
    EXPECT_TRUE(QFile::exists(tempDir + "WA20261219.txt"));
    ASSERT_EQ(ui->messages().size(), 3);  // the page first, then the picks list
    EXPECT_TRUE(ui->messages().at(1).text.contains(QStringLiteral("20261219.html")));
    EXPECT_TRUE(ui->messages().at(2).text.contains(QStringLiteral("WA20261219.txt")));
    EXPECT_TRUE(
        testsupport::readFile(tempDir + "20261219.html").contains("<A HREF=\"http://m.example.jp/k/index.html\">"));
}

// Clears the caller's race card under an open window, which must go on showing its races, and then
// uses the emptied card to build a window with nothing in it.
TEST_F(SpeedSisuDlgTest, TheWindowWorksOnItsOwnCopyOfTheRaceCard)
{
    loadDemoDay();
    CSpeedSisuDlg dialog(raceCard, horses, tables(), tempDir, kMobileBaseUrl);
    // Read before the store is cleared, because afterwards there is no race left to count.
    const qsizetype runners = raceCard.getKaisai(2).getRace(5).getEntryCount();
    raceCard.clear();
    dialog.tree()->setCurrentItem(entry(dialog, 2, 5));
    EXPECT_EQ(dialog.list()->getItemCount(), runners);
    EXPECT_EQ(dialog.selectedKaisai().jyoCode(), 7);
    // The back button closes the window as accepted, not as cancelled.
    QTest::mouseClick(button(dialog, CSpeedSisuDlg::IdBack), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    // A race card without races: nothing to select or move to.
    CSpeedSisuDlg empty(raceCard, horses, tables(), tempDir, kMobileBaseUrl);
    EXPECT_EQ(empty.tree()->topLevelItemCount(), 0);
    EXPECT_FALSE(button(empty, CSpeedSisuDlg::IdNext)->isEnabled());
    EXPECT_FALSE(button(empty, CSpeedSisuDlg::IdPrev)->isEnabled());
    EXPECT_FALSE(button(empty, CSpeedSisuDlg::IdUmaInfo)->isEnabled());
    // The buttons are disabled, so the methods are called directly; each must return without a
    // selection, a message or a crash on the empty tree.
    empty.onNext();
    empty.onPrev();
    empty.onUmaInfo();
    EXPECT_TRUE(ui->messages().isEmpty());
}

}  // namespace

namespace {

// Marks set with the keys and the menu, copied with the race, kept in the table file and shown
// again by the next window on a table read anew, as after a restart.
TEST_F(SpeedSisuDlgTest, MarksSetWithKeysAndMenuSurviveARestart)
{
    loadDemoDay();
    // SetUp copies only the two figure tables, so no mark file exists yet. Loading from this path
    // must still succeed and give a table without marks.
    const QString path = m_dir.filePath(QStringLiteral("bin/") + SirusiTable::fileName());
    // The mark column, 印, is the last of the thirteen.
    constexpr int kSirusi = 12;
    {
        // Table and window live in this block only, so both are gone before the file is read
        // again. The window gets the table's address, so the table is declared first and destroyed
        // last.
        SirusiTable sirusi;
        ASSERT_TRUE(sirusi.loadSirusi(path));
        CSpeedSisuDlg dialog(raceCard, horses, tables(), tempDir, kMobileBaseUrl);
        dialog.setSirusiTable(&sirusi);
        dialog.tree()->setCurrentItem(entry(dialog, 0, 10));
        CReportListCtrl* list = dialog.list();
        // The steps below use rows 0 to 3, so the race needs enough runners for them.
        ASSERT_GT(list->getItemCount(), 4);
        list->selectRow(0);
        QTest::keyClick(list, Qt::Key_1);
        list->selectRow(1);
        // Digits from the number pad arrive with the keypad modifier and must work like those of
        // the main row.
        QTest::keyClick(list, Qt::Key_6, Qt::KeypadModifier);
        list->selectRow(2);
        // Sets a mark, clears it with 0 and then presses 7, which stands for no mark. The row must
        // end up empty, so the last key may neither set anything nor bring the cleared mark back.
        QTest::keyClick(list, Qt::Key_4);
        QTest::keyClick(list, Qt::Key_0);  // cleared again
        QTest::keyClick(list, Qt::Key_7);  // no mark
        RunnerSirusi* marks = list->findChild<RunnerSirusi*>();
        ASSERT_NE(marks, nullptr);
        // The menu for row 3 is built without being shown, because an open popup would wait for
        // the user. Its action is triggered directly, which sets the mark on that row whatever the
        // list's selection is.
        std::unique_ptr<QMenu> menu(marks->menuFor(3, &dialog));
        ASSERT_EQ(menu->actions().size(), 8);  // six marks, a separator, none
        EXPECT_EQ(menu->actions()[2]->text(), QStringLiteral("▲ 単穴(&3)"));
        menu->actions()[2]->trigger();
        EXPECT_EQ(list->getItemText(0, kSirusi), QStringLiteral("◎"));
        EXPECT_EQ(list->getItemText(1, kSirusi), QStringLiteral("×"));
        EXPECT_EQ(list->getItemText(2, kSirusi), QString());
        EXPECT_EQ(list->getItemText(3, kSirusi), QStringLiteral("▲"));

        // Emptied first, so text left by an earlier copy cannot pass for the list's own.
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
        const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
        ASSERT_GT(lines.size(), 3);
        // The only ◎ is on row 0, so the first runner is the third line of the copied text, after
        // two lines that come before the runners. The mark is the last field, set off by a tab.
        EXPECT_TRUE(lines[2].endsWith(QStringLiteral("\t◎"))) << lines[2].toStdString();
    }
    // Four rows were given a mark and one was cleared again, which leaves three lines in the file,
    // each ended by CR and LF. A cleared mark must leave no line behind.
    EXPECT_EQ(testsupport::readFile(path).count("\r\n"), 3);

    // A table object of its own, filled from the file alone, so the marks seen below cannot come
    // from memory kept by the first one.
    SirusiTable restarted;
    ASSERT_TRUE(restarted.loadSirusi(path));
    CSpeedSisuDlg dialog(raceCard, horses, tables(), tempDir, kMobileBaseUrl);
    dialog.setSirusiTable(&restarted);
    dialog.tree()->setCurrentItem(entry(dialog, 0, 10));
    EXPECT_EQ(dialog.list()->getItemText(0, kSirusi), QStringLiteral("◎"));
    EXPECT_EQ(dialog.list()->getItemText(1, kSirusi), QStringLiteral("×"));
    EXPECT_EQ(dialog.list()->getItemText(3, kSirusi), QStringLiteral("▲"));
    // The same horse numbers in another race carry no mark.
    dialog.tree()->setCurrentItem(entry(dialog, 0, 9));
    // Row 0 had a mark in the race after this one, so an empty text shows that marks are kept by
    // race and not by horse number alone.
    EXPECT_EQ(dialog.list()->getItemText(0, kSirusi), QString());
    EXPECT_TRUE(ui->messages().isEmpty());
}

}  // namespace
