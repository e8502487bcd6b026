/*
 * Checks the file that keeps the marks given to runners, and how several tables share it. A table
 * is loaded from a path, changed by key and saved back to the same path. The save takes in what
 * the file holds by then and applies this table's own changes, so two windows can work on one
 * file. Lines that are no valid mark are carried through unchanged.
 */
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

// Spells out the key apart from SirusiTable::key, so the tests do not lean on it: key(11, 3, 1) is
// 2026121906050111,03,2024100001. The zero padding is part of the format.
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
    const QString path = dir.filePath(SirusiTable::fileName());
    {
        // The inner scope destroys this table before the next one loads, so the marks can come
        // only from the file.
        SirusiTable table;
        ASSERT_TRUE(table.loadSirusi(path));  // no file yet: no marks
        table.set(key(11, 3, 1), Sirusi::Honmei);
        table.set(key(11, 7, 2), Sirusi::Kesi);
        table.set(key(12, 1, 3), Sirusi::Hosi);
        table.set(key(12, 1, 3), Sirusi::None);  // cleared again
        ASSERT_TRUE(table.saveSirusi());
    }
    // The mark that was set and cleared again leaves no line behind.
    EXPECT_EQ(readFile(path),
              QByteArray("2026121906050111,03,2024100001,\x81\x9d\r\n"
                         "2026121906050111,07,2024100002,\x81\x7e\r\n"));
    SirusiTable restarted;
    ASSERT_TRUE(restarted.loadSirusi(path));
    EXPECT_EQ(restarted.get(key(11, 3, 1)), Sirusi::Honmei);
    EXPECT_EQ(restarted.get(key(11, 7, 2)), Sirusi::Kesi);
    EXPECT_EQ(restarted.get(key(12, 1, 3)), Sirusi::None);
    EXPECT_TRUE(ui->messages().isEmpty());
}

// Another tool's lines, damaged lines and marks we do not know are kept byte for byte.
TEST(SirusiTable, LinesThatAreNoMarkSurviveASave)
{
    ui::ScopedScriptedUi ui;
    QTemporaryDir dir;
    const QString path = dir.filePath(SirusiTable::fileName());
    // Four of these come close to a valid line. Reading one as a mark, or tidying it, would lose
    // what another tool wrote.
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

    SirusiTable table;
    ASSERT_TRUE(table.loadSirusi(path));
    EXPECT_EQ(table.entries().size(), 1);
    EXPECT_EQ(table.get(key(11, 5, 5)), Sirusi::Renka);
    EXPECT_EQ(table.keptLines().size(), qsizetype(std::size(foreign)));
    table.set(key(11, 6, 6), Sirusi::Taiko);
    ASSERT_TRUE(table.saveSirusi());

    const QByteArray written = readFile(path);
    for (const QByteArray& line : foreign)
        EXPECT_TRUE(written.contains(line + "\r\n")) << line.toStdString();
    // Marks come first in key order, so the new 06 line stands behind 05 and ahead of the kept
    // lines.
    EXPECT_TRUE(written.startsWith("2026121906050111,05,2024100005,\x81\xa2\r\n"
                                   "2026121906050111,06,2024100006,\x81\x9b\r\n"));
}

// Two windows' processes, each marking runners and saving after every mark: none is lost.
TEST(SirusiTable, TwoProcessesSavingAtOnceLoseNone)
{
    ui::ScopedScriptedUi ui;
    QTemporaryDir dir;
    const QString path = dir.filePath(SirusiTable::fileName());
    constexpr int kMarksEach = 40;
    pid_t children[2];
    for (int p = 0; p < 2; ++p) {
        children[p] = ::fork();
        ASSERT_GE(children[p], 0);
        // The child reports by exit status, since a failed check in it would not reach the parent.
        // It ends with _exit so that it neither runs on into the test framework nor deletes the
        // temporary folder the parent still uses.
        if (children[p] == 0) {
            SirusiTable table;
            bool ok = table.loadSirusi(path);
            for (int k = 0; k < kMarksEach && ok; ++k) {
                // The process number is part of race and serial, so the two sets of keys never
                // overlap.
                table.set(key(p + 1, k % 18 + 1, p * 1000 + k), kSirusiMarks[std::size_t(k % 6)]);
                ok = table.saveSirusi();
            }
            ::_exit(ok ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    SirusiTable table;
    ASSERT_TRUE(table.loadSirusi(path));
    // 2 × 40 = 80. A save that wrote only its own table would drop what the other process had
    // added since.
    EXPECT_EQ(table.entries().size(), 2 * kMarksEach);
    for (int p = 0; p < 2; ++p) {
        for (int k = 0; k < kMarksEach; ++k)
            EXPECT_EQ(table.get(key(p + 1, k % 18 + 1, p * 1000 + k)), kSirusiMarks[std::size_t(k % 6)]) << p << k;
    }
}

// A save applies only what this table changed: a mark cleared meanwhile by another stays cleared.
TEST(SirusiTable, ASaveAppliesOnlyItsOwnChanges)
{
    ui::ScopedScriptedUi ui;
    QTemporaryDir dir;
    const QString path = dir.filePath(SirusiTable::fileName());
    ASSERT_TRUE(writeFile(path, "2026121906050111,01,2024100001,\x81\x9d\r\n"));
    // Both tables start with runner 1 marked. The first still holds that mark after the second has
    // cleared it, so writing its whole table would bring the mark back.
    SirusiTable first;
    SirusiTable second;
    ASSERT_TRUE(first.loadSirusi(path));
    ASSERT_TRUE(second.loadSirusi(path));
    second.set(key(11, 1, 1), Sirusi::None);
    ASSERT_TRUE(second.saveSirusi());
    first.set(key(11, 2, 2), Sirusi::Tanana);
    ASSERT_TRUE(first.saveSirusi());
    EXPECT_EQ(first.get(key(11, 1, 1)), Sirusi::None);  // read in with the save
    EXPECT_EQ(readFile(path), QByteArray("2026121906050111,02,2024100002,\x81\xa3\r\n"));
}

TEST(SirusiTable, AFileThatCannotBeReadIsLeftAlone)
{
    ui::ScopedScriptedUi ui;
    QTemporaryDir dir;
    const QString path = dir.filePath(SirusiTable::fileName());
    ASSERT_TRUE(QDir(dir.path()).mkdir(SirusiTable::fileName()));  // a folder where the file should be
    SirusiTable table;
    EXPECT_FALSE(table.loadSirusi(path));
    table.set(key(11, 1, 1), Sirusi::Honmei);
    // The save must refuse even with a change waiting. The failed load and the failed save make
    // the two messages.
    EXPECT_FALSE(table.saveSirusi());
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_EQ(ui->messages().size(), 2);
}

TEST(SirusiTable, KeysOfRunners)
{
    const CKaisai kaisai = CKaisai::fromRecord("20261219060501111");
    // A blank-padded number becomes zero-padded, so " 3" and "03" give the same key. Without a
    // horse number or exactly ten digits the key is empty.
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
        EXPECT_EQ(SirusiTable::key(kaisai, c.race, QString::fromLatin1(c.umaban), QString::fromLatin1(c.ketto)),
                  QByteArray(c.expected))
            << c.umaban << ' ' << c.ketto;
}

}  // namespace
