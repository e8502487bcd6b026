/*
 * Checks the table of track figures kept by CBabaSisu: parsing its comma-separated lines, looking
 * up a figure by date, course and surface, registering new figures and saving them. The parsing
 * tests stay in memory through load and saved, while the file tests use a temporary folder and go
 * through LoadBabaSisu, SetBabaSisu and SaveBabaSisu in that order. SaveBabaSisu takes no path, so
 * the load has to come first. Questions and error messages go to a scripted user interface, which
 * supplies queued answers and records what was shown.
 */
#include "app/figures/BabaSisu.h"

#include "platform/ui/ScriptedUserInterface.h"
#include "support/FileSizeLimit.h"
#include "support/TestFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using testsupport::FileSizeLimit;

using testsupport::readFile;
using testsupport::writeFile;

// QBuffer works on the array it is pointed at and does not copy it. Taking the bytes by value
// gives it an array that lives until the function returns.
CBabaSisu load(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CBabaSisu table;
    table.load(buffer);
    return table;
}

QByteArray saved(const CBabaSisu& table)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    table.save(buffer);
    return buffer.data();
}

// A failed load and a failed save show this same text, so tests tell them apart by the number of
// messages.
const QString kOpenFailure = QStringLiteral("馬場指数ﾌｧｲﾙのｵｰﾌﾟﾝに失敗しました。");

TEST(BabaSisu, LookupsByDateCourseAndSurface)
{
    const CBabaSisu table = load("04061205,-12,*\r\n05010106,7,3,4\r\n05010107,+5,abc\r\n");
    // An entry's key is the six-digit date followed by the two-digit course. An eight-character
    // date loses a leading 19 or 20 but not 21, so "21040612" finds nothing. 9999 means that no
    // entry exists, while an entry whose text has no leading number gives 0.
    const struct {
        const char* date;
        const char* course;
        int surface;
        int expected;
    } cases[] = {
        {"040612", "05", CBabaSisu::Turf, -12},    {"20040612", "05", CBabaSisu::Turf, -12},  // the century is dropped
        {"19040612", "05", CBabaSisu::Turf, -12},  {"040612", "05", CBabaSisu::Dirt, 0},  // "*" is an index of 0
        {"1040612", "05", CBabaSisu::Turf, 9999},  // seven characters are used unchanged
        {"21040612", "05", CBabaSisu::Turf, 9999}, {"040612", "06", CBabaSisu::Turf, 9999},
        {"050101", "06", CBabaSisu::Dirt, 3},  // the dirt text "3,4" reads as 3
        {"050101", "07", CBabaSisu::Turf, 5},      {"050101", "07", CBabaSisu::Dirt, 0},  // no leading digits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.date << " " << c.course << " " << c.surface);
        EXPECT_EQ(table.GetBabaSisu(QString::fromLatin1(c.date), QString::fromLatin1(c.course), c.surface), c.expected);
    }
    // Only the first two commas split a line; the rest stays in the dirt text as it was and is
    // turned into a number at lookup.
    EXPECT_EQ(table.entries().value("05010106").dirt, QByteArray("3,4"));
}

TEST(BabaSisu, ReadingStopsAtEndAndLaterKeysWin)
{
    const CBabaSisu table = load("04061205,1,2\n04061205,3,4\nEND\n04061206,5,6\n");
    ASSERT_EQ(table.entries().size(), 1);
    EXPECT_EQ(table.entries().value("04061205"), (CBabaSisuEntry{"3", "4"}));
    // Lines ending in a bare LF are read as well, but saving writes CRLF. The line after END is
    // lost, because reading never reached it.
    EXPECT_EQ(saved(table), QByteArray("04061205,3,4\r\nEND\r\n"));
}

TEST(BabaSisu, WithoutEndEveryLineIsRead)
{
    // The last line counts even without a line end.
    EXPECT_EQ(load("04061205,1,2\r\n04061206,3,4").entries().size(), 2);
}

TEST(BabaSisu, OnlyEndLoadsEmptyAndSavesOnlyEnd)
{
    const CBabaSisu table = load("END\r\n");
    EXPECT_TRUE(table.entries().isEmpty());
    EXPECT_EQ(table.GetBabaSisu(QStringLiteral("040612"), QStringLiteral("05"), CBabaSisu::Turf), 9999);
    EXPECT_EQ(saved(table), QByteArray("END\r\n"));
}

TEST(BabaSisu, LinesWithoutValuesAreSkipped)
{
    const CBabaSisu table = load("\r\nnocomma\r\n04061205,-3\r\n");
    ASSERT_EQ(table.entries().size(), 1);
    // A line needs a comma to become an entry. With only one comma the dirt text is empty.
    EXPECT_EQ(table.entries().value("04061205"), (CBabaSisuEntry{"-3", ""}));
}

