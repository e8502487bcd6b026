// Metafile images are checked before the player reads them: anything that points past the bytes
// present is refused with -43 and drawn nowhere.
#include "engine/render/MetafileCheck.h"
#include "engine/include/mlreport.h"
#include "engine/render/MetafileImage.h"
#include "platform/gdi/BitmapDC.h"
#include "tests/engine/support/EmfMaker.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace {

// Metafiles are little-endian, whatever the machine running the test.
QByteArray le32(std::uint32_t value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray le32s(std::initializer_list<std::uint32_t> values)
{
    QByteArray bytes;
    for (const std::uint32_t value : values)
        bytes += le32(value);
    return bytes;
}

QByteArray record(std::uint32_t type, QByteArray payload)
{
    // Pads to whole 32-bit words: 5 bytes get 3 more, 8 bytes get none. The size field then counts
    // the padding and the 8 bytes of type and size.
    payload.append(-payload.size() & 3, '\0');
    return le32(type) + le32(std::uint32_t(8 + payload.size())) + payload;
}

// A 108-byte header of four handles with its description after it (MS-EMF 2.3.4.2).
QByteArray header(std::uint32_t descriptionChars, std::uint32_t descriptionAt, const QByteArray& description)
{
    // Twelve words, four bytes and twelve words are 100 bytes, 108 with type and size, so a
    // description starts at offset 108. The four bytes hold the handle count 4 and a zero, 16 bits
    // each. The totals of bytes and records stay 0, and the check accepts that.
    const QByteArray fields = le32s({0, 0, 100, 100, 0, 0, 2540, 2540, 0x464D4520, 0x10000, 0, 0})
        + QByteArray("\x04\0\0\0", 4)
        + le32s({descriptionChars, descriptionAt, 0, 1024, 768, 320, 240, 0, 0, 0, 320000, 240000});
    return record(1, fields + description);
}

const QByteArray kBounds = le32s({0, 0, 100, 100});
// 20 bytes long; its last word repeats that size.
const QByteArray kEof = record(14, le32s({0, 16, 20}));

// ExtTextOutW of two characters at offString 76 with their advances at 80.
QByteArray text(std::uint32_t chars, std::uint32_t stringAt)
{
    // The string starts at 8 + 16 + 13 × 4 = 76 and the whole record takes 88 bytes. Forty
    // characters from 76 would reach 156.
    return record(84,
                  kBounds + le32s({1, 0x3F800000, 0x3F800000, 10, 10, chars, stringAt, 0, 0, 0, 100, 100, 80})
                      + QByteArray("A\0B\0", 4) + le32s({8, 8}));
}

QByteArray polyline(std::uint32_t count)
{
    // Three points of 8 bytes are present whatever count is declared, so 4 asks for 8 bytes too
    // many.
    return record(4, kBounds + le32(count) + le32s({0, 0, 50, 50, 100, 0}));
}

// PolyPolygon: polygons of the given counts over four points.
QByteArray polyPolygon(std::uint32_t first, std::uint32_t second)
{
    // The counts have to fit the four points declared: 2 + 2 does, 3 + 2 does not.
    return record(8, kBounds + le32s({2, 4, first, second}) + le32s({0, 0, 10, 10, 20, 20, 30, 30}));
}

// StretchDIBits of a 2 × 2 bitmap of 24 bits (rows of 8 bytes): its pixels take `pixelBytes`.
QByteArray stretchDib(std::uint32_t pixelBytes, std::uint32_t compression = 0)
{
    // The bitmap header starts at 8 + 16 + 14 × 4 = 80 and takes 40 bytes, which puts the pixels
    // at 120. A row of two pixels is 6 bytes, padded to 8, so both rows need 16. With 15, record()
    // pads the data to a whole word and only the declared size is short.
    const QByteArray info = le32s({40, 2, 2}) + QByteArray("\x01\0\x18\0", 4) + le32s({compression, 16, 0, 0, 0, 0});
    return record(81,
                  kBounds + le32s({0, 0, 0, 0, 2, 2, 80, 40, 120, pixelBytes, 0, 0xCC0020, 10, 10}) + info
                      + QByteArray(int(pixelBytes), '\x7F'));
}

QByteArray selectObject(std::uint32_t index)
{
    // An index with the top bit set names a stock object, so the limit of the header's handles
    // does not apply to it.
    return record(37, le32(index));
}

QByteArray metafile(const std::vector<QByteArray>& records)
{
    // Four 16-bit characters, the last two zero, right behind the 108-byte header.
    QByteArray bytes = header(4, 108, QByteArray("p\0g\0\0\0\0\0", 8));
    for (const QByteArray& r : records)
        bytes += r;
    return bytes + kEof;
}

class MetafileCheck : public ::testing::Test {
protected:
    // Rewrites the same file each time and whitens the canvas first, so that drewAnything() speaks
    // of the latest call alone. The open is checked with EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    int draw(const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("image.emf"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        m_dc.clear(Qt::white);
        return mlDrawMetafile(m_dc, path, QRect(0, 0, 40, 40));
    }
    bool drewAnything() const
    {
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                if (m_dc.image().pixel(x, y) != qRgb(255, 255, 255))
                    return true;
        return false;
    }

private:
    QTemporaryDir m_dir;
    // The size has to agree with the target rectangle and with the loops of drewAnything().
    gdi::BitmapDC m_dc{QSize(40, 40), 96, 96};
};

