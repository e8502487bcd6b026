/*
 * Tests the horse information dialog and its figure chart, mostly against two made-up horses whose
 * records are built in memory and read back by the real loader. The header and age tests compare
 * labels by control id under a fixed clock. The past-run tests follow a comma-separated figure
 * string into the dialog, where its values are split, matched to the runs and listed by date. The
 * chart tests take the same kind of string on to the drawn image and check the engine's input text
 * directly.
 */
#include "app/screens/UmaInfoDlg.h"

#include "app/data/HorseFile.h"
#include "app/render/GraphView.h"
#include "app/screens/ControlId.h"
#include "app/screens/FigureChart.h"
#include "app/screens/ReportListCtrl.h"
#include "platform/clock/Clock.h"
#include "platform/sjis/Sjis.h"
#include "tools/datagen/HorseBuilder.h"

#include <QBuffer>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using datagen::HorseBuilder;

namespace {

// Numbers go in as the record stores them: a time of 1345 is shown as 1.34.5 and an agari of 345
// as 34.5. Distance, track and baba are fixed, so the distance cell reads the same for every run.
QJsonObject run(int year, int monthDay, int jyoCode, const char* hondaiShort, const char* grade, int jyoken, int agari,
                int time, int tyakujun, int ninki)
{
    return {{"year", year},
            {"monthDay", monthDay},
            {"jyoCode", jyoCode},
            {"kai", 1},
            {"nichi", 1},
            {"raceNum", 11},
            {"hondaiShort", hondaiShort},
            {"grade", grade},
            {"jyoken", jyoken},
            {"kyori", 1600},
            {"track", 11},
            {"baba", 1},
            {"kinryo", 570},
            {"agari", agari},
            {"time", time},
            {"tyakujun", tyakujun},
            {"ninki", ninki}};
}

// Each kako() belongs to the horse() before it: three runs for 2001104321, newest first, and three
// for 2001104322. The tests index the runs in this order, so adding or moving one shifts their
// expectations.
CHorseFile horses()
{
    HorseBuilder builder;
    builder
        .horse({{"ketto", "2001104321"},
                {"bamei", "テストホース"},
                {"birthDate", 20010305},
                {"hinsyu", 1},
                {"seibetu", 1},
                {"keiro", 3},
                {"umaKigo", 3},
                {"titi", "父馬"},
                {"haha", "母馬"},
                {"hahaTiti", "母父馬"},
                {"hahaHaha", "母母馬"},
                {"sanchi", "浦河"},
                {"seisansya", "北斗ファーム"},
                {"banusi", "山田商事"},
                {"syozoku", 1},
                {"syozokuName", "大井"},
                {"honsyokin", 1500},
                {"fukasyokin", 0},
                {"syutokusyokin", 12345}})
        .kako(run(2004, 612, 5, "安田記", "A", 999, 345, 1345, 1, 3))  // past run 0
        .kako(run(2004, 320, 99, "弥生杯", "", 16, 0, 2012, 12, 0))  // past run 1, a course the table does not know
        .kako(run(2003, 1227, 6, "冬特別", "", 10, 412, 1359, 5, 10))  // past run 2
        .horse({{"ketto", "2001104322"}, {"birthDate", 20011231}})
        .kako(run(2004, 101, 8, "", "B", 5, 350, 1350, 2, 1))
        .kako(run(2004, 102, 8, "ＪＣ　", "", 999, 350, 1350, 2, 1))
        .kako(run(2004, 103, 8, "春Ｓ", "", 999, 350, 1350, 2, 1));
    // QBuffer reads from this array without owning it, so it must be a named variable that
    // outlives the load.
    QByteArray bytes = builder.bytes();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CHorseFile file;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has to
    // return a file.
    EXPECT_TRUE(file.LoadHorses(buffer));
    return file;
}

// A missing control gives a text naming its id, so the comparison fails with a useful message
// instead of dereferencing null.
QString text(const CUmaInfoDlg& dialog, int id)
{
    const auto* label = findControl<QLabel>(dialog, id);
    return label ? label->text() : QStringLiteral("<no control %1>").arg(id);
}

// Collects the cells of one row, so that a whole row is compared at once and a failure prints
// every column.
QStringList row(const CReportListCtrl& list, int r)
{
    QStringList cells;
    for (int c = 0; c < list.columnCount(); ++c)
        cells << list.getItemText(r, c);
    return cells;
}

}  // namespace

