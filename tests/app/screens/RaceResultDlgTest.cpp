/*
 * Builds race results in memory with SeisekiBuilder, loads them through CSeisekiFile and checks
 * what CRaceResultDlg makes of the race: row order, cell texts, column shares, title lines and the
 * way to the payouts. A wrong text can therefore come from the loading as well as from the window.
 * The dialog is filled by its constructor, so texts are read without showing it, while the width
 * check has to show it first. The cell formats are also called directly with digit strings, which
 * pins zeros and blanks without a race around them.
 */
#include "app/screens/RaceResultDlg.h"

#include "app/data/SeisekiFile.h"
#include "app/screens/ControlId.h"
#include "app/screens/HaraiDlg.h"
#include "app/screens/ReportListCtrl.h"
#include "platform/ui/ScriptedUserInterface.h"
#include "support/ModalDialog.h"
#include "tools/datagen/SeisekiBuilder.h"

#include <QBuffer>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using datagen::SeisekiBuilder;

namespace {

// Returns the first race of the first meeting, so the builder must hold at least one of each. The
// race is returned by value because the file it was read from ends with this function.
CRace raceOf(const SeisekiBuilder& builder)
{
    // QBuffer works on the array it is pointed to and takes no copy, so the bytes need a variable
    // that outlives the buffer.
    QByteArray bytes = builder.bytes();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CSeisekiFile file;
    EXPECT_TRUE(file.LoadSeiseki(buffer));
    return file.getKaisai(0).getRace(0);
}

// The bracket follows from the horse number, two horses to a bracket: 9 gives (9 + 1) / 2 = 5 and
// 16 gives 8. Of the two agari values the list shows the second, so 345 appears as 34.5.
QJsonObject runner(int umaban, int tyakujun, int time, const char* tyakusa = "1  ", int ninki = 3)
{
    return {{"umaban", umaban},   {"waku", (umaban + 1) / 2},      {"tyakujun", tyakujun}, {"time", time},
            {"tyakusa", tyakusa}, {"agari", QJsonArray{350, 345}}, {"ninki", ninki}};
}

// 16 runners: a dead heat for first, 3rd to 13th, one that pulled up, one scratched, one disqualified;
// the two slots after them unused.
CRace sixteenRunners()
{
    SeisekiBuilder builder;
    builder.kaisai({{"year", 2026}, {"monthDay", 1219}, {"jyoCode", 6}, {"kai", 5}, {"nichi", 7}, {"youbi", 6}})
        .race({{"raceNum", 11}, {"kyori", 1200}, {"track", 17}});
    builder.result({{"umaban", 5},
                    {"waku", 3},
                    {"bamei", "ハヤテ"},
                    {"tyakujun", 1},
                    {"time", 595},
                    {"tyakusa", "   "},
                    {"agari", QJsonArray{355, 341}},
                    {"ninki", 2}});
    builder.result(runner(9, 1, 595, "D  ", 1));
    // The three unplaced runners are scattered between the placed ones on purpose: only then does
    // the test show that the window moves them to the end.
    builder.result({{"umaban", 1},
                    {"waku", 1},
                    {"tyakujun", 0},
                    {"ijyo", 4},
                    {"time", 0},
                    {"agari", QJsonArray{0, 0}},
                    {"ninki", 10}});
    // Place 3 becomes horse 10 with time 1003 and ninki 4, place 8 becomes horse 15 with time
    // 1008. The times are digits, not a count of tenths: 1003 reads as 1.00.3.
    for (int place = 3; place <= 8; ++place)
        builder.result(runner(place + 7, place, 1000 + place, "1  ", place + 1));
    builder.result({{"umaban", 2},
                    {"waku", 1},
                    {"tyakujun", 0},
                    {"ijyo", 1},
                    {"time", 0},
                    {"agari", QJsonArray{0, 0}},
                    {"ninki", 0}});
    for (int place = 9; place <= 13; ++place)
        builder.result(runner(place - 6, place, 2012, "2  ", place + 1));
    builder.result({{"umaban", 16},
                    {"waku", 8},
                    {"tyakujun", 0},
                    {"ijyo", 5},
                    {"time", 0},
                    {"agari", QJsonArray{0, 0}},
                    {"ninki", 16}});
    return raceOf(builder);
}

QStringList column(const CReportListCtrl& list, int c)
{
    QStringList texts;
    for (int r = 0; r < list.getItemCount(); ++r)
        texts << list.getItemText(r, c);
    return texts;
}

// The id has to belong to a QLabel of the dialog, since the pointer found is used directly.
QString label(const QWidget& dialog, int id)
{
    return findControl<QLabel>(dialog, id)->text();
}

TEST(RaceResultDlg, RunnersInFinishingOrderWithTheUnplacedLast)
{
    // Stands before the dialog because the wait cursor is counted during construction. One showing
    // and a depth of 0 mean that it was put up once and taken down again before the constructor
    // returned.
    ui::ScopedScriptedUi ui;
    const CRace race = sixteenRunners();
    ASSERT_EQ(race.tosu(), 16);
    CRaceResultDlg dialog(race, CHaraiRecord(), QStringLiteral("5回 中山 7日 ,11R  ..."));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ﾚｰｽ結果"));
    EXPECT_EQ(ui->waitCursorShown(), 1);
    EXPECT_EQ(ui->waitCursorDepth(), 0);
    const CReportListCtrl& list = *dialog.runnerList();
    EXPECT_EQ(list.columnCount(), 8);
    EXPECT_EQ(list.headerItem()->text(7), QStringLiteral("タイム"));

    // The unplaced in file order: the runner count, then one less each.
    EXPECT_EQ(
        column(list, 0),
        (QStringList{" 1", " 1", " 3", " 4", " 5", " 6", " 7", " 8", " 9", "10", "11", "12", "13", "14", "15", "16"}));
    // The file holds the unplaced as horses 1, 2 and 16. They get the places 16, 15 and 14 in that
    // order, and so they appear reversed, as 16, 02, 01.
    EXPECT_EQ(
        column(list, 2),
        (QStringList{"05", "09", "10", "11", "12", "13", "14", "15", "03", "04", "05", "06", "07", "16", "02", "01"}));
    // A null bamei skips the name check, since runner() sets no name. The times trace back to the
    // builder: 595 gives 59.5, 1003 gives 1.00.3 and 2012 gives 2.01.2. In the tyakusa column ijyo
    // 5, 1 and 4 appear as the status words of rows 13, 14 and 15.
    const struct {
        int row;
        const char* waku;
        const char* bamei;
        const char* tyakusa;
        const char* agari;
        const char* ninki;
        const char* time;
    } rows[] = {
        {0, "3", "ハヤテ", "　", "34.1", " 2人", "59.5"},  // the winner has no margin
        {1, "5", nullptr, "同着", "34.5", " 1人", "59.5"},  {2, "5", nullptr, "1", "34.5", " 4人", "1.00.3"},
        {8, "2", nullptr, "2", "34.5", "10人", "2.01.2"},   {13, "8", nullptr, "失格", "    ", "16人", "    "},
        {14, "1", nullptr, "取消", "    ", "  ", "    "},  // scratched: status word and blanks
        {15, "1", nullptr, "中止", "    ", "10人", "    "},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(list.getItemText(r.row, 1), QString::fromUtf8(r.waku));
        if (r.bamei) {
            EXPECT_EQ(list.getItemText(r.row, 3).trimmed(), QString::fromUtf8(r.bamei));
        }
        EXPECT_EQ(list.getItemText(r.row, 4), QString::fromUtf8(r.tyakusa));
        EXPECT_EQ(list.getItemText(r.row, 5), QString::fromUtf8(r.agari));
        EXPECT_EQ(list.getItemText(r.row, 6), QString::fromUtf8(r.ninki));
        EXPECT_EQ(list.getItemText(r.row, 7), QString::fromUtf8(r.time));
    }

    // At the window's own size the columns keep their shares.
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The shares add up to 100. Integer division rounds each width down, so the expectation must
    // use the same order of operations: multiply first, then divide.
    const int percents[] = {7, 6, 7, 39, 11, 9, 9, 12};
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(list.columnWidth(c), list.viewport()->width() * percents[c] / 100) << c;
}

TEST(RaceResultDlg, CellFormats)
{
    // The last three of the six digits are shown, with a point before the tenths. When those are
    // 000 the cell is four blanks, even though the first three hold 355.
    EXPECT_EQ(CRaceResultDlg::agariText(QStringLiteral("355341")), QStringLiteral("34.1"));
    EXPECT_EQ(CRaceResultDlg::agariText(QStringLiteral("355000")), QStringLiteral("    "));
    EXPECT_EQ(CRaceResultDlg::ninkiText(QStringLiteral("00")), QStringLiteral("  "));
    EXPECT_EQ(CRaceResultDlg::ninkiText(QStringLiteral("12")), QStringLiteral("12人"));
    // One digit of minutes, two of seconds and one of tenths. A zero minute is dropped together
    // with its point, and a zero time becomes four blanks.
    EXPECT_EQ(CRaceResultDlg::timeText(QStringLiteral("1345")), QStringLiteral("1.34.5"));
    EXPECT_EQ(CRaceResultDlg::timeText(QStringLiteral("0595")), QStringLiteral("59.5"));
    EXPECT_EQ(CRaceResultDlg::timeText(QStringLiteral("0000")), QStringLiteral("    "));
}

TEST(RaceResultDlg, TheTitleSplitsAtItsFirstComma)
{
    // Only the first comma splits, and it is dropped: the one in 1,200m stays in the second line.
    // Blanks around the split are kept, and without a comma the second line is empty.
    const struct {
        const char* title;
        const char* line1;
        const char* line2;
    } cases[] = {
        {"5回 中山 7日 ,11R  ﾀﾞｰﾄ  1,200m  ", "5回 中山 7日 ", "11R  ﾀﾞｰﾄ  1,200m  "},
        {"no comma", "no comma", ""},
        {",", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        CRaceResultDlg dialog(CRace(), CHaraiRecord(), QString::fromUtf8(c.title));
        EXPECT_EQ(label(dialog, CRaceResultDlg::IdTitle1), QString::fromUtf8(c.line1));
        EXPECT_EQ(label(dialog, CRaceResultDlg::IdTitle2), QString::fromUtf8(c.line2));
        EXPECT_EQ(dialog.runnerList()->getItemCount(), 0);
    }
}

TEST(RaceResultDlg, ThePayoutButtonOpensThePayoutsWithTheTitleLines)
{
    CRaceResultDlg dialog(sixteenRunners(), CHaraiRecord(), QStringLiteral("first,second"));
    QStringList titles;
    // Set up before the click, because the payout window is modal and click() returns only after
    // it closes. The handler has to close it, or the test would hang there.
    const auto watch = testing_support::whenModalShown<CHaraiDlg>([&titles](CHaraiDlg* payouts) {
        titles << label(*payouts, CHaraiDlg::IdTitle1) << label(*payouts, CHaraiDlg::IdTitle2);
        findControl<QPushButton>(*payouts, CHaraiDlg::IdClose)->click();
    });
    auto* button = findControl<QPushButton>(dialog, CRaceResultDlg::IdHarai);
    EXPECT_EQ(button->text(), QStringLiteral("払い戻し(&h)"));
    button->click();
    EXPECT_EQ(titles, (QStringList{"first", "second"}));
}

}  // namespace