TEST(BabaSisu, BinaryGarbageNeverCrashes)
{
    // The fixed seed draws the same bytes in each run, so a failure can be repeated.
    QRandomGenerator random(11);
    for (int round = 0; round < 200; ++round) {
        QByteArray bytes(random.bounded(3000), '\0');
        for (char& b : bytes)
            b = static_cast<char>(random.bounded(256));
        const CBabaSisu table = load(bytes);
        // Cuts each key that was read back into date and course, so that lookups run on arbitrary
        // text too.
        for (auto it = table.entries().begin(); it != table.entries().end(); ++it)
            table.GetBabaSisu(QString::fromLatin1(it.key().left(6)), QString::fromLatin1(it.key().mid(6)),
                              CBabaSisu::Dirt);
        EXPECT_TRUE(saved(table).endsWith("END\r\n"));
    }
}

TEST(BabaSisu, RegisteringAskedBeforeReplacing)
{
    ui::ScopedScriptedUi ui;
    CBabaSisu table = load("04061205,-12,*\r\n");
    table.SetBabaSisu(QStringLiteral("040613"), QStringLiteral("05"), QStringLiteral("3"), QStringLiteral("*"));
    EXPECT_TRUE(ui->messages().isEmpty());  // a new key is not asked about

    // The answer has to be queued first, since the question is asked and answered inside
    // SetBabaSisu.
    ui->queueAnswer(ui::Answer::No);
    table.SetBabaSisu(QStringLiteral("040612"), QStringLiteral("05"), QStringLiteral("-12"), QStringLiteral("4"));
    ASSERT_EQ(ui->messages().size(), 1);
    EXPECT_EQ(ui->messages().front().text, QStringLiteral("馬場指数が既に登録されています。書き換えますか？"));
    EXPECT_EQ(ui->messages().front().buttons, ui::Buttons::YesNo);
    // After No the old dirt text "*" is still there, although the turf text was the same in both.
    EXPECT_EQ(table.entries().value("04061205"), (CBabaSisuEntry{"-12", "*"}));

    ui->queueAnswer(ui::Answer::Yes);
    table.SetBabaSisu(QStringLiteral("040612"), QStringLiteral("05"), QStringLiteral("-12"), QStringLiteral("4"));
    EXPECT_EQ(table.entries().value("04061205"), (CBabaSisuEntry{"-12", "4"}));
    EXPECT_EQ(table.entries().value("04061305"), (CBabaSisuEntry{"3", "*"}));
}

TEST(BabaSisu, FileRoundTrip)
{
    ui::ScopedScriptedUi ui;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("BabaSisu.csv"));
    ASSERT_TRUE(writeFile(path, "04061205,-12,*\r\n04061105,2,3\r\nEND\r\n"));
    CBabaSisu table;
    ASSERT_TRUE(table.LoadBabaSisu(path));
    table.SetBabaSisu(QStringLiteral("040619"), QStringLiteral("09"), QStringLiteral("-1"), QStringLiteral("5"));
    ASSERT_TRUE(table.SaveBabaSisu());
    // Entries are written in key order, so 04061105 moves ahead of the line that preceded it.
    EXPECT_EQ(readFile(path), QByteArray("04061105,2,3\r\n04061205,-12,*\r\n04061909,-1,5\r\nEND\r\n"));
    EXPECT_TRUE(ui->messages().isEmpty());
    // A save must leave nothing but the table behind in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("BabaSisu.csv")});
}

TEST(BabaSisu, AMissingFileFailsTheLoadWithItsMessage)
{
    ui::ScopedScriptedUi ui;
    CBabaSisu table;
    EXPECT_FALSE(table.LoadBabaSisu(QStringLiteral("/nonexistent/BabaSisu.csv")));
    EXPECT_EQ(ui->messageTexts(), QStringList{kOpenFailure});
}