TEST(UmaInfoDlg, HeaderOfTheHorse)
{
    const CHorseFile file = horses();
    const CHorse& horse = *file.FindHorse(QStringLiteral("2001104321"));
    // The age depends on today's year, so the clock is pinned before the dialog is built;
    // otherwise the expected 3 years would go stale.
    const Clock::FixedToday today(QDate(2004, 6, 20));
    CUmaInfoDlg dialog(horse, QString());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("馬情報"));
    EXPECT_EQ(QFontInfo(dialog.font()).family(), QStringLiteral("IPAPGothic"));
    const struct {
        int id;
        QString shown;
    } fields[] = {
        {CUmaInfoDlg::IdBamei, horse.bamei()},  // as stored, padding and all
        {CUmaInfoDlg::IdHinsyu, QStringLiteral(" サラ ")},  // breed 1
        {CUmaInfoDlg::IdAge, QStringLiteral("3歳")},  // 2004 - 2001
        {CUmaInfoDlg::IdSeibetu, QStringLiteral(" 牡馬 ")},  // sex 1
        {CUmaInfoDlg::IdKeiro, QStringLiteral(" 鹿毛 ")},  // coat 3
        {CUmaInfoDlg::IdBirthDate, QStringLiteral("2001年 3月 5日生まれ")},  // the reader blanks the leading zeros
        {CUmaInfoDlg::IdUmaKigo, QStringLiteral("○父")},  // horse mark 3
        {CUmaInfoDlg::IdSeisansya, horse.seisansya()},
        {CUmaInfoDlg::IdBanusi, horse.banusi()},
        {CUmaInfoDlg::IdSanchi, horse.sanchi()},
        {CUmaInfoDlg::IdSyozoku, QStringLiteral("地方")},  // affiliation 1
        {CUmaInfoDlg::IdSyozokuName, horse.syozokuName()},
        {CUmaInfoDlg::IdTiti, horse.titi()},
        {CUmaInfoDlg::IdHaha, horse.haha()},
        {CUmaInfoDlg::IdHahaTiti, horse.hahaTiti()},
        {CUmaInfoDlg::IdHahaHaha, horse.hahaHaha()},
        {CUmaInfoDlg::IdHonsyokin, QStringLiteral("150万円")},  // 1500 thousand yen
        {CUmaInfoDlg::IdFukasyokin, QStringLiteral("0円")},
        {CUmaInfoDlg::IdSyutokusyokin, QStringLiteral("1234万5千円")},
    };
    for (const auto& f : fields)
        EXPECT_EQ(text(dialog, f.id), f.shown) << f.id;
    // In the table above both sides of a name come from the same horse and would agree even if the
    // loader lost it. These two checks tie names to the text given to the builder; startsWith
    // leaves room for padding.
    EXPECT_TRUE(text(dialog, CUmaInfoDlg::IdSeisansya).startsWith(QStringLiteral("北斗ファーム")));
    EXPECT_TRUE(text(dialog, CUmaInfoDlg::IdTiti).startsWith(QStringLiteral("父馬")));

    // The captions are looked up by object name, so renaming one of these labels breaks this test.
    const struct {
        const char* name;
        const char* label;
    } labels[] = {{"seisansyaCaptionLabel", "生産者："},
                  {"banusiCaptionLabel", "馬主："},
                  {"sanchiCaptionLabel", "産地："},
                  {"titiCaptionLabel", "父："},
                  {"hahaCaptionLabel", "母："},
                  {"hahaTitiCaptionLabel", "母の父："},
                  {"hahaHahaCaptionLabel", "母の母："},
                  {"honsyokinCaptionLabel", "本賞金："},
                  {"fukasyokinCaptionLabel", "付加賞金："},
                  {"syutokusyokinCaptionLabel", "取得賞金："},
                  {"kakoLabel", "過去５走の成績"}};
    for (const auto& l : labels)
        EXPECT_EQ(dialog.findChild<QLabel*>(QString::fromLatin1(l.name))->text(), QString::fromUtf8(l.label));
}

TEST(UmaInfoDlg, TheAgeRisesOnNewYearsDay)
{
    const CHorseFile file = horses();
    const CHorse& horse = *file.FindHorse(QStringLiteral("2001104322"));  // born 31 December 2001
    // By birthday the horse would be 2 on the first date and 3 on the other two. The dialog counts
    // calendar years instead: 3, 3 and 4.
    for (const QDate date : {QDate(2004, 1, 1), QDate(2004, 12, 31), QDate(2005, 1, 1)}) {
        const Clock::FixedToday today(date);
        CUmaInfoDlg dialog(horse, QString());
        EXPECT_EQ(text(dialog, CUmaInfoDlg::IdAge), QString::number(date.year() - 2001) + QStringLiteral("歳"))
            << date.toString().toStdString();
    }
}

