/*
 * Drives the runner list of the speed index window with real key presses and title clicks, on a
 * sample day unpacked from its archive. The fixture loads the figure tables, unpacks the archive
 * into a temporary folder, reads the race card and the horses from there, then opens the window
 * and selects a race in its tree, which fills the list. From there Ctrl+C is followed to the
 * clipboard, Enter to the horse window and a title click to the new row order. Expected values
 * come from the window's own labels and cells, so the tests do not depend on the sample's figures.
 * The sort helpers are checked on plain texts at the end.
 */
#include "app/screens/RunnerListKeys.h"
#include "app/screens/RunnerListSort.h"

#include "app/data/ExtractCommandLine.h"
#include "app/data/HorseFile.h"
#include "app/data/RaceCardFile.h"
#include "app/figures/BabaSisu.h"
#include "app/figures/KijyunTime.h"
#include "app/screens/ControlId.h"
#include "app/screens/ReportListCtrl.h"
#include "app/screens/SpeedSisuDlg.h"
#include "app/screens/UmaInfoDlg.h"
#include "platform/ui/ScriptedUserInterface.h"
#include "platform/unlha32/Unlha32.h"
#include "support/ModalDialog.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

// The demo day in the speed index window, its first race selected and the list focused.
class RunnerListKeysTest : public testing::Test {
protected:
    // The order is fixed: the two files exist only after the unpacking, and the dialog is built
    // from the loaded objects. A failed ASSERT here keeps the test body from running, so the tests
    // can use the dialog without checking it.
    void SetUp() override
    {
        const QString forms = QStringLiteral(PERTN_SOURCE_DIR "/forms/");
        ASSERT_TRUE(babaSisu.LoadBabaSisu(forms + QStringLiteral("BabaSisu.csv")));
        ASSERT_TRUE(kijyunTime.LoadKijyunTime(forms + QStringLiteral("KijyunTime.csv")));
        const QString temp = m_dir.path() + QLatin1Char('/');
        ASSERT_EQ(
            unlha32::extract(extractCommandLine(QStringLiteral(PERTN_SOURCE_DIR "/samples/Race/DEN20261219.lzh"), temp))
                .code,
            0);
        ASSERT_TRUE(raceCard.LoadRaceCard(temp + CRaceCardFile::fileName()));
        ASSERT_TRUE(horses.LoadHorses(temp + CHorseFile::fileName()));
        dialog = std::make_unique<CSpeedSisuDlg>(raceCard, horses, FigureTables{kijyunTime, babaSisu}, temp,
                                                 QStringLiteral("http://m.example.jp/k"));
        dialog->show();
        dialog->activateWindow();
        // Qt gives the keyboard focus only to a widget in the active window, so the setFocus()
        // below needs this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        // The tree has three levels, and the grandchild of the first entry is a race. Its parent
        // is a course, which one test selects to get a list without a race.
        dialog->tree()->setCurrentItem(dialog->tree()->topLevelItem(0)->child(0)->child(0));
        ASSERT_GT(dialog->list()->getItemCount(), 0);
        dialog->list()->setFocus();
    }

    QString label(int id) const { return findControl<QLabel>(*dialog, id)->text(); }

    QTemporaryDir m_dir;
    CKijyunTime kijyunTime;
    CBabaSisu babaSisu;
    CRaceCardFile raceCard;
    CHorseFile horses;
    ui::ScopedScriptedUi ui;
    // Declared last, so it is destroyed first, while the files, tables and temporary folder it was
    // built with still exist.
    std::unique_ptr<CSpeedSisuDlg> dialog;
};

TEST_F(RunnerListKeysTest, CtrlCCopiesTheHeaderTheRowsAndThePicks)
{
    // Cleared first, so that a text left by another test cannot pass for the copy.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(dialog->list(), Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));

    const CReportListCtrl& list = *dialog->list();
    const QStringList picks = label(CSpeedSisuDlg::IdKaime).split(QLatin1Char('\n'));
    // One header line, one line of titles, one per runner, the picks, and an empty piece after the
    // final line break. With 16 runners and 3 lines of picks that makes 2 + 16 + 3 + 1 = 22. It is
    // an ASSERT because the lines are indexed below.
    ASSERT_EQ(lines.size(), 2 + list.getItemCount() + picks.size() + 1);  // the text ends with a line break
    EXPECT_EQ(lines.front(), label(CSpeedSisuDlg::IdHeader));
    EXPECT_EQ(lines[1], QStringLiteral("枠\t馬\t馬名\t斤量\t騎手\t5走前\t4走前\t3走前\t2走前\t前走\t調整値\t評価\t印"));
    for (int row = 0; row < list.getItemCount(); ++row) {
        SCOPED_TRACE(row);
        const QStringList cells = lines[2 + row].split(QLatin1Char('\t'));
        ASSERT_EQ(cells.size(), list.columnCount());
        // Without the padding the list aligns by ("  3" is the frame 3).
        for (int column = 0; column < list.columnCount(); ++column)
            EXPECT_EQ(cells[column], list.getItemText(row, column).trimmed()) << column;
        EXPECT_EQ(cells[0].size(), 1);
    }
    EXPECT_EQ(lines.mid(2 + list.getItemCount(), picks.size()), picks);
}

