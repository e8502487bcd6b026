/*
 * Runs pertn as a program on an installation of its own for each test and judges it by exit code,
 * standard output, standard error and the files it leaves. The report test feeds the report's
 * output file to publish, so the two commands are checked as a chain. The track index test carries
 * one table, bin/BabaSisu.csv, through listing, registering, registering again and overwriting, so
 * its steps depend on their order. The remaining tests cover repeated archive members, an
 * unreadable marks file, failing input and the help texts.
 */
#include "platform/sjis/Sjis.h"
#include "support/NodeFiles.h"
#include "support/PertnProcess.h"
#include "support/TestFiles.h"
#include "support/TestInstallation.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using testsupport::readFile;
using testsupport::runPertn;
using testsupport::writeFile;

namespace {

// PERTN_SOURCE_DIR must expand to a string literal, because it is joined to the path at compile
// time. Both samples are of 19 December 2026: this one holds the race card, the next one the
// results.
const QString kRaceCard = QStringLiteral(PERTN_SOURCE_DIR "/samples/Race/DEN20261219.lzh");
const QString kResults = QStringLiteral(PERTN_SOURCE_DIR "/samples/Seiseki/SEI20261219.lzh");

class BatchCommandsTest : public testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no command runs without a
    // valid installation.
    void SetUp() override { ASSERT_TRUE(inst.valid()); }

    testsupport::ProgramRun pertn(const QStringList& arguments) const { return inst.pertn(arguments); }
    QStringList tempFiles() const { return inst.tempFiles(); }

    testsupport::TestInstallation inst;
    // Initialised from inst, so it must stay declared after it: members are initialised in order
    // of declaration.
    const QString install = inst.dir();
};

TEST_F(BatchCommandsTest, ReportThenPublishTheDemoDay)
{
    const auto report = pertn({QStringLiteral("report"), kRaceCard});
    ASSERT_EQ(report.exitCode, 0) << report.err.toStdString();
    const QString path = install + "/Temp/20261219.txt";
    EXPECT_TRUE(report.out.endsWith(path + '\n')) << report.out.toStdString();
    EXPECT_EQ(tempFiles(), QStringList{QStringLiteral("20261219.txt")});  // the data files are gone

    const QString text = sjis::toUnicode(readFile(path));
    EXPECT_TRUE(text.startsWith(QStringLiteral("2026年12月19日(土)\r\n")));
    // These 36 match the three links back checked on the page below: one after each twelfth race,
    // 36 / 12 = 3.
    EXPECT_EQ(text.count(QStringLiteral("【買い目】")), 36);
    // Each CRLF contains one line feed, so equal counts mean that no line feed stands without its
    // carriage return.
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), text.count(QLatin1Char('\n')));

    // Publish reads the report file just written, so this half needs the first half to have
    // succeeded.
    const auto publish = pertn({QStringLiteral("publish"), path});
    ASSERT_EQ(publish.exitCode, 0) << publish.err.toStdString();
    // The output is compared whole: the page first, then the WA list, one path to a line and
    // nothing else.
    EXPECT_EQ(publish.out, install + "/Temp/20261219.html\n" + install + "/Temp/WA20261219.txt\n");
    const QString page = sjis::toUnicode(readFile(install + "/Temp/20261219.html"));
    EXPECT_TRUE(page.contains(QStringLiteral("<A HREF=\"http://m.example.jp/keiba/index.html\">戻る</A>")));
    EXPECT_EQ(page.count(QStringLiteral("戻る")), 3);  // after each twelfth race
    const QString list = sjis::toUnicode(readFile(install + "/Temp/WA20261219.txt"));
    EXPECT_EQ(list.count(QStringLiteral("[9999] ぺるたん")), 3);
}