TEST(UmaInfoDlg, PastRunsSortedByDateBesideTheirFigures)
{
    const CHorseFile file = horses();
    const CHorse& horse = *file.FindHorse(QStringLiteral("2001104321"));
    // Past runs 4 to 0; the third value (past run 2) is empty.
    CUmaInfoDlg dialog(horse, QStringLiteral(" － , － ,,79 |休,85 ,"));
    // A value ends at its first blank, so "79 |休" becomes 79; one that is empty or starts with a
    // blank becomes a single blank. As the order runs from past run 4 to past run 0, 85 belongs to
    // the newest run and 79 to the one before it.
    EXPECT_EQ(dialog.figures(), (QStringList{" ", " ", " ", "79", "85"}));
    const CReportListCtrl& list = *dialog.kakoList();
    EXPECT_EQ(findControl<CReportListCtrl>(dialog, CUmaInfoDlg::IdKakoList), &list);
    EXPECT_EQ(list.objectName(), QStringLiteral("kakoList"));
    QStringList titles;
    for (int c = 0; c < list.columnCount(); ++c)
        titles << list.headerItem()->text(c);
    EXPECT_EQ(titles,
              (QStringList{"日時", "場", "レース名", "着", "距離・馬場・状態", "上り", "人気", "タイム", "指数"}));

    ASSERT_EQ(list.getItemCount(), 5);
    // A row without a run has one blank in each of the nine columns, the figure included. A run
    // that exists but lacks a figure shows a question mark instead, as row 2 does.
    const QStringList blank(9, QStringLiteral(" "));
    EXPECT_EQ(row(list, 0), blank);  // past runs 4 and 3 do not exist and sort first
    EXPECT_EQ(row(list, 1), blank);
    // Oldest first whatever the order of insertion.
    EXPECT_EQ(row(list, 2),
              (QStringList{"2003.12.27", "中山", "1000万下  冬特別", " 5", "1600m   芝   良 ", "41.2", "10人", "1.35.9",
                           " ?"}));
    // Past run 1 covers the fallbacks: the unknown course, an agari of 0 and a ninki of 0 come out
    // as dashes. Its time of 2012 reads 2.01.2, the first digit being the minutes.
    EXPECT_EQ(row(list, 3),
              (QStringList{"2004.03.20", " －", "1600万下  弥生杯", "12", "1600m   芝   良 ", " － ", " －", "2.01.2",
                           "79"}));
    // The last row is past run 0, the first one inserted. Grade A adds (GＩ), and the
    // three-character name is followed by dots, while the ungraded name of the same length in the
    // row above is not.
    EXPECT_EQ(row(list, 4),
              (QStringList{"2004.06.12", "東京", "ｵｰﾌﾟﾝ  安田記...  (GＩ)", " 1", "1600m   芝   良 ", "34.5", " 3人",
                           "1.34.5", "85"}));

    // A second dialog, shown this time, because the column widths follow the viewport, whose real
    // width is known after layout.
    CUmaInfoDlg shown(horse, QString());
    shown.resize(800, 420);
    shown.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
    const CReportListCtrl& widths = *shown.kakoList();
    // The shares add up to 100. Each width is rounded down on its own: a viewport 750 wide gives
    // 82 for 11 % and 187 for 25 %, so the columns together may fall a few pixels short.
    const int percents[] = {11, 7, 25, 5, 22, 7, 7, 9, 7};
    for (int c = 0; c < 9; ++c)
        EXPECT_EQ(widths.columnWidth(c), widths.viewport()->width() * percents[c] / 100) << c;
    QPushButton* close = findControl<QPushButton>(shown, CUmaInfoDlg::IdClose);
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(shown.isVisible());
    EXPECT_EQ(close->text(), QStringLiteral("閉じる"));
    EXPECT_EQ(close->objectName(), QStringLiteral("closeButton"));
}

