/*
 * Checks the writer of 24-bit bitmap files by comparing its bytes with values worked out by hand,
 * then checks what a failed write leaves on disk. The layout tests take the headers, the row size
 * and a whole small file apart, reading numbers as little-endian whatever the machine's own order.
 * The failure tests each work in a temporary folder of their own and compare both the return code
 * and the folder's contents, since a right code with a stray or damaged file would still be wrong.
 */
#include "engine/outputs/BitmapFile.h"
#include "engine/include/mlreport.h"
#include "support/FileSizeLimit.h"
#include "support/HexBytes.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// A file that cannot be opened reads as empty, so callers tell it from a written page by the size
// or by comparing contents.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Any width but 2 reads four bytes, so one-byte fields must not come here. The offset need not be
// aligned: the file size, for one, sits at offset 2.
std::uint32_t le(const QByteArray& bytes, int offset, int width)
{
    return width == 2 ? qFromLittleEndian<std::uint16_t>(bytes.constData() + offset)
                      : qFromLittleEndian<std::uint32_t>(bytes.constData() + offset);
}

// One field of the two headers, with the value it must hold for a 5 x 3 image: each row of
// 15 pixel bytes is padded to 16, so the image is 48 bytes.
struct HeaderField {
    const char* name;
    int offset;
    int width;
    std::uint32_t value;
};

// The fields follow each other without a gap from byte 0 to byte 53, so a stray value anywhere in
// the 54 header bytes fails a row.
const HeaderField kHeaderFields[] = {
    {"type B", 0, 1, 'B'},
    {"type M", 1, 1, 'M'},
    {"file size", 2, 4, 54 + 48},
    {"reserved 1", 6, 2, 0},
    {"reserved 2", 8, 2, 0},
    {"pixel offset", 10, 4, 54},
    {"info header size", 14, 4, 40},
    {"width", 18, 4, 5},
    {"height", 22, 4, 3},
    {"planes", 26, 2, 1},
    {"bits per pixel", 28, 2, 24},
    {"compression", 30, 4, 0},
    {"image size", 34, 4, 48},
    {"x pixels per metre", 38, 4, 0},
    {"y pixels per metre", 42, 4, 0},
    {"colours used", 46, 4, 0},
    {"important colours", 50, 4, 0},
};

QImage whiteImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

TEST(BitmapFile, HeadersHoldEveryFieldOfTheLayout)
{
    const QByteArray head = mlbitmapfile::headers(5, 3);
    ASSERT_EQ(head.size(), 54);
    for (const HeaderField& field : kHeaderFields) {
        // The cast keeps a byte of 0x80 or more from being sign-extended when it widens to 32
        // bits.
        const std::uint32_t value = field.width == 1 ? std::uint8_t(head[field.offset])
                                                     : le(head, field.offset, field.width);
        EXPECT_EQ(value, field.value) << field.name << " at " << field.offset;
    }
}

TEST(BitmapFile, RowsRunBottomUpInBlueGreenRedPaddedToFourBytes)
{
    QImage image = whiteImage(5, 3);
    image.setPixelColor(0, 0, QColor(0x11, 0x22, 0x33));  // top left
    image.setPixelColor(4, 2, QColor(0x44, 0x55, 0x66));  // bottom right
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.bmp"));
    ASSERT_EQ(mlbitmapfile::writeFile(path, image), 0);
    const QByteArray file = readAll(path);
    ASSERT_EQ(file.size(), 54 + 3 * 16);
    const auto row = [&](int k) { return file.mid(54 + 16 * k, 16); };
    // The file's first row is the image's bottom one, its last row the top one.
    const QByteArray white(15, '\xff');
    // Four white pixels fill 12 bytes, then colour 44 55 66 appears reversed as 66 55 44, then one
    // padding byte. The zero is added as a char because a string literal would end at it.
    EXPECT_EQ(testsupport::hexBytes(row(0)), testsupport::hexBytes(white.left(12) + "\x66\x55\x44" + '\0'));
    EXPECT_EQ(testsupport::hexBytes(row(1)), testsupport::hexBytes(white + '\0'));
    EXPECT_EQ(testsupport::hexBytes(row(2)), testsupport::hexBytes("\x33\x22\x11" + white.left(12) + '\0'));
}

