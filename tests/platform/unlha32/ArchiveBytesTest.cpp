/*
 * Reads a device through ArchiveBytes held whole or through a sliding window, and expects the same
 * bytes either way. numbered() makes content in which a wrong offset shows, and copied() turns one
 * copy() call into a value to compare, guarding the bytes past it. The first test drives small
 * limits and windows over a QBuffer; the second uses the default limits on sparse files at and
 * just above the whole-file limit.
 */
#include "platform/unlha32/ArchiveBytes.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using unlha32::ArchiveBytes;

namespace {

// Bytes that tell each offset from its neighbours.
QByteArray numbered(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // Neighbours differ by 7 or 8, and i / 251 keeps the pattern from repeating after 256 bytes:
    // byte 0 is 0, byte 256 is 1792 + 1, which is 1 in a char.
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7 + i / 251);
    return bytes;
}

// The bytes copy() gives from the offset, or "failed".
QByteArray copied(ArchiveBytes& archive, qint64 offset, qint64 length)
{
    // Eight spare bytes catch a copy that runs too far. Reading 10 bytes at 998 of 1000 gives n =
    // 2, so 16 of the 18 bytes must still be '#'.
    QByteArray to(length + 8, '#');
    const qint64 n = archive.copy(offset, to.data(), length);
    if (n < 0)
        return "failed";
    EXPECT_EQ(to.mid(n), QByteArray(length + 8 - n, '#'));  // nothing past what it copied
    return to.left(n);
}

TEST(ArchiveBytes, CopiesTheSameWholeOrWindowByWindow)
{
    const QByteArray bytes = numbered(1000);
    const struct {
        const char* what;
        qint64 wholeLimit;
        qint64 windowSize;
        bool whole;
    } modes[] = {
        {"whole", 1000, 64, true},
        {"through windows of 64 bytes", 999, 64, false},
        {"through windows of one byte", 0, 1, false},
        {"through a window larger than the device", 0, 4096, false},
    };
    // In this order, so that the window moves on, across its end, and back.
    const struct {
        qint64 offset;
        qint64 length;
    } reads[] = {{0, 4}, {60, 8}, {62, 200}, {3, 2}, {500, 0}, {996, 4}, {998, 10}, {1000, 4}, {0, 1000}};
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.what);
        QByteArray held = bytes;
        QBuffer device(&held);
        ASSERT_TRUE(device.open(QIODevice::ReadOnly));
        ArchiveBytes archive(device, mode.wholeLimit, mode.windowSize);
        EXPECT_EQ(archive.isWhole(), mode.whole);
        EXPECT_EQ(archive.size(), bytes.size());
        for (const auto& read : reads) {
            SCOPED_TRACE(read.offset);
            EXPECT_EQ(copied(archive, read.offset, read.length), bytes.mid(read.offset, read.length));
        }
        // Offset 1000, the end itself, gives an empty result above; one further is a failure.
        EXPECT_EQ(copied(archive, 1001, 1), QByteArray("failed"));
        EXPECT_EQ(copied(archive, -1, 1), QByteArray("failed"));
    }
}

TEST(ArchiveBytes, AFileAboveTheLimitIsReadThroughAWindow)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray head = numbered(300);
    const QByteArray tail = numbered(700).mid(400);
    const struct {
        const char* what;
        qint64 size;
        bool whole;
    } cases[] = {
        {"exactly the limit", ArchiveBytes::kWholeLimit, true},
        {"a byte above it", ArchiveBytes::kWholeLimit + 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Sparse: zeros between the head and the tail.
        QFile file(dir.filePath(QStringLiteral("big.lzh")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(head), head.size());
        // The head left the write position at 300, so the seek is needed for the tail to end
        // exactly at c.size.
        ASSERT_TRUE(file.resize(c.size - tail.size()) && file.seek(c.size - tail.size()));
        ASSERT_EQ(file.write(tail), tail.size());
        file.close();

        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ArchiveBytes archive(file);
        EXPECT_EQ(archive.isWhole(), c.whole);
        EXPECT_EQ(archive.size(), c.size);
        EXPECT_EQ(copied(archive, c.size - tail.size(), tail.size()), tail);
        EXPECT_EQ(copied(archive, 0, head.size()), head);
        // Four bytes across the end of the first window, two on each side.
        EXPECT_EQ(copied(archive, ArchiveBytes::kWindowSize - 2, 4), QByteArray(4, '\0'));
        EXPECT_EQ(copied(archive, c.size - 2, 10), tail.right(2));
        file.close();
    }
}

}  // namespace