TEST(BabaSisu, ASaveThatFailsPartWayKeepsTheOldFile)
{
    ui::ScopedScriptedUi ui;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("BabaSisu.csv"));
    const QByteArray old = "04061205,-12,*\r\nEND\r\n";
    ASSERT_TRUE(writeFile(path, old));
    CBabaSisu table;
    ASSERT_TRUE(table.LoadBabaSisu(path));
    // These 16 days are new keys, so no question comes up. Their lines of 15 bytes, the old line
    // of 16 and END with its line end make 261 bytes.
    for (int day = 13; day <= 28; ++day)
        table.SetBabaSisu(QStringLiteral("0406%1").arg(day, 2, 10, QLatin1Char('0')), QStringLiteral("05"),
                          QString::number(day), QStringLiteral("*"));
    // Makes sure that the table is well over the limit of 100 bytes set below; otherwise the save
    // could succeed and the test would prove nothing.
    ASSERT_GT(saved(table).size(), 200);
    ASSERT_TRUE(ui->messages().isEmpty());
    {
        // The limit object lives only in this block, so the file is compared after it has been
        // destroyed.
        const FileSizeLimit limit(100);
        ASSERT_TRUE(limit.set());
        EXPECT_FALSE(table.SaveBabaSisu());
    }
    EXPECT_EQ(readFile(path), old);
    EXPECT_EQ(ui->messageTexts(), QStringList{kOpenFailure});
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("BabaSisu.csv")});
}

TEST(BabaSisu, ASaveIntoAMissingFolderFailsWithItsMessage)
{
    ui::ScopedScriptedUi ui;
    CBabaSisu table;
    ASSERT_FALSE(table.LoadBabaSisu(QStringLiteral("/nonexistent/dir/BabaSisu.csv")));
    EXPECT_FALSE(table.SaveBabaSisu());
    EXPECT_EQ(ui->messageTexts(), (QStringList{kOpenFailure, kOpenFailure}));
}

TEST(BabaSisu, RegistrationRefusesKeysAndValuesOfAnotherForm)
{
    ui::ScopedScriptedUi ui;
    CBabaSisu table = load("04061205,-12,*\r\n");
    // Each row breaks a rule of the key or the values. A line break or comma would split the saved
    // line; month 13 and 30 February are no dates; courses 00 and 11 are out of range, and "6"
    // lacks its leading zero. An empty value is refused, while "*" is allowed.
    const struct {
        const char* date;
        const char* course;
        const char* turf;
        const char* dirt;
    } refused[] = {
        {"26\nEND", "06", "0", "2"},  // a results date of "2026\nEND"
        {"26,219", "06", "0", "2"},  // and of "2026,219"
        {"261301", "06", "0", "2"},   {"260230", "06", "0", "2"},        {"2612190", "06", "0", "2"},
        {"261219", "00", "0", "2"},   {"261219", "11", "0", "2"},        {"261219", "6", "0", "2"},
        {"261219", "06", "3,4", "2"}, {"261219", "06", "0", "2\r\nEND"}, {"261219", "06", "", "*"},
    };
    qsizetype shown = 0;
    for (const auto& c : refused) {
        SCOPED_TRACE(testing::Message() << c.date << " " << c.course << " " << c.turf << " " << c.dirt);
        EXPECT_EQ(table.SetBabaSisu(QString::fromLatin1(c.date), QString::fromLatin1(c.course),
                                    QString::fromLatin1(c.turf), QString::fromLatin1(c.dirt)),
                  CBabaSisu::Toroku::Refused);
        // The count goes up by one per row, so each refusal must show exactly one message.
        ASSERT_EQ(ui->messages().size(), ++shown);
        EXPECT_TRUE(ui->messages().back().text.startsWith(QStringLiteral("馬場指数を登録できません。")));
        // The refused text may itself hold a line break, as in "2\r\nEND", but no carriage return
        // may reach the message.
        EXPECT_FALSE(ui->messages().back().text.contains(QLatin1Char('\r')));
    }
    EXPECT_EQ(saved(table), QByteArray("04061205,-12,*\r\nEND\r\n"));
    // The other side of the limits: year 00 has a 29 February, as 2000 did, and 10 is still a
    // valid course.
    EXPECT_EQ(
        table.SetBabaSisu(QStringLiteral("000229"), QStringLiteral("10"), QStringLiteral("-5"), QStringLiteral("*")),
        CBabaSisu::Toroku::Registered);
}

TEST(BabaSisu, ALineHoldingALoneCrIsNoEntry)
{
    // The whole line is dropped, not just the part after the CR, and the next line is still read.
    const CBabaSisu table = load("04061205,1,2\r3\r\n04061206,3,4\r\n");
    EXPECT_EQ(saved(table), QByteArray("04061206,3,4\r\nEND\r\n"));
}