TEST(BitmapFile, RowsWithoutPaddingWhenThreeBytesFillThem)
{
    // Rows round up to a multiple of four: 4 pixels take 12 bytes exactly, 1 pixel 3 bytes in 4, 2
    // pixels 6 in 8, 3 pixels 9 in 12.
    EXPECT_EQ(mlbitmapfile::rowBytes(4), 12);
    EXPECT_EQ(mlbitmapfile::rowBytes(1), 4);
    EXPECT_EQ(mlbitmapfile::rowBytes(2), 8);
    EXPECT_EQ(mlbitmapfile::rowBytes(3), 12);
}

class BitmapFileFailure : public ::testing::Test {
protected:
    QStringList entries() const
    {
        // Hidden entries are listed too, so a temporary file with a leading dot cannot go
        // unnoticed.
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    QString path(const char* name) const { return m_dir.filePath(QLatin1String(name)); }

    QTemporaryDir m_dir;
};

TEST_F(BitmapFileFailure, AFolderThatDoesNotExistCannotTakeTheFile)
{
    EXPECT_EQ(mlbitmapfile::writeFile(path("missing/page.bmp"), whiteImage(8, 8)), ML_ERR_FILE_CREATE);
    EXPECT_TRUE(entries().isEmpty()) << entries().join(u' ').toStdString();
}

TEST_F(BitmapFileFailure, AFolderInPlaceOfTheFileIsNotReplaced)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("page.bmp")));
    EXPECT_EQ(mlbitmapfile::writeFile(path("page.bmp"), whiteImage(8, 8)), ML_ERR_FILE_CREATE);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("page.bmp")});
}

TEST_F(BitmapFileFailure, AWriteCutShortLeavesTheOldPageWholeAndNoTemporary)
{
    const QString page = path("page.bmp");
    ASSERT_EQ(mlbitmapfile::writeFile(page, whiteImage(4, 4)), 0);
    const QByteArray before = readAll(page);
    int rc = 0;
    {
        // A page larger than any file may grow: the write stops part way, for root too.
        testsupport::FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.set());
        // 200 pixels make rows of 600 bytes, so the file needs 120054 bytes against the 4096
        // allowed. The old 4 x 4 page, 102 bytes, was written before the limit was set.
        rc = mlbitmapfile::writeFile(page, whiteImage(200, 200));
    }
    EXPECT_EQ(rc, ML_ERR_FILE_WRITE);
    EXPECT_EQ(readAll(page), before);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("page.bmp")});
}

TEST_F(BitmapFileFailure, AWriteCutShortLeavesNoFileWhereThereWasNone)
{
    int rc = 0;
    {
        testsupport::FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.set());
        rc = mlbitmapfile::writeFile(path("page.bmp"), whiteImage(200, 200));
    }
    EXPECT_EQ(rc, ML_ERR_FILE_WRITE);
    EXPECT_TRUE(entries().isEmpty()) << entries().join(u' ').toStdString();
}

TEST_F(BitmapFileFailure, AReplacedPageKeepsTheModeOfTheFile)
{
    const QString page = path("page.bmp");
    ASSERT_EQ(mlbitmapfile::writeFile(page, whiteImage(4, 4)), 0);
    // Group may read but others may not, so a replacement left at 0600 or 0644 would be caught.
    const QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(page, mode));
    ASSERT_EQ(mlbitmapfile::writeFile(page, whiteImage(6, 2)), 0);
    // Qt also reports the current user's own rights as the User flags; they are masked out because
    // the mode that was set does not name them.
    EXPECT_EQ(QFile::permissions(page) & ~(QFile::ReadUser | QFile::WriteUser), mode);
    // Two rows of 18 bytes padded to 20 give 94 bytes, not the first page's 102, which shows that
    // the second write took effect.
    EXPECT_EQ(readAll(page).size(), 54 + 2 * 20);
}

}  // namespace