TEST(UmaInfoDlg, RaceNamesCutShortAndGrades)
{
    const CHorseFile file = horses();
    const CHorse& horse = *file.FindHorse(QStringLiteral("2001104322"));
    // No short name: one blank, then the grade all the same.
    EXPECT_EQ(CUmaInfoDlg::kakoRow(horse.kakoRace(0), QStringLiteral("70")).at(2), QStringLiteral("   (GⅡ)"));
    EXPECT_EQ(CUmaInfoDlg::kakoRow(horse.kakoRace(1), QString()).at(2), QStringLiteral("ｵｰﾌﾟﾝ  ＪＣ　"));
    // Nine characters: five for ｵｰﾌﾟﾝ, two blanks and 春Ｓ. What follows is left open here, so
    // padding does not matter; the next check then searches the whole cell for dots.
    EXPECT_EQ(CUmaInfoDlg::kakoRow(horse.kakoRace(2), QString()).at(2).left(9), QStringLiteral("ｵｰﾌﾟﾝ  春Ｓ"));
    EXPECT_FALSE(CUmaInfoDlg::kakoRow(horse.kakoRace(2), QString()).at(2).contains(QStringLiteral("...")));
    EXPECT_EQ(CUmaInfoDlg::kakoRow(horse.kakoRace(0), QStringLiteral("70")).at(8), QStringLiteral("70"));

    // A comma closes each value, so five commas are five empty values, turned into blanks. In the
    // last case the string ends after two values, and the other three entries stay empty strings
    // rather than blanks. "72D|休" holds no blank and therefore stays whole.
    const struct {
        const char* figures;
        QStringList split;
    } cases[] = {
        {"85 ,72D|休,障害,取消,90D,", {"85", "72D|休", "障害", "取消", "90D"}},
        {",,,,,", {" ", " ", " ", " ", " "}},
        {"85 ,72 ,", {"85", "72", "", "", ""}},  // fewer values: the rest is empty
    };
    for (const auto& c : cases)
        EXPECT_EQ(CUmaInfoDlg::splitFigures(QString::fromUtf8(c.figures)), c.split) << c.figures;
}

// The five figures as the engine's line chart under the past runs: the figure line in its blue
// and the 100 band in its red; no chart for a horse with one figure.
TEST(UmaInfoDlg, FiguresAsALineChartWithTheBands)
{
    const CHorseFile file = horses();
    const CHorse& horse = *file.FindHorse(QStringLiteral("2001104321"));
    CUmaInfoDlg dialog(horse, QStringLiteral("86 ,72D, － ,90 |休,104 ,"));
    dialog.showFigureChart(QStringLiteral(PERTN_STAGE_DIR "/bin"));
    GraphView* chart = dialog.figureChartView();
    ASSERT_NE(chart, nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Checked before the pixels are counted, so a drawing that failed reports its own text rather
    // than a count of zero.
    ASSERT_TRUE(chart->failure().isEmpty()) << chart->failure().toStdString();
    const QImage image = chart->image();
    int blue = 0;
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Colours must match exactly, so pixels blended at a line's edge are not counted. The
            // limit of 50 asks for a visible line, not for a certain length.
            const QColor c = image.pixelColor(x, y);
            blue += c == QColor(0x30, 0x70, 0xB0);
            red += c == QColor(0xC0, 0x00, 0x00);
        }
    }
    EXPECT_GT(blue, 50);
    EXPECT_GT(red, 50);
    EXPECT_GT(chart->y(), dialog.kakoList()->y());

    CUmaInfoDlg single(horse, QStringLiteral(" － , － , － , － ,85 ,"));
    single.showFigureChart(QStringLiteral(PERTN_STAGE_DIR "/bin"));
    EXPECT_EQ(single.figureChartView(), nullptr);
}

TEST(UmaInfoDlg, FiguresOfCells)
{
    // The figure is the number at the start of the cell, sign included, and what follows it is
    // dropped: 72D gives 72. A cell that starts with no number gives nullopt, which stays distinct
    // from a figure of 0.
    const struct {
        const char* cell;
        std::optional<int> figure;
    } cases[] = {{"86 ", 86},
                 {"72D", 72},
                 {"90 |休", 90},
                 {"-5 ", -5},
                 {" － ", std::nullopt},
                 {"障害", std::nullopt},
                 {"取消", std::nullopt},
                 {" ", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(figureOfCell(QString::fromUtf8(c.cell)), c.figure) << c.cell;
    // Only runs with a figure are points: five cells with two figures make a chart of two.
    const std::optional<EngineGraph> graph = figureChart({"a", "b", "c", "d", "e"}, {" ", "80 ", "障害", " ", "95D"});
    // Ends the test here if there is no graph, as the checks below dereference it.
    ASSERT_TRUE(graph.has_value());
    // A category is written as its name and a 0, here for b and e, the two cells with figures.
    EXPECT_EQ(graph->categories, QByteArray("b,0,e,0"));
    // Four numbers per point: its own figure, then 80, 90 and 100, which are the same at both
    // points and so draw as level lines.
    EXPECT_EQ(graph->values, QByteArray("80,80,90,100,95,80,90,100"));
    // The caption at the end is CP932, so the expected bytes go through the same conversion
    // instead of being a UTF-8 literal.
    EXPECT_EQ(graph->axis, QByteArray("70,110,10,0,") + sjis::fromUnicode(QStringLiteral("指数")));
}