// Two processes on one table, each loaded at its start: the later save keeps the earlier one's work.
TEST(BabaSisu, TheSaveMergesWhatAnotherProcessSavedMeanwhile)
{
    ui::ScopedScriptedUi ui;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("BabaSisu.csv"));
    ASSERT_TRUE(writeFile(path, "04061205,-12,*\r\n04061305,1,1\r\nEND\r\n"));
    // Both tables start from the same file content and know nothing of each other's later changes.
    CBabaSisu window;
    CBabaSisu batch;
    ASSERT_TRUE(window.LoadBabaSisu(path));
    ASSERT_TRUE(batch.LoadBabaSisu(path));

    batch.SetBabaSisu(QStringLiteral("261219"), QStringLiteral("06"), QStringLiteral("-5"), QStringLiteral("*"));
    ui->queueAnswer(ui::Answer::Yes);
    batch.SetBabaSisu(QStringLiteral("040613"), QStringLiteral("05"), QStringLiteral("7"), QStringLiteral("7"));
    ASSERT_TRUE(batch.SaveBabaSisu());

    // This table still holds 1,1 for 04061305 from its own load. Its save may add only what it
    // registered itself, or it would undo the 7,7 saved in between.
    window.SetBabaSisu(QStringLiteral("261220"), QStringLiteral("09"), QStringLiteral("3"), QStringLiteral("4"));
    ASSERT_TRUE(window.SaveBabaSisu());
    EXPECT_EQ(readFile(path), QByteArray("04061205,-12,*\r\n04061305,7,7\r\n26121906,-5,*\r\n26122009,3,4\r\nEND\r\n"));

    // A table that registered nothing writes the file back as it is now.
    CBabaSisu idle;
    ASSERT_TRUE(idle.LoadBabaSisu(path));
    // The file changes behind the loaded table. The save must bring back neither the three entries
    // that are gone nor drop the line that is new.
    ASSERT_TRUE(writeFile(path, "04061205,-12,*\r\n99999999,1,2\r\nEND\r\n"));
    ASSERT_TRUE(idle.SaveBabaSisu());
    EXPECT_EQ(readFile(path), QByteArray("04061205,-12,*\r\n99999999,1,2\r\nEND\r\n"));
    // Hidden files are listed too, so a leftover lock or temporary file would show up.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("BabaSisu.csv")});
}

TEST(BabaSisu, TheSaveRemovesTemporariesOfAnInterruptedSave)
{
    ui::ScopedScriptedUi ui;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("BabaSisu.csv"));
    ASSERT_TRUE(writeFile(path, "END\r\n"));
    // Near misses that must survive. A temporary is the table's exact name, a dot and six letters
    // or digits; these have seven characters, three, a "!", another case or another table's name.
    const QStringList others{QStringLiteral("BabaSisu.csv.Ab12Cde"), QStringLiteral("BabaSisu.csv.bak"),
                             QStringLiteral("BabaSisu.csv.ab12c!"), QStringLiteral("babasisu.csv.Ab12Cd"),
                             QStringLiteral("Other.csv.Ab12Cd")};
    // Each file holds an entry for the very key registered below. If a leftover were read, the
    // registration would raise a question and the values 1,1 could turn up.
    for (const QString& name :
         others + QStringList{QStringLiteral("BabaSisu.csv.Ab12Cd"), QStringLiteral("BabaSisu.csv.zzzzzz")})
        ASSERT_TRUE(writeFile(dir.filePath(name), "04061205,1,1\r\nEND\r\n"));
    CBabaSisu table;
    ASSERT_TRUE(table.LoadBabaSisu(path));
    // Reading alone leaves the folder as it is.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), others.size() + 3);
    ASSERT_EQ(
        table.SetBabaSisu(QStringLiteral("040612"), QStringLiteral("05"), QStringLiteral("-12"), QStringLiteral("*")),
        CBabaSisu::Toroku::Registered);
    ASSERT_TRUE(table.SaveBabaSisu());
    QStringList expected = others + QStringList{QStringLiteral("BabaSisu.csv")};
    expected.sort();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name), expected);
    EXPECT_EQ(readFile(path), QByteArray("04061205,-12,*\r\nEND\r\n"));
}

// A folder nobody may create files in, for as long as it lives: read-only for a user,
// immutable for root (who writes anywhere else). Not made where the system refuses both.
class UnwritableFolder {
public:
    explicit UnwritableFolder(const QString& path) : m_path(path)
    {
        // Root is not held back by permission bits, so only the immutable flag stops it from
        // creating files. A non-zero exit, or chattr failing to start, leaves m_made false.
        if (::geteuid() == 0)
            m_made = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0;
        else
            m_made = QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    // Gives write access back, without which the temporary folder around it could not be removed.
    ~UnwritableFolder()
    {
        if (::geteuid() == 0)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_path});
        else
            QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // A copy would unlock the folder when it is destroyed, while the original still counts on the
    // lock.
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;
    bool made() const { return m_made; }

private:
    QString m_path;
    bool m_made = false;
};