TEST_F(BatchCommandsTest, BabaSisuListsAndRegisters)
{
    const auto listing = pertn({QStringLiteral("babasisu"), kResults});
    ASSERT_EQ(listing.exitCode, 0) << listing.err.toStdString();
    const QStringList lines = listing.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3 * (1 + 12 + 1));
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("# ")));
    EXPECT_EQ(lines[1].split(QLatin1Char('\t')).size(), 11);
    EXPECT_TRUE(lines[13].startsWith(QStringLiteral("平均\t")));
    EXPECT_EQ(readFile(install + "/bin/BabaSisu.csv"), QByteArray("END\r\n"));  // listing alone stores nothing
    EXPECT_TRUE(tempFiles().isEmpty());

    ASSERT_EQ(pertn({QStringLiteral("babasisu"), kResults, QStringLiteral("--register")}).exitCode, 0);
    const QByteArray registered = readFile(install + "/bin/BabaSisu.csv");
    // Four line ends are three rows, one for each listed block, and the END line.
    EXPECT_EQ(registered.count("\r\n"), 4);
    // Field 0 is the label 平均; fields 1 and 2 are the two values that must close a registered row,
    // exactly as they were listed.
    const QStringList averages = lines[13].split(QLatin1Char('\t'));
    EXPECT_TRUE(registered.contains(QStringLiteral(",%1,%2\r\n").arg(averages[1], averages[2]).toLatin1()));

    // Registered again: kept unless --overwrite answers the question with Yes.
    ASSERT_TRUE(writeFile(install + "/bin/BabaSisu.csv", QByteArray(registered).replace(",", ",1").replace(",1", ",")));
    QByteArray changed = registered;
    changed.replace("\r\nEND", "\r\nEND");
    // The first eight bytes are the key of the first row: six digits of the date and two of the
    // course, in the form 26121906.
    const QByteArray firstKey = registered.left(8);
    // The planted values 77,77 tell a kept row from one that was written again.
    ASSERT_TRUE(writeFile(install + "/bin/BabaSisu.csv", firstKey + ",77,77\r\nEND\r\n"));
    const auto kept = pertn({QStringLiteral("babasisu"), kResults, QStringLiteral("--register")});
    EXPECT_EQ(kept.exitCode, 0);
    // An index that is already registered is reported on standard error but is no failure: the
    // exit code stays 0.
    EXPECT_TRUE(kept.err.contains(QStringLiteral("馬場指数が既に登録されています。")));
    EXPECT_TRUE(readFile(install + "/bin/BabaSisu.csv").contains(firstKey + ",77,77\r\n"));
    ASSERT_EQ(pertn({QStringLiteral("babasisu"), kResults, QStringLiteral("--register"), QStringLiteral("--overwrite")})
                  .exitCode,
              0);
    // Starting from the one planted row, the result must equal the first registration byte for
    // byte, so row order and line ends count as well.
    EXPECT_EQ(readFile(install + "/bin/BabaSisu.csv"), registered);
}

// The day's archive twice over, one after the other: every name repeats, each is said, and the
// day is read from the later members.
TEST_F(BatchCommandsTest, ReportSaysWhichMembersRepeatAName)
{
    QByteArray twice = readFile(kRaceCard);
    ASSERT_TRUE(twice.endsWith('\0'));
    // An LHA archive ends with a zero byte where the next header would begin. Left in, it would
    // end the reading before the second copy.
    twice.chop(1);
    twice += readFile(kRaceCard);
    const QString archive = inst.scratch(QStringLiteral("twice.lzh"));
    ASSERT_TRUE(writeFile(archive, twice));
    const auto report = pertn({QStringLiteral("report"), archive});
    EXPECT_EQ(report.exitCode, 0) << report.err.toStdString();
    EXPECT_TRUE(report.err.contains(QStringLiteral("JRACDEN1.DAT replaces JRACDEN1.DAT: one name twice")))
        << report.err.toStdString();
}

