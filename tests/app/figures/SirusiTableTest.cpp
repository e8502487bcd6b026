#include "app/figures/SirusiTable.h"

#include "app/data/Kaisai.h"

#include "platform/ui/ScriptedUserInterface.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using testsupport::readFile;
using testsupport::writeFile;

QByteArray key(int race, int umaban, int serial)
{
    return QStringLiteral("20261219060501%1,%2,20241%3")
        .arg(race, 2, 10, QLatin1Char('0'))
        .arg(umaban, 2, 10, QLatin1Char('0'))
        .arg(serial, 5, 10, QLatin1Char('0'))
        .toLatin1();
}

TEST(SirusiTable, MarksSetAreThereAfterARestart)
{
    ui::ScopedScriptedUi ui;
    QTemporaryDir dir;
    const QString path = dir.filePath(CSirusiTable::FileName());
    {
        CSirusiTable table;
        ASSERT_TRUE(table.LoadSirusi(path));  // no file yet: no marks
        table.Set(key(11, 3, 1), Sirusi::Honmei);
        table.Set(key(11, 7, 2), Sirusi::Kesi);
        table.Set(key(12, 1, 3), Sirusi::Hosi);
        table.Set(key(12, 1, 3), Sirusi::None);  // cleared again
        ASSERT_TRUE(table.SaveSirusi());
    }
    EXPECT_EQ(readFile(path),
              QByteArray("2026121906050111,03,2024100001,\x81\x9d\r\n"
                         "2026121906050111,07,2024100002,\x81\x7e\r\n"));
    CSirusiTable restarted;
    ASSERT_TRUE(restarted.LoadSirusi(path));
    EXPECT_EQ(restarted.Get(key(11, 3, 1)), Sirusi::Honmei);
    EXPECT_EQ(restarted.Get(key(11, 7, 2)), Sirusi::Kesi);
    EXPECT_EQ(restarted.Get(key(12, 1, 3)), Sirusi::None);
    EXPECT_TRUE(ui->messages().isEmpty());
}

// Another tool's lines, damaged lines and marks we do not know are kept byte for byte.
TEST(SirusiTable, LinesThatAreNoMarkSurviveASave)
{
    ui::ScopedScriptedUi ui;
    QTemporaryDir dir;
    const QString path = dir.filePath(CSirusiTable::FileName());
    const QByteArray foreign[] = {
        "# \x88\xf3 notes of another tool",
        "2026121906050111,03,2024100001,\x81\x9f",  // ◆ is no mark of ours
        "2026121906050111,3,2024100001,\x81\x9d",  // a one-digit horse number
        "2026121906050111,03,2024100001,\x81\x9d\x81\x9d",  // two marks
        "2026121906050111,03,2024100001",
        "\xff\xfe broken bytes",
    };
    QByteArray file = "2026121906050111,05,2024100005,\x81\xa2\r\n";
    for (const QByteArray& line : foreign)
        file += line + "\r\n";
    ASSERT_TRUE(writeFile(path, file));

    CSirusiTable table;
    ASSERT_TRUE(table.LoadSirusi(path));
    EXPECT_EQ(table.entries().size(), 1);
    EXPECT_EQ(table.Get(key(11, 5, 5)), Sirusi::Renka);
    EXPECT_EQ(table.keptLines().size(), qsizetype(std::size(foreign)));
    table.Set(key(11, 6, 6), Sirusi::Taiko);
    ASSERT_TRUE(table.SaveSirusi());

    const QByteArray written = readFile(path);
    for (const QByteArray& line : foreign)
        EXPECT_TRUE(written.contains(line + "\r\n")) << line.toStdString();
    EXPECT_TRUE(written.startsWith("2026121906050111,05,2024100005,\x81\xa2\r\n"
                                   "2026121906050111,06,2024100006,\x81\x9b\r\n"));
}

