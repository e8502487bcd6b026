/*
 * Checks that the file helpers work on regular files, also through symbolic links, and refuse
 * other kinds of node. The parameterized test makes one node per run and tries reading, opening,
 * renaming and replacing on it; the plain tests cover endless devices, the read cap, missing
 * files, and creation and truncation. All files made here live in a temporary directory of the
 * test's own.
 */
#include "platform/files/OrdinaryFile.h"
#include "platform/files/ReplaceFile.h"
#include "tests/support/NodeFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using files::BoundedRead;
using testsupport::Node;

class OrdinaryFileTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // A failed ASSERT leaves only this helper, not the test that called it; the test runs on with
    // the failure recorded.
    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

private:
    QTemporaryDir m_dir;
};

class NodeTest : public OrdinaryFileTest, public ::testing::WithParamInterface<Node> { };

// Nothing reads, writes or replaces a node; each stays as it was, and so does a link to it.
TEST_P(NodeTest, IsNeitherReadNorWrittenNorReplaced)
{
    const QString node = path(QStringLiteral("node"));
    // makeNode returns an empty string on success, otherwise the reason, which becomes the skip
    // message where such a node cannot be made.
    if (const QString why = testsupport::makeNode(GetParam(), node); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    const QString link = path(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(node, link));
    // The source of the rename must exist, or renameOver would fail for want of it and prove
    // nothing about the target.
    write(QStringLiteral("new"), "new bytes");
    for (const QString& name : {node, link}) {
        EXPECT_FALSE(files::writableOver(name));
        EXPECT_FALSE(files::notWritableReason(name).isEmpty());
        EXPECT_EQ(files::readOrdinary(name, 100).status, BoundedRead::Status::NotOrdinary);
        for (const QIODevice::OpenMode mode :
             {QIODevice::OpenMode(QIODevice::ReadOnly), QIODevice::WriteOnly | QIODevice::Truncate,
              QIODevice::OpenMode(QIODevice::ReadWrite)}) {
            QFile file;
            EXPECT_FALSE(files::openOrdinary(file, name, mode));
            EXPECT_FALSE(file.isOpen());
        }
        EXPECT_FALSE(files::renameOver(path(QStringLiteral("new")), name));
        EXPECT_FALSE(files::replaceFile(name, "bytes"));
    }
    // Checked after all attempts on both names, so damage done through the link would show here as
    // well.
    EXPECT_TRUE(testsupport::nodeUnchanged(GetParam(), node));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

INSTANTIATE_TEST_SUITE_P(Nodes, NodeTest, ::testing::ValuesIn(testsupport::kNodes),
                         [](const auto& info) { return std::string(testsupport::nodeName(info.param)); });

TEST_F(OrdinaryFileTest, ADeviceThatNeverEndsIsRefusedUnread)
{
    // NotOrdinary rather than TooLarge shows that the refusal comes from the kind of file, not
    // from reaching the 1 MiB cap.
    EXPECT_EQ(files::readOrdinary(QStringLiteral("/dev/zero"), 1 << 20).status, BoundedRead::Status::NotOrdinary);
    EXPECT_EQ(files::readOrdinary(QStringLiteral("/dev/urandom"), 1 << 20).status, BoundedRead::Status::NotOrdinary);
    EXPECT_FALSE(files::writableOver(QStringLiteral("/dev/full")));
}

TEST_F(OrdinaryFileTest, AFileIsReadWholeUpToItsCap)
{
    write(QStringLiteral("ten"), "0123456789");
    ASSERT_TRUE(QFile::link(path(QStringLiteral("ten")), path(QStringLiteral("link"))));
    for (const QString& name : {path(QStringLiteral("ten")), path(QStringLiteral("link"))}) {
        // The cap is inclusive: ten bytes pass a cap of 10, while a cap of 9 gives TooLarge and no
        // bytes at all, not the first nine.
        const BoundedRead whole = files::readOrdinary(name, 10);
        EXPECT_TRUE(whole.ok());
        EXPECT_EQ(whole.bytes, QByteArray("0123456789"));
        const BoundedRead tooLarge = files::readOrdinary(name, 9);
        EXPECT_EQ(tooLarge.status, BoundedRead::Status::TooLarge);
        EXPECT_TRUE(tooLarge.bytes.isEmpty());
        EXPECT_TRUE(files::writableOver(name));
    }
    // A missing path is an error to read but no obstacle to writing, since opening for writing can
    // create it.
    EXPECT_EQ(files::readOrdinary(path(QStringLiteral("none")), 10).status, BoundedRead::Status::Missing);
    EXPECT_TRUE(files::writableOver(path(QStringLiteral("none"))));
}

TEST_F(OrdinaryFileTest, OpeningForWritingCreatesAndTruncatesOnlyFiles)
{
    write(QStringLiteral("old"), "old content");
    QFile file;
    ASSERT_TRUE(files::openOrdinary(file, path(QStringLiteral("old")), QIODevice::WriteOnly | QIODevice::Truncate));
    EXPECT_EQ(file.fileName(), path(QStringLiteral("old")));
    EXPECT_EQ(file.write("new"), 3);
    file.close();
    // Had the old content not been truncated, "new" would have overwritten three bytes and left "
    // content" behind it.
    EXPECT_EQ(files::readOrdinary(path(QStringLiteral("old")), 100).bytes, QByteArray("new"));
    // The same QFile is used again, which needs the close above; ReadWrite without Truncate must
    // create the missing file.
    ASSERT_TRUE(files::openOrdinary(file, path(QStringLiteral("made")), QIODevice::ReadWrite));
    file.close();
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("made"))).isFile());
}

}  // namespace