TEST_F(RunnerListKeysTest, NothingIsCopiedWhileACourseIsSelected)
{
    dialog->tree()->setCurrentItem(dialog->tree()->topLevelItem(0)->child(0));
    // A known text is put there to show that the key leaves the clipboard alone, rather than
    // emptying it, when there is no race to copy.
    QGuiApplication::clipboard()->setText(QStringLiteral("earlier"));
    QTest::keyClick(dialog->list(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("earlier"));
    EXPECT_TRUE(RunnerListKeys::raceText(*dialog->list(), QString(), QString()).isEmpty());
}

TEST_F(RunnerListKeysTest, EnterOpensTheHorseInfoOfTheSelectedRunner)
{
    const CReportListCtrl& list = *dialog->list();
    // The last row is taken because the top row is what the list selects by itself on gaining the
    // focus.
    const int row = list.getItemCount() - 1;
    dialog->list()->selectRow(row);
    // Qt::Key_Return is the main key and Qt::Key_Enter the one on the keypad; both must work.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key);
        bool opened = false;
        // Set up anew for each key and before the press, since the horse window is modal.
        // Accepting it lets keyClick() return.
        const auto watch = testing_support::whenModalShown<CUmaInfoDlg>([&](CUmaInfoDlg* info) {
            opened = true;
            info->accept();
        });
        QTest::keyClick(dialog->list(), key);
        EXPECT_TRUE(opened);
        EXPECT_TRUE(dialog->isVisible());  // the default button was not pressed
        EXPECT_EQ(dialog->list()->getFirstSelected(), row);
    }
}

QStringList columnTexts(const CReportListCtrl& list, int column)
{
    QStringList texts;
    for (int row = 0; row < list.getItemCount(); ++row)
        texts << list.getItemText(row, column);
    return texts;
}

// Clicks the middle of the title, away from the section edges, where a press would start resizing
// the column. The click goes to the header's viewport, and sectionViewportPosition() allows for
// sideways scrolling.
void clickTitle(CReportListCtrl& list, int column)
{
    QHeaderView* header = list.header();
    QTest::mouseClick(
        header->viewport(), Qt::LeftButton, {},
        QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2));
}

// Numbers in the given direction, then words, then blanks.
bool inOrder(const QStringList& texts, bool descending)
{
    // Ranks are 0 for numbers, 1 for words and 2 for blanks, and they may never fall, whichever
    // the direction. Descending, "101", "85D", "取消", "－" passes with ranks 0, 0, 1, 2, while "－"
    // before "85D" fails. The order among words is not checked.
    int lastRank = 0;
    std::optional<double> last;
    for (const QString& text : texts) {
        const std::optional<double> number = RunnerListSort::numberOf(text);
        const int rank = RunnerListSort::isBlank(text) ? 2 : (number ? 0 : 1);
        if (rank < lastRank)
            return false;
        lastRank = rank;
        if (rank != 0)
            continue;
        // Strict comparisons, so equal numbers may follow each other in both directions.
        if (last && (descending ? *number > *last : *number < *last))
            return false;
        last = number;
    }
    return true;
}

TEST_F(RunnerListKeysTest, ATitleClickSortsTheRunnersAndTheHorseNumberRestoresTheCard)
{
    CReportListCtrl& list = *dialog->list();
    // Taken before the first click, as the order that the horse number title must bring back.
    const QStringList cardOrder = columnTexts(list, 1);
    const QString picks = label(CSpeedSisuDlg::IdKaime);
    const int selected = 2;
    list.selectRow(selected);
    // The item data identifies the horse wherever its row moves, while the row number changes with
    // each sort.
    const QString selectedHorse = list.getItemData(selected).toString();

    const struct {
        int column;
        const char* name;
    } columns[] = {{10, "調整値"}, {9, "前走"}, {5, "5走前"}, {3, "斤量"}};
    // The first click on a title sorts ascending and the second descending. Each column therefore
    // starts ascending, although the one before was left descending.
    for (const auto& c : columns) {
        SCOPED_TRACE(c.name);
        clickTitle(list, c.column);
        EXPECT_TRUE(inOrder(columnTexts(list, c.column), false))
            << columnTexts(list, c.column).join(u'|').toStdString();
        clickTitle(list, c.column);
        EXPECT_TRUE(inOrder(columnTexts(list, c.column), true)) << columnTexts(list, c.column).join(u'|').toStdString();
        // The same runners, the selection on the same one, the picks untouched.
        EXPECT_EQ(list.getItemData(list.getFirstSelected()).toString(), selectedHorse);
        // Both lists are sorted before comparing, which shows that no runner was lost or doubled,
        // whatever the present order.
        QStringList numbers = columnTexts(list, 1);
        std::sort(numbers.begin(), numbers.end());
        QStringList card = cardOrder;
        std::sort(card.begin(), card.end());
        EXPECT_EQ(numbers, card);
        EXPECT_EQ(label(CSpeedSisuDlg::IdKaime), picks);
    }
    clickTitle(list, 1);
    EXPECT_EQ(columnTexts(list, 1), cardOrder);
    clickTitle(list, 1);  // and stays so
    EXPECT_EQ(columnTexts(list, 1), cardOrder);
    EXPECT_EQ(list.getItemData(list.getFirstSelected()).toString(), selectedHorse);
}

TEST(RunnerListSortKeys, FiguresWithMarksAndBlanks)
{
    // A mark after the digits is ignored and a leading blank is skipped, so " 92" is 92 here,
    // whereas figureBandOf() finds no number in " 85". The wide dash, the wide question mark and
    // the empty text count as blank. A word such as 取消 is neither blank nor a number, which places
    // it between the two when sorting.
    const struct {
        const char* text;
        bool blank;
        std::optional<double> number;
    } cases[] = {{"85D", false, 85},         {" 92", false, 92},       {"101 |休", false, 101},
                 {"55.5", false, 55.5},      {"-3", false, -3},        {"－", true, std::nullopt},
                 {"？", true, std::nullopt}, {"", true, std::nullopt}, {"取消", false, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RunnerListSort::isBlank(QString::fromUtf8(c.text)), c.blank);
        EXPECT_EQ(RunnerListSort::numberOf(QString::fromUtf8(c.text)), c.number);
    }
}

}  // namespace