TEST_F(MetafileCheck, SoundFilesArePlayed)
{
    // Object 1 was never created, but it lies within the four handles, and the check accepts it.
    const QByteArray sound = metafile(
        {text(2, 76), polyline(3), polyPolygon(2, 2), stretchDib(16), selectObject(1), selectObject(0x80000000)});
    EXPECT_TRUE(mlMetafileSound(sound));
    EXPECT_EQ(draw(sound), 0);
    const QTemporaryDir dir;
    const QString red = dir.filePath(QStringLiteral("red.emf"));
    // The handmade file above need only play without error; this one also has to leave pixels.
    ASSERT_TRUE(writeRedMetafile(QFile::encodeName(red).constData()));
    QFile file(red);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(mlMetafileSound(bytes));
    EXPECT_EQ(draw(bytes), 0);
    EXPECT_TRUE(drewAnything());
}

TEST_F(MetafileCheck, FilesThatPointPastTheirBytesAreRefused)
{
    const QByteArray sound = metafile({text(2, 76)});
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // Cutting 4 bytes off the sound file leaves 16 of the end record's 20. The record of size 21
    // has all its 21 bytes, so only the uneven size is wrong. Handles run from 0 to 3, which makes
    // index 4 the first one out of range.
    const Case cases[] = {
        // 128 bytes: a header of 108 whose description offset is the end of the file, and the end record.
        {"description at the end of the file", header(8, 128, {}) + kEof},
        {"description without terminator", header(0, 100, QByteArray("a\0b\0", 4)) + kEof},
        {"no header first", kEof + sound},
        {"a second header", sound.left(sound.size() - kEof.size()) + header(0, 0, {}) + kEof},
        {"a record past the end", sound.left(sound.size() - 4)},
        {"a size not of whole words", header(0, 0, {}) + le32s({14, 21, 0, 16, 20}) + QByteArray(1, '\0')},
        {"no end record", header(0, 0, {})},
        {"a record shorter than its fields", metafile({record(84, kBounds)})},
        {"a text past its record", metafile({text(2, 200)})},
        {"more characters than the record holds", metafile({text(40, 76)})},
        {"more points than the record holds", metafile({polyline(4)})},
        {"polygons of more points than there are", metafile({polyPolygon(3, 2)})},
        {"pixels short of the bitmap's size", metafile({stretchDib(15)})},
        {"a run-length compressed bitmap", metafile({stretchDib(16, 1)})},
        {"an object beyond the header's handles", metafile({selectObject(4)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(mlMetafileSound(c.bytes));
        // Drawing has to refuse the file as well as the check, and before a single pixel changes.
        EXPECT_EQ(draw(c.bytes), ML_ERR_FILE_READ);
        EXPECT_FALSE(drewAnything());
    }
    // Guards the first case: its offset of 128 is the end of the file only while header and end
    // record add up to 108 + 20.
    EXPECT_EQ(cases[0].bytes.size(), 128);
}

}  // namespace
