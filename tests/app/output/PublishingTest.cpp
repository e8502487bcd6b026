/*
 * Feeds a handmade day report to the two makers that read it back, the mobile page and the picks
 * list, and compares their whole output. report() writes its text with plain line feeds and turns
 * them into CR LF at the end; lines() does the reverse for the results, after checking that no
 * bare line feed is left. Further tests pass broken reports and impossible dates, for which no
 * file may be written.
 */
#include "app/output/KaimeData.h"
#include "app/output/MobilePage.h"

#include "platform/sjis/Sjis.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kRule = QStringLiteral(
    "+--+--+------------------+----+------+-------+-------+-------+-------+-------+------+----+\n");

// The figure cells are fixed, as the expected outputs take only the number, the name and the grade
// from a row. name18 must fill exactly 18 bytes in CP932, and hyoka brings its own closing bar.
QString row(int umaban, const QString& name18, const QString& hyoka)
{
    return QStringLiteral("| 1|%1|").arg(umaban, 2) + name18
        + QStringLiteral("|55.0|騎手　|  80  |  81  |  82  |  83  |  84  |   88 |") + hyoka + QLatin1Char('\n') + kRule;
}

// A report as the day report writes it: two courses, a race with picks on two lines, a pass,
// a race whose picks end in the trailing break, and a twelfth race.
QByteArray report()
{
    QString text = QStringLiteral("2004年 6月 5日(土)\n");
    text += QStringLiteral("東京 1Ｒ ｻﾗ系3歳未勝利  芝 1600m  馬齢 発走：10時05分 [ 3 1]\n") + kRule;
    text += row(3, QStringLiteral("ディーノ＆パッサ　"), QStringLiteral(" Ａ |"));
    text += row(7, QStringLiteral("<b>ビワ</b>   　　"), QStringLiteral(" Ｂ |"));
    // Runners graded ？ or left blank get no line on the mobile page, though 12 and 1 still appear
    // in the picks.
    text += row(12, QStringLiteral("ﾃｽﾄ　　　　　　　 "), QStringLiteral(" ？ |"));
    text += row(1, QStringLiteral("ｱｲｳ               "), QStringLiteral("    |"));
    text += QStringLiteral("【買い目】 3 -  7 ,  3 - 12 ,  1 -  3 ,  1 -  7\n           7 - 12 ,  1 - 12\n\n");
    text += QStringLiteral("東京 2Ｒ ｻﾗ系障害3歳以上未勝利  芝 3000m  馬齢 発走：10時35分 [ 3 1]\n") + kRule;
    text += row(1, QStringLiteral("ショウガイ　　　　"), QStringLiteral(" Ａ |"));
    text += QStringLiteral("【買い目】見送り\n\n");
    text += QStringLiteral("中山 12Ｒ ｻﾗ系3歳以上500万下 ﾀﾞｰﾄ1200m  定量 発走：16時10分 [ 210]\n") + kRule;
    text += row(5, QStringLiteral("コスモ　　　　　　"), QStringLiteral(" Ｃ |"));
    // The line of two blanks is the trailing break after the picks; the mobile page turns it into
    // one more <BR> than race 1 has.
    text += QStringLiteral("【買い目】 5 -  6 ,  5 -  8\n  \n\n");
    // Converted once for the whole text, so the pieces above must not contain CR LF themselves.
    return sjis::fromUnicode(text).replace("\n", "\r\n");
}

QString lines(const QByteArray& bytes)
{
    // A copy, because replace() works in place and the unchanged bytes are needed below.
    QByteArray b = bytes;
    EXPECT_FALSE(b.replace("\r\n", "").contains('\n')) << "every line end is CR LF";
    return sjis::toUnicode(QByteArray(bytes).replace("\r\n", "\n"));
}

TEST(MobilePage, RaceBlocksPassesAndEscapedNames)
{
    QString fileName;
    const QString page = lines(CMobilePage(QStringLiteral("http://m.example.jp/k")).make(report(), &fileName));
    EXPECT_EQ(fileName, QStringLiteral("20040605.html"));
    // Names come out half-width, without their padding and with HTML escaped: ＆ first becomes &
    // and then &amp;. Grades Ａ, Ｂ and Ｃ become ◎, ○ and ▲. Only the first race carries the TOP
    // anchor, and each link back names the page of the race's own course.
    const QString expected = QStringLiteral(
        "<HTML><HEAD><TITLE>ぺるたん予想</TITLE></HEAD><BODY>\n"
        "<DIV align=\"center\">ぺるたん予想</DIV>\n"
        "<DIV align=\"center\"><2004年06月05日></DIV>\n"
        "<HR>\n"
        "<A NAME=\"TOP\"><DIV ALIGN=CENTER>東京  1R</DIV>\n"
        "◎: 3 <FONT SIZE=1>ﾃﾞｨｰﾉ&amp;ﾊﾟｯｻ</FONT><BR>\n"
        "○: 7 <FONT SIZE=1>&lt;b&gt;ﾋﾞﾜ&lt;/b&gt;</FONT><BR>\n"
        "<BR>\n"
        "3-7,3-12,1-3,1-7<BR>\n"
        "7-12,1-12<BR>\n"
        "<BR>\n<A HREF=\"http://m.example.jp/k/tyo.html#TOP\">先頭へ</A>\n<BR>\n<HR>\n"
        "<DIV ALIGN=CENTER>東京  2R</DIV>\n"
        "見送り<BR>\n<BR>\n"
        "<A HREF=\"http://m.example.jp/k/tyo.html#TOP\">先頭へ</A>\n<BR>\n<HR>\n"
        "<DIV ALIGN=CENTER>中山  12R</DIV>\n"
        "▲: 5 <FONT SIZE=1>ｺｽﾓ</FONT><BR>\n"
        "<BR>\n"
        "5-6,5-8<BR>\n"
        "<BR>\n"
        "<BR>\n<A HREF=\"http://m.example.jp/k/naka.html#TOP\">先頭へ</A>\n<BR>\n<HR>\n"
        "<BR>\n<A HREF=\"http://m.example.jp/k/index.html\">戻る</A>\n<BR>\n<HR>\n"
        "</BODY>\n</HTML>\n");
    EXPECT_EQ(page, expected);
}