// Tells a file rewritten in place from one replaced by a rename, which brings a new inode. A
// failed stat gives 0.
ino_t inodeOf(const QString& path)
{
    struct stat info { };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

TEST(BabaSisu, AWritableTableInAFolderThatIsNotIsRewrittenInPlace)
{
    ui::ScopedScriptedUi ui;
    QTemporaryDir dir;
    const QString bin = dir.filePath(QStringLiteral("bin"));
    const QString path = bin + QStringLiteral("/BabaSisu.csv");
    ASSERT_TRUE(writeFile(path, "04061205,-12,*\r\nEND\r\n"));
    const ino_t before = inodeOf(path);
    CBabaSisu table;
    ASSERT_TRUE(table.LoadBabaSisu(path));
    table.SetBabaSisu(QStringLiteral("261219"), QStringLiteral("06"), QStringLiteral("-5"), QStringLiteral("*"));
    {
        // The block ends the lock before dir is destroyed, also when the skip below returns early.
        const UnwritableFolder locked(bin);
        if (!locked.made()) {
            GTEST_SKIP() << "no folder can be made unwritable here";
        }
        // Proves that the lock works. If a file could still be created here, the save might take
        // its usual way and the test would pass for the wrong reason.
        ASSERT_FALSE(QFile(bin + QStringLiteral("/probe")).open(QIODevice::WriteOnly));
        EXPECT_TRUE(table.SaveBabaSisu());
    }
    EXPECT_EQ(readFile(path), QByteArray("04061205,-12,*\r\n26121906,-5,*\r\nEND\r\n"));
    EXPECT_EQ(inodeOf(path), before);
    EXPECT_TRUE(ui->messages().isEmpty());
}

TEST(BabaSisu, TheSaveKeepsALinkAndTheFilesOwnershipAndMode)
{
    ui::ScopedScriptedUi ui;
    QTemporaryDir dir;
    const QString shared = dir.filePath(QStringLiteral("shared/BabaSisu.csv"));
    const QString link = dir.filePath(QStringLiteral("bin/BabaSisu.csv"));
    ASSERT_TRUE(writeFile(shared, "END\r\n"));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("bin"))));
    // The target is relative and is resolved from the link's own folder, bin.
    ASSERT_TRUE(QFile::link(QStringLiteral("../shared/BabaSisu.csv"), link));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0640), 0);
    const bool root = ::geteuid() == 0;
    if (root) {  // another user's table that root saves
        ASSERT_EQ(::chown(QFile::encodeName(shared).constData(), 65534, 65534), 0);
    }

    CBabaSisu table;
    ASSERT_TRUE(table.LoadBabaSisu(link));
    table.SetBabaSisu(QStringLiteral("261219"), QStringLiteral("06"), QStringLiteral("-5"), QStringLiteral("*"));
    ASSERT_TRUE(table.SaveBabaSisu());

    // Renaming a new file over the link's path would have turned the link into a plain file and
    // left the shared table unchanged.
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), QFileInfo(shared).absoluteFilePath());
    EXPECT_EQ(readFile(shared), QByteArray("26121906,-5,*\r\nEND\r\n"));
    struct stat info { };
    ASSERT_EQ(::stat(QFile::encodeName(shared).constData(), &info), 0);
    // st_mode also holds the file type, which the mask removes.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(info.st_uid, 65534u);
        EXPECT_EQ(info.st_gid, 65534u);
    }
    // System makes dangling links show up as well, so a stray one would be noticed.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("bin"))).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{QStringLiteral("BabaSisu.csv")});
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("shared"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("BabaSisu.csv")});
}

// Keys and texts of years-old tables keep their bytes, whether CP932 maps them or not: the
// NEC-selected IBM extension 0xED40, the IBM extension 0xFA5C, the undefined 0x8540.
TEST(BabaSisu, EveryByteOfALoadedLineIsSavedAsItWas)
{
    // The digits 1 and 2 are written as escapes because plain ones would be taken into the \x40
    // before them.
    const QByteArray bytes("\xED\x40\x31\x32,\xFA\x5C,\x85\x40\r\n04061205,-12,\x82\xA0\r\nEND\r\n");
    // The bytes are unchanged and only the order differs: the key starting with 0xED sorts after
    // the one starting with "0".
    EXPECT_EQ(saved(load(bytes)), QByteArray("04061205,-12,\x82\xA0\r\n\xED\x40\x31\x32,\xFA\x5C,\x85\x40\r\nEND\r\n"));
}

}  // namespace
