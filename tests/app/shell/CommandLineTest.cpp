/*
 * Checks how the command line is sorted into commands, usage errors and the start of the windows.
 * The extract tests build a small archive in a temporary folder and run the program on it,
 * comparing exit code, printed names and unpacked bytes. The last test calls runCommandLine in the
 * test's own process for the case without arguments and runs the program for the words it must
 * refuse.
 */
#include "app/shell/CommandLine.h"

#include "platform/unlha32/ArchiverCodes.h"
#include "support/LhaArchives.h"
#include "support/PertnProcess.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testsupport::makeLhaArchive;
using testsupport::ProgramRun;
using testsupport::readFile;
using testsupport::runPertn;
using testsupport::writeFile;

namespace {

class ExtractCommandTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        source = m_dir.filePath(QStringLiteral("source"));
        ASSERT_TRUE(writeFile(source + "/JRACSEI1.DAT", QByteArray("200406120503011101").repeated(100)));
        ASSERT_TRUE(writeFile(source + "/出馬表.txt", "card"));
        // The space here, and the one in the target folder below, show that a path reaches the
        // command as one argument.
        archive = m_dir.filePath(QStringLiteral("results 0612.lzh"));
        ASSERT_TRUE(makeLhaArchive(archive, source, {QStringLiteral("JRACSEI1.DAT"), QStringLiteral("出馬表.txt")}));
    }

    QTemporaryDir m_dir;
    QString source;
    QString archive;
};

TEST_F(ExtractCommandTest, ExtractsAndPrintsEachFile)
{
    const QString to = m_dir.filePath(QStringLiteral("out dir"));
    // The target folder has to exist beforehand: extract answers a missing one with TargetMissing,
    // as the next test shows.
    ASSERT_TRUE(QDir().mkpath(to));
    const ProgramRun run = runPertn({QStringLiteral("extract"), archive, QStringLiteral("--to"), to});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The names are printed one to a line in the order they were packed, the Japanese one readable
    // as Unicode.
    EXPECT_EQ(run.out, QStringLiteral("JRACSEI1.DAT\n出馬表.txt\n"));
    EXPECT_EQ(readFile(to + "/JRACSEI1.DAT"), readFile(source + "/JRACSEI1.DAT"));
    EXPECT_EQ(readFile(to + "/出馬表.txt"), QByteArray("card"));
}

TEST_F(ExtractCommandTest, ExitsWithTheArchiversCode)
{
    const QString text = m_dir.filePath(QStringLiteral("text.lzh"));
    ASSERT_TRUE(writeFile(text, "plain text"));
    // The first two cases pass on the archiver's own codes. The last two, one without --to and one
    // without an archive, are usage errors and give 64, where the other commands give 2.
    const struct {
        QStringList arguments;
        int exitCode;
    } cases[] = {
        {{QStringLiteral("extract"), text, QStringLiteral("--to"), m_dir.path()}, unlha32::NotAnArchive},
        {{QStringLiteral("extract"), archive, QStringLiteral("--to"), m_dir.filePath(QStringLiteral("none"))},
         unlha32::TargetMissing},
        {{QStringLiteral("extract"), archive}, 64},  // usage
        {{QStringLiteral("extract"), QStringLiteral("--to"), m_dir.path()}, 64},
    };
    for (const auto& c : cases) {
        const ProgramRun run = runPertn(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_FALSE(run.err.isEmpty());
    }
}

TEST(CommandLine, OnlyNoArgumentAtAllStartsTheWindows)
{
    // Starts as true so that the call itself has to clear it. The list holds only the program
    // name, which counts as no argument; runPertn, in contrast, is given the arguments without
    // that name.
    bool handled = true;
    EXPECT_EQ(runCommandLine(QStringList{QStringLiteral("pertn")}, handled), 0);
    EXPECT_FALSE(handled);

    // A word that is no command, a bad option of one: the usage, and the windows never start.
    const struct {
        // Command names are matched with their case, so Print and Extract are refused. A leading
        // option is taken for a command word too, while a bad option after a known command brings
        // that command's usage.
        QStringList arguments;
        const char* says;
    } cases[] = {
        {{QStringLiteral("bogus")}, "bogus is no command"},
        {{QStringLiteral("Print"), QStringLiteral("x.lzh")}, "Print is no command"},
        {{QStringLiteral("Extract")}, "Extract is no command"},
        {{QStringLiteral("-style=fusion")}, "-style=fusion is no command"},
        {{QStringLiteral("report"), QStringLiteral("--bogus"), QStringLiteral("x.lzh")}, "usage: pertn report"},
        {{QStringLiteral("babasisu")}, "usage: pertn babasisu"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = runPertn(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.says))) << run.err.toStdString();
    }
}

}  // namespace