TEST(KaimeData, HeadingPerCourseAndOneLinePerRaceWithPicks)
{
    QString fileName;
    const QString list = lines(CKaimeData().make(report(), &fileName));
    EXPECT_EQ(fileName, QStringLiteral("WA20040605.txt"));
    const QString rule = QString(76, QLatin1Char('-')) + QLatin1Char('\n');
    // The pass in race 2 leaves no line. A race line has six places of six columns each, so the
    // two picks of race 12 are followed by 4 * 6 blanks. The brackets [ 210] of the report are
    // read as kai 2 and nichi 10.
    const QString expected = rule + QStringLiteral("東京 2004年  3回  1日目 06月 05日(土) [9999] ぺるたん\n") + rule
        + QStringLiteral(" 1R      3- 7  3-12  1- 3  1- 7  7-12  1-12  |\n") + rule
        + QStringLiteral("中山 2004年  2回 10日目 06月 05日(土) [9999] ぺるたん\n") + rule
        + QStringLiteral("12R      5- 6  5- 8 ") + QString(4 * 6, QLatin1Char(' ')) + QStringLiteral(" |\n");
    EXPECT_EQ(list, expected);
}

// Passes if every call returns; the results are not looked at.
TEST(Publishing, BrokenReportsNeverCrash)
{
    // Input that stops early: nothing at all, a year alone, a two-byte character cut after its
    // first byte, a course line without a race. The last one needs its length given, as it
    // contains a zero byte.
    const QByteArray broken[] = {
        QByteArray(),
        QByteArray("2"),
        QByteArray("2004\x81"),
        QByteArray("2004\x94\x4e 6\x8c\x8e 5\x93\xfa(\x93\x79)\r\n\x93\x8c\r\n| \r\n\x81\x79\r\n  \r\n"),
        QByteArray("\xff\xfe\x00\x81\x40\n| 1|\x82\n\x81\x79\x81\n  ,,,,\n", 22),
    };
    for (const QByteArray& b : broken) {
        CMobilePage(QStringLiteral("http://x")).make(b);
        CKaimeData().make(b);
    }
    EXPECT_TRUE(CMobilePage(QStringLiteral("http://x")).make(QByteArray("no date line\r\n")).isEmpty());
}

TEST(Publishing, ADateLineThatIsNoDateNamesNoFile)
{
    QTemporaryDir dir;
    const QString temp = dir.filePath(QStringLiteral("Temp/"));
    ASSERT_TRUE(QDir().mkpath(temp));
    const QByteArray good = report();
    // The first would put dots and slashes into the file name; the others have a month 13 and a 31
    // June.
    for (const char* date : {"2../年/.月zz日", "2004年13月 5日", "2004年 6月31日"}) {
        // Only the date is exchanged: the first bracket stands right behind it, so the weekday and
        // all races stay as they were.
        QByteArray crafted = sjis::fromUnicode(QString::fromUtf8(date)) + good.mid(good.indexOf("("));
        const OutputResult page = CMobilePage(QStringLiteral("http://x")).write(temp, crafted);
        const OutputResult list = CKaimeData().write(temp, crafted);
        EXPECT_FALSE(page.ok()) << date;
        EXPECT_FALSE(list.ok()) << date;
        EXPECT_TRUE(page.failure.startsWith(QStringLiteral("日付が正しくないため"))) << page.failure.toStdString();
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("Temp")});
    EXPECT_TRUE(QDir(temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());

    // The same folder and races with the proper date are written, so the refusals above came from
    // the date alone.
    const OutputResult page = CMobilePage(QStringLiteral("http://x")).write(temp, good);
    ASSERT_TRUE(page.ok()) << page.failure.toStdString();
    EXPECT_EQ(page.path, temp + QStringLiteral("20040605.html"));
}

}  // namespace
