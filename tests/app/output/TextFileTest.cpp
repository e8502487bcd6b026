#include "app/output/TextFile.h"

#include "support/FileSizeLimit.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using testsupport::readFile;
using testsupport::writeFile;

namespace {

using testsupport::FileSizeLimit;

// A file's mode bits: owner, group and others.
QFile::Permissions modeOf(const QString& path)
{
    return QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

ino_t inodeOf(const QString& path)
{
    struct stat status { };
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

// A folder of outputs: what writeTextFile leaves in it, hidden files included.
class TextFileTest : public testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    QStringList entries() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

    QTemporaryDir dir;
};

TEST_F(TextFileTest, ANewFileHasTheModeOfAnyNewFile)
{
    ASSERT_TRUE(writeTextFile(path("20261219.txt"), "report\r\n"));
    EXPECT_EQ(readFile(path("20261219.txt")), "report\r\n");
    ASSERT_TRUE(writeFile(path("plain"), "x"));  // created by QFile, the umask applied
    EXPECT_EQ(modeOf(path("20261219.txt")), modeOf(path("plain")));
    EXPECT_EQ(entries(), (QStringList{"20261219.txt", "plain"}));
}

TEST_F(TextFileTest, AnOldFileIsReplacedWholeAndKeepsItsMode)
{
    ASSERT_TRUE(writeFile(path("20261219.txt"), QByteArray(5000, 'o')));
    const QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path("20261219.txt"), mode));
    ASSERT_TRUE(writeTextFile(path("20261219.txt"), "new"));
    EXPECT_EQ(readFile(path("20261219.txt")), "new");
    EXPECT_EQ(modeOf(path("20261219.txt")), mode);
    EXPECT_EQ(entries(), QStringList{"20261219.txt"});
}

// The same bytes leave the file as it is (its blocks are not freed and written again); bytes of
// the same length that differ in one place replace it.
TEST_F(TextFileTest, TheSameBytesAreNotWrittenAgain)
{
    const QByteArray report = QByteArray(4000, 'r') + "\r\n";
    ASSERT_TRUE(writeTextFile(path("20261219.txt"), report));
    const ino_t first = inodeOf(path("20261219.txt"));
    ASSERT_TRUE(writeTextFile(path("20261219.txt"), report));
    EXPECT_EQ(inodeOf(path("20261219.txt")), first);

    QByteArray changed = report;
    changed[2000] = 'x';
    ASSERT_TRUE(writeTextFile(path("20261219.txt"), changed));
    EXPECT_NE(inodeOf(path("20261219.txt")), first);
    EXPECT_EQ(readFile(path("20261219.txt")), changed);
    EXPECT_EQ(entries(), QStringList{"20261219.txt"});

    // A link to a file of the same bytes is still replaced by a file of its own.
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("same.txt"));
    ASSERT_TRUE(writeFile(outside, changed));
    ASSERT_TRUE(QFile::remove(path("20261219.txt")));
    ASSERT_TRUE(QFile::link(outside, path("20261219.txt")));
    ASSERT_TRUE(writeTextFile(path("20261219.txt"), changed));
    EXPECT_FALSE(QFileInfo(path("20261219.txt")).isSymLink());
}

// The link is replaced by the output: nothing is written where it pointed, outside the folder.
TEST_F(TextFileTest, ALinkIsReplacedNotFollowed)
{
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("kept.txt"));
    ASSERT_TRUE(writeFile(outside, "kept"));
    ASSERT_TRUE(QFile::link(outside, path("20261219.txt")));
    ASSERT_TRUE(writeTextFile(path("20261219.txt"), "report"));
    EXPECT_FALSE(QFileInfo(path("20261219.txt")).isSymLink());
    EXPECT_EQ(readFile(path("20261219.txt")), "report");
    EXPECT_EQ(readFile(outside), "kept");
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"kept.txt"});
}

TEST_F(TextFileTest, AFailureLeavesTheOldFileAndNoTemporary)
{
    ASSERT_TRUE(writeFile(path("20261219.txt"), "old"));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("folder/inside")));
    EXPECT_FALSE(writeTextFile(path("folder"), "report"));  // a folder is no output
    EXPECT_FALSE(writeTextFile(path("missing/20261219.txt"), "report"));
    EXPECT_EQ(entries(), (QStringList{"20261219.txt", "folder"}));
    EXPECT_TRUE(QFileInfo(path("folder/inside")).isDir());
    EXPECT_EQ(readFile(path("20261219.txt")), "old");
}

TEST_F(TextFileTest, AWriteStoppedPartWayLeavesTheOldFileAndNoTemporary)
{
    ASSERT_TRUE(writeFile(path("20261219.txt"), "old"));
    bool written = true;
    {
        const FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.set());
        written = writeTextFile(path("20261219.txt"), QByteArray(64 * 1024, 'n'));
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(readFile(path("20261219.txt")), "old");
    EXPECT_EQ(entries(), QStringList{"20261219.txt"});
}

}  // namespace