// The marks are read only by the command that counts them: a marks file that cannot be read
// (here a folder of that name) is no concern of the report or the track indexes.
TEST_F(BatchCommandsTest, OnlyTheSeasonReadsTheMarks)
{
    ASSERT_TRUE(QDir().mkpath(inst.bin(QStringLiteral("Sirusi.csv"))));
    const QString unreadable = QStringLiteral("印ﾌｧｲﾙを読めませんでした。");
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("report"), kRaceCard}, QStringList{QStringLiteral("babasisu"), kResults}}) {
        SCOPED_TRACE(arguments.first().toStdString());
        const auto run = pertn(arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains(unreadable)) << run.err.toStdString();
    }
    // The counterpart of the loop above: it shows that the message does appear when the marks are
    // read, so its absence there means something.
    EXPECT_TRUE(pertn({QStringLiteral("season")}).err.contains(unreadable));
}

TEST_F(BatchCommandsTest, FailuresSayWhatAndExitNonZero)
{
    const auto missing = pertn({QStringLiteral("report"), inst.scratch(QStringLiteral("none.lzh"))});
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_FALSE(missing.err.isEmpty());

    const auto wrongKind = pertn({QStringLiteral("report"), kResults});  // no race card inside
    EXPECT_NE(wrongKind.exitCode, 0);
    EXPECT_TRUE(wrongKind.err.contains(QStringLiteral("JRACDEN1.DAT")) || !wrongKind.err.isEmpty());
    EXPECT_FALSE(QFile::exists(install + "/Temp/20261219.txt"));

    ASSERT_TRUE(writeFile(inst.scratch(QStringLiteral("broken.lzh")), QByteArray(300, '\x7f')));
    const auto broken = pertn({QStringLiteral("babasisu"), inst.scratch(QStringLiteral("broken.lzh"))});
    EXPECT_NE(broken.exitCode, 0);
    EXPECT_TRUE(broken.err.contains(QStringLiteral("解凍に失敗しました Code = ")));

    // From here on the installation lacks its standard time table, so this step has to follow
    // those that must fail for other reasons.
    QFile::remove(install + "/bin/KijyunTime.csv");
    const auto noTable = pertn({QStringLiteral("report"), kRaceCard});
    EXPECT_NE(noTable.exitCode, 0);
    EXPECT_TRUE(noTable.err.contains(QStringLiteral("基準ﾀｲﾑﾌｧｲﾙのｵｰﾌﾟﾝに失敗しました。")));

    // A report that is a FIFO nobody writes is refused at once, never waited on.
    const QString fifo = inst.scratch(QStringLiteral("report.fifo"));
    // makeNode returns the reason for a failure, and an empty string once the node exists.
    ASSERT_EQ(testsupport::makeNode(testsupport::Node::Fifo, fifo), QString());
    const auto fromFifo = pertn({QStringLiteral("publish"), fifo});
    EXPECT_NE(fromFifo.exitCode, 0);
    EXPECT_TRUE(fromFifo.err.contains(QStringLiteral("cannot read ") + fifo)) << fromFifo.err.toStdString();

    // Exit code 2 marks wrong usage: publish without a file, and --overwrite without the
    // --register it belongs to.
    EXPECT_EQ(pertn({QStringLiteral("publish")}).exitCode, 2);
    EXPECT_EQ(pertn({QStringLiteral("babasisu"), kResults, QStringLiteral("--overwrite")}).exitCode, 2);
}

// These options are run through runPertn directly, with no installation set up for them.
TEST(BatchHelp, HelpAndVersion)
{
    const auto help = runPertn({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    // The space after the name requires the whole command word, followed by something, in the help
    // text.
    for (const char* command : {"extract", "report", "publish", "babasisu"})
        EXPECT_TRUE(help.out.contains(QStringLiteral("pertn %1 ").arg(QLatin1String(command)))) << command;
    const auto version = runPertn({QStringLiteral("--version")});
    EXPECT_EQ(version.out, QStringLiteral("pertn 2.27\n"));
}

}  // namespace