// Two windows' processes, each marking runners and saving after every mark: none is lost.
TEST(SirusiTable, TwoProcessesSavingAtOnceLoseNone)
{
    ui::ScopedScriptedUi ui;
    QTemporaryDir dir;
    const QString path = dir.filePath(CSirusiTable::FileName());
    constexpr int kMarksEach = 40;
    pid_t children[2];
    for (int p = 0; p < 2; ++p) {
        children[p] = ::fork();
        ASSERT_GE(children[p], 0);
        if (children[p] == 0) {
            CSirusiTable table;
            bool ok = table.LoadSirusi(path);
            for (int k = 0; k < kMarksEach && ok; ++k) {
                table.Set(key(p + 1, k % 18 + 1, p * 1000 + k), kSirusiMarks[std::size_t(k % 6)]);
                ok = table.SaveSirusi();
            }
            ::_exit(ok ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    CSirusiTable table;
    ASSERT_TRUE(table.LoadSirusi(path));
    EXPECT_EQ(table.entries().size(), 2 * kMarksEach);
    for (int p = 0; p < 2; ++p) {
        for (int k = 0; k < kMarksEach; ++k)
            EXPECT_EQ(table.Get(key(p + 1, k % 18 + 1, p * 1000 + k)), kSirusiMarks[std::size_t(k % 6)]) << p << k;
    }
}

// A save applies only what this table changed: a mark cleared meanwhile by another stays cleared.
TEST(SirusiTable, ASaveAppliesOnlyItsOwnChanges)
{
    ui::ScopedScriptedUi ui;
    QTemporaryDir dir;
    const QString path = dir.filePath(CSirusiTable::FileName());
    ASSERT_TRUE(writeFile(path, "2026121906050111,01,2024100001,\x81\x9d\r\n"));
    CSirusiTable first;
    CSirusiTable second;
    ASSERT_TRUE(first.LoadSirusi(path));
    ASSERT_TRUE(second.LoadSirusi(path));
    second.Set(key(11, 1, 1), Sirusi::None);
    ASSERT_TRUE(second.SaveSirusi());
    first.Set(key(11, 2, 2), Sirusi::Tanana);
    ASSERT_TRUE(first.SaveSirusi());
    EXPECT_EQ(first.Get(key(11, 1, 1)), Sirusi::None);  // read in with the save
    EXPECT_EQ(readFile(path), QByteArray("2026121906050111,02,2024100002,\x81\xa3\r\n"));
}

TEST(SirusiTable, AFileThatCannotBeReadIsLeftAlone)
{
    ui::ScopedScriptedUi ui;
    QTemporaryDir dir;
    const QString path = dir.filePath(CSirusiTable::FileName());
    ASSERT_TRUE(QDir(dir.path()).mkdir(CSirusiTable::FileName()));  // a folder where the file should be
    CSirusiTable table;
    EXPECT_FALSE(table.LoadSirusi(path));
    table.Set(key(11, 1, 1), Sirusi::Honmei);
    EXPECT_FALSE(table.SaveSirusi());
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_EQ(ui->messages().size(), 2);
}

TEST(SirusiTable, KeysOfRunners)
{
    const CKaisai kaisai = CKaisai::FromRecord("20261219060501111");
    const struct {
        int race;
        const char* umaban;
        const char* ketto;
        const char* expected;
    } cases[] = {
        {11, " 3", "2024100001", "2026121906050111,03,2024100001"},
        {11, "03", "2024100001", "2026121906050111,03,2024100001"},
        {1, "18", "2024100001", "2026121906050101,18,2024100001"},
        {11, "  ", "2024100001", ""},  // no horse number
        {11, "03", "202410001", ""},  // nine digits
        {11, "03", "20241000x1", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CSirusiTable::Key(kaisai, c.race, QString::fromLatin1(c.umaban), QString::fromLatin1(c.ketto)),
                  QByteArray(c.expected))
            << c.umaban << ' ' << c.ketto;
}

}  // namespace
