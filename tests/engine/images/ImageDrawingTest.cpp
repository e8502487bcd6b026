/*
 * Draws bitmaps and a metafile onto a page and compares the resulting pixels, along with the error
 * codes for input that can't be drawn. Two builders write the bitmap files in memory: bitmapFile
 * from a pixel function, for the drawing and damage tests, and formatFile from literal rows, for
 * the format table. A page test typically writes its file to the fixture's folder, draws it
 * through the handle, then calls endPage to get the page as an image, so drawing has to come
 * before that call. The placement tests skip the page and check the destination rectangle alone.
 */
#include "engine/images/DibReader.h"
#include "engine/include/mlreport.h"
#include "engine/render/DibDrawing.h"
#include "tests/engine/support/BitmapPage.h"
#include "tests/engine/support/EmfMaker.h"
#include "tests/engine/support/FormFixture.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A bitmap file written byte by byte: `index(x, y)` picks the colour of each pixel from `colors`,
// which is the colour table at 1, 4 and 8 bits and the pixel values at 24 and 32.
QByteArray bitmapFile(int bits, int width, int height, const std::vector<QRgb>& colors, int (*index)(int, int))
{
    const int tableEntries = bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0;
    // Rows are padded to a multiple of 4 bytes. At 24 bits, 21 pixels need 63 bytes and take (504
    // + 31) / 32 × 4 = 64.
    const int rowBytes = (width * bits + 31) / 32 * 4;
    const int offset = 14 + 40 + 4 * tableEntries;
    // The zero fill matters twice. Header fields not set below stay 0, which means uncompressed
    // pixels and a full colour table, and the 1 and 4 bit cases OR their pixels into the empty
    // bytes.
    QByteArray file(offset + rowBytes * height, '\0');
    char* d = file.data();
    d[0] = 'B';
    d[1] = 'M';
    qToLittleEndian<std::uint32_t>(std::uint32_t(file.size()), d + 2);
    qToLittleEndian<std::uint32_t>(std::uint32_t(offset), d + 10);
    qToLittleEndian<std::uint32_t>(40, d + 14);
    qToLittleEndian<std::int32_t>(width, d + 18);
    qToLittleEndian<std::int32_t>(height, d + 22);
    qToLittleEndian<std::uint16_t>(1, d + 26);
    qToLittleEndian<std::uint16_t>(std::uint16_t(bits), d + 28);
    for (int k = 0; k < tableEntries; ++k) {
        // With fewer colours than entries the list repeats, so the whole table holds defined
        // colours.
        const QRgb c = colors[std::size_t(k) % colors.size()];
        // Table entries are stored blue, green, red, with the fourth byte left at 0.
        d[54 + 4 * k] = char(qBlue(c));
        d[55 + 4 * k] = char(qGreen(c));
        d[56 + 4 * k] = char(qRed(c));
    }
    for (int y = 0; y < height; ++y) {
        // A positive height means the bottom row comes first, so y = 0 goes into the last row of
        // the file.
        auto* row = reinterpret_cast<std::uint8_t*>(d + offset + (height - 1 - y) * rowBytes);
        for (int x = 0; x < width; ++x) {
            // The function's result must not be negative, since % would keep the sign and index
            // before the list. At 1 bit the list may hold at most 2 colours and at 4 bits 16, or
            // the index would spill into neighbouring pixels.
            const int i = index(x, y) % int(colors.size());
            const QRgb c = colors[std::size_t(i)];
            switch (bits) {
            case 1:
                // The leftmost pixel is the highest bit: x = 0 shifts by 7, and x = 9 is in the
                // second byte, shifted by 6.
                row[x / 8] |= std::uint8_t(i << (7 - x % 8));
                break;
            case 4:
                // Even columns use the high half of the byte, odd ones the low half.
                row[x / 2] |= std::uint8_t(i << (x % 2 == 0 ? 4 : 0));
                break;
            case 8:
                row[x] = std::uint8_t(i);
                break;
            default: {
                // At 32 bits the fourth byte of each pixel stays 0.
                const int bytes = bits / 8;
                row[bytes * x] = std::uint8_t(qBlue(c));
                row[bytes * x + 1] = std::uint8_t(qGreen(c));
                row[bytes * x + 2] = std::uint8_t(qRed(c));
            }
            }
        }
    }
    return file;
}

// Moving one column changes the value by 1 and one row by 3, so with eight colours a picture that
// is shifted, mirrored or turned upside down doesn't match.
int diagonalStripes(int x, int y)
{
    return x + 3 * y;
}

const std::vector<QRgb> kColors = {qRgb(200, 0, 0),   qRgb(0, 0, 200),   qRgb(0, 160, 0), qRgb(10, 20, 30),
                                   qRgb(250, 250, 0), qRgb(0, 250, 250), qRgb(90, 0, 90), qRgb(128, 128, 128)};

class ImageDrawing : public BitmapPage {
protected:
    // Converts hundredths of a millimetre to twips and then to pixels, truncating at both steps:
    // 1000 gives 567 twips, which at 600 dpi is pixel 236. Merging the two divisions could move an
    // expected position by a pixel.
    int px(int64_t hundredths) const { return int(hundredths * 1000 / 1763 * dpi() / 1440); }
    // Returns the full path in the encoding that the C interface takes. The file is closed, and so
    // flushed, when it goes out of scope, before the caller can pass the name on.
    QByteArray write(const QString& name, const QByteArray& bytes)
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return QFile::encodeName(file.fileName());
    }
};

class BitDepths : public ImageDrawing, public ::testing::WithParamInterface<int> { };

TEST_P(BitDepths, AreDrawnPixelForPixel)
{
    const int bits = GetParam();
    // One bit can only select between two colours, so that depth uses the first two of the list.
    const int colors = bits == 1 ? 2 : int(kColors.size());
    const std::vector<QRgb> palette(kColors.begin(), kColors.begin() + colors);
    // A width of 21 leaves the last byte partly used at 1 and 4 bits and needs row padding at
    // every depth but 32, so a wrong row length shows from the second row on.
    const QByteArray name = write(QStringLiteral("depth.bmp"), bitmapFile(bits, 21, 7, palette, diagonalStripes));
    // At the page's own resolution each pixel of the file is one pixel of the page.
    ASSERT_EQ(mlDrawImage(handle(), 1000, 1000, 1000, 1000, dpi(), 2, name.constData()), 0);
    const QImage page = endPage();
    ASSERT_FALSE(page.isNull());
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 21; ++x)
            ASSERT_EQ(page.pixel(px(1000) + x, px(1000) + y), palette[std::size_t(diagonalStripes(x, y) % colors)])
                << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Image, BitDepths, ::testing::Values(1, 4, 8, 24, 32),
                         [](const auto& info) { return "bits" + std::to_string(info.param); });

// Every format of Windows bitmap a 40-byte header describes, written byte by byte from the
// format's layout (rows padded to 4 bytes, bottom row first unless the height is negative;
// RLE escapes: 00 00 end of row, 00 01 end of bitmap, 00 02 dx dy move, 00 n literal run padded
// to 16 bits) and drawn at the page's own resolution. Each image is 5 x 2 pixels.
constexpr QRgb kBlack = 0xFF000000, kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;

// Holds the raw parts of a file together with the rows expected on the page. The pixels must
// already have their row padding, because formatFile appends them unchanged.
struct FormatCase {
    const char* what;
    int bits;
    std::uint32_t compression;
    bool topDown;
    std::vector<QRgb> table;  // the colour table, written with its entry count as the colours used
    std::vector<std::uint32_t> masks;  // bit fields: red, green and blue
    QByteArray pixels;
    // The rows as seen on the page. In files stored bottom row first, the first bytes of the
    // pixels belong to bottom.
    QRgb top[5];
    QRgb bottom[5];
};

// The order gives the indexes used in the pixel data: 0 black, 1 red, 2 green, 3 blue, 4 white.
// The 4 bit digits 43210 therefore read white, blue, green, red, black.
const std::vector<QRgb> kFive = {kBlack, kRed, kGreen, kBlue, kWhite};

// Most cases expect the same two mirrored rows, so swapped rows, swapped red and blue or a wrong
// colour table all show up. In the case with a move, pixels that are jumped over, and the row
// ended without any data, come out as index 0, black.
const FormatCase kFormats[] = {
    {"1_bit",
     1,
     0,
     false,
     {kBlack, kWhite},
     {},
     QByteArray::fromHex("50000000"
                         "a8000000"),
     {kWhite, kBlack, kWhite, kBlack, kWhite},
     {kBlack, kWhite, kBlack, kWhite, kBlack}},
    {"4_bits",
     4,
     0,
     false,
     kFive,
     {},
     QByteArray::fromHex("43210000"
                         "12340000"),
     {kRed, kGreen, kBlue, kWhite, kBlack},
     {kWhite, kBlue, kGreen, kRed, kBlack}},
    {"8_bits",
     8,
     0,
     false,
     kFive,
     {},
     QByteArray::fromHex("0403020100000000"
                         "0102030400000000"),
     {kRed, kGreen, kBlue, kWhite, kBlack},
     {kWhite, kBlue, kGreen, kRed, kBlack}},
    {"8_bits_top_down",
     8,
     0,
     true,
     kFive,
     {},
     QByteArray::fromHex("0102030400000000"
                         "0403020100000000"),
     {kRed, kGreen, kBlue, kWhite, kBlack},
     {kWhite, kBlue, kGreen, kRed, kBlack}},
    {"16_bits_555",
     16,
     0,
     false,
     {},
     {},
     QByteArray::fromHex("ff7f1f00e003007c00000000"
                         "007ce0031f00ff7f00000000"),
     {kRed, kGreen, kBlue, kWhite, kBlack},
     {kWhite, kBlue, kGreen, kRed, kBlack}},
    {"16_bits_565_bit_fields",
     16,
     3,
     false,
     {},
     {0xF800, 0x07E0, 0x001F},
     QByteArray::fromHex("ffff1f00e00700f800000000"
                         "00f8e0071f00ffff00000000"),
     {kRed, kGreen, kBlue, kWhite, kBlack},
     {kWhite, kBlue, kGreen, kRed, kBlack}},
    {"24_bits",
     24,
     0,
     false,
     {},
     {},
     QByteArray::fromHex("ffffffff000000ff000000ff00000000"
                         "0000ff00ff00ff0000ffffff00000000"),
     {kRed, kGreen, kBlue, kWhite, kBlack},
     {kWhite, kBlue, kGreen, kRed, kBlack}},
    {"32_bits",
     32,
     0,
     false,
     {},
     {},
     QByteArray::fromHex("ffffff00ff00000000ff00000000ff0000000000"
                         "0000ff0000ff0000ff000000ffffff0000000000"),
     {kRed, kGreen, kBlue, kWhite, kBlack},
     {kWhite, kBlue, kGreen, kRed, kBlack}},
    {"32_bits_bit_fields",
     32,
     3,
     false,
     {},
     {0x000000FF, 0x0000FF00, 0x00FF0000},
     QByteArray::fromHex("ffffff000000ff0000ff0000ff00000000000000"
                         "ff00000000ff00000000ff00ffffff0000000000"),
     {kRed, kGreen, kBlue, kWhite, kBlack},
     {kWhite, kBlue, kGreen, kRed, kBlack}},
    {"rle8_literal_and_runs",
     8,
     1,
     false,
     kFive,
     {},
     QByteArray::fromHex("0005040302010000"
                         "0000"
                         "01010102010301040100"
                         "0001"),
     {kRed, kGreen, kBlue, kWhite, kBlack},
     {kWhite, kBlue, kGreen, kRed, kBlack}},
    {"rle8_move_and_skipped_row",
     8,
     1,
     false,
     kFive,
     {},
     QByteArray::fromHex("0000"
                         "0201"
                         "00020200"
                         "0104"
                         "0001"),
     {kRed, kRed, kBlack, kBlack, kWhite},
     {kBlack, kBlack, kBlack, kBlack, kBlack}},
    {"rle4_literal_and_runs",
     4,
     2,
     false,
     kFive,
     {},
     QByteArray::fromHex("000543210000"
                         "0000"
                         "04120100"
                         "0001"),
     {kRed, kGreen, kRed, kGreen, kBlack},
     {kWhite, kBlue, kGreen, kRed, kBlack}},
};

QByteArray formatFile(const FormatCase& c)
{
    // The three bit field masks take 12 bytes between the header and the colour table and push
    // back everything after them.
    const int masks = c.masks.empty() ? 0 : 12;
    const int offset = 14 + 40 + masks + 4 * int(c.table.size());
    QByteArray file(offset, '\0');
    char* d = file.data();
    d[0] = 'B';
    d[1] = 'M';
    qToLittleEndian<std::uint32_t>(std::uint32_t(offset + c.pixels.size()), d + 2);
    qToLittleEndian<std::uint32_t>(std::uint32_t(offset), d + 10);
    qToLittleEndian<std::uint32_t>(40, d + 14);
    qToLittleEndian<std::int32_t>(5, d + 18);
    // A negative height marks the rows as stored top row first.
    qToLittleEndian<std::int32_t>(c.topDown ? -2 : 2, d + 22);
    qToLittleEndian<std::uint16_t>(1, d + 26);
    qToLittleEndian<std::uint16_t>(std::uint16_t(c.bits), d + 28);
    qToLittleEndian<std::uint32_t>(c.compression, d + 30);
    // The entry count has to be written because the tables are shorter than the bit depth allows.
    // A reader that took 0 here as a full table would expect 256 entries at 8 bits and run into
    // the pixels.
    qToLittleEndian<std::uint32_t>(std::uint32_t(c.table.size()), d + 46);
    for (std::size_t k = 0; k < c.masks.size(); ++k)
        qToLittleEndian<std::uint32_t>(c.masks[k], d + 54 + 4 * k);
    // The mask clears the alpha byte, as the fourth byte of a table entry is reserved. Written
    // little-endian, the rest comes out as blue, green, red.
    for (std::size_t k = 0; k < c.table.size(); ++k)
        qToLittleEndian<std::uint32_t>(c.table[k] & 0xFFFFFF, d + 54 + masks + 4 * k);
    return file + c.pixels;
}

class BitmapFormats : public ImageDrawing, public ::testing::WithParamInterface<FormatCase> { };

TEST_P(BitmapFormats, AreDrawnPixelForPixel)
{
    const FormatCase& c = GetParam();
    const QByteArray name = write(QStringLiteral("format.bmp"), formatFile(c));
    ASSERT_EQ(mlDrawImage(handle(), 1000, 1000, 1000, 1000, dpi(), 2, name.constData()), 0);
    const QImage page = endPage();
    ASSERT_FALSE(page.isNull());
    for (int x = 0; x < 5; ++x) {
        // The whole value is compared, alpha included, so a 32 bit pixel whose fourth byte is 0
        // must still come out opaque.
        EXPECT_EQ(page.pixel(px(1000) + x, px(1000)), c.top[x]) << "top row, x " << x;
        EXPECT_EQ(page.pixel(px(1000) + x, px(1000) + 1), c.bottom[x]) << "bottom row, x " << x;
    }
}

INSTANTIATE_TEST_SUITE_P(Image, BitmapFormats, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ImageDrawing, ResolutionZeroNeedsABoxAndSwapsItsCorners)
{
    const QByteArray name = write(QStringLiteral("a.bmp"), bitmapFile(24, 4, 4, kColors, diagonalStripes));
    // With resolution 0 the box sets the size, so it needs an extent both ways. This one has no
    // width and the next no height; after them come a resolution that is too high and an unknown
    // drawing mode.
    EXPECT_EQ(mlDrawImage(handle(), 1000, 1000, 1000, 3000, 0, 2, name.constData()), ML_ERR_PARAMETER);
    EXPECT_EQ(mlDrawImage(handle(), 1000, 1000, 3000, 1000, 0, 2, name.constData()), ML_ERR_PARAMETER);
    EXPECT_EQ(mlDrawImage(handle(), 1000, 1000, 3000, 3000, 10001, 2, name.constData()), ML_ERR_PARAMETER);
    EXPECT_EQ(mlDrawImage(handle(), 1000, 1000, 3000, 3000, 0, 3, name.constData()), ML_ERR_PARAMETER);
    // Opposite corners may come in either order. Both calls describe the same box, and each is
    // drawn on a page of its own because endPage comes between them.
    ASSERT_EQ(mlDrawImage(handle(), 3000, 3000, 1000, 1000, 0, 2, name.constData()), 0);
    const QImage swapped = endPage();
    ASSERT_EQ(mlDrawImage(handle(), 1000, 1000, 3000, 3000, 0, 2, name.constData()), 0);
    const QImage ordered = endPage();
    ASSERT_FALSE(swapped.isNull());
    EXPECT_EQ(swapped, ordered);
    // Two blank pages would be equal as well, so the middle of the box must also show something
    // other than white.
    EXPECT_NE(swapped.pixel(px(2000), px(2000)), qRgb(255, 255, 255));
}

TEST(ImagePlacement, KeepsTheAspectRatioCentredWithoutStretch)
{
    const MlDibPlacement placement{100, 600, 0, QRect(0, 0, 600, 600), false, false};
    // The smaller of the two factors applies to both sides: min(600 / 200, 600 / 100) = 3 gives
    // 600 × 300, and the 300 pixels left over are split into 150 above and below. The tall picture
    // is the same case turned on its side.
    EXPECT_EQ(mlDibDestination(placement, QSize(200, 100)), QRect(0, 150, 600, 300));
    EXPECT_EQ(mlDibDestination(placement, QSize(100, 200)), QRect(150, 0, 300, 600));
    MlDibPlacement stretched = placement;
    stretched.stretch = true;
    EXPECT_EQ(mlDibDestination(stretched, QSize(200, 100)), QRect(0, 0, 600, 600));
}

TEST(ImagePlacement, OwnResolutionGivesTheNaturalSize)
{
    const MlDibPlacement placement{100, 600, 100, QRect(10, 20, 5, 5), false, true};
    // At its own 100 dpi on a 600 dpi page, a picture pixel covers 6 page pixels, so 200 × 100
    // becomes 1200 × 600. Only the corner of the target counts; its 5 × 5 size is ignored.
    EXPECT_EQ(mlDibDestination(placement, QSize(200, 100)), QRect(10, 20, 1200, 600));
    const MlDibPlacement halfScale{50, 600, 100, QRect(10, 20, 5, 5), false, true};
    // Scale 50 halves the size but leaves the corner in place.
    EXPECT_EQ(mlDibDestination(halfScale, QSize(200, 100)), QRect(10, 20, 600, 300));
}

TEST_F(ImageDrawing, SquareBoxWithoutStretchIsFilledAcrossAndCentredDown)
{
    // The picture is plain black and twice as wide as high, so it fills half the height of the
    // square and leaves a white strip of a quarter of the side above and below.
    const QByteArray name = write(QStringLiteral("wide.bmp"),
                                  bitmapFile(24, 200, 100, {qRgb(0, 0, 0)}, diagonalStripes));
    ASSERT_EQ(mlSetLong(handle(), ML_IMAGE_STRETCH, 0), 0);
    ASSERT_EQ(mlDrawImage(handle(), 1000, 1000, 5000, 5000, 0, 2, name.constData()), 0);
    const QImage page = endPage();
    const int side = px(5000) - px(1000);
    EXPECT_EQ(page.pixel(px(3000), px(3000)), qRgb(0, 0, 0));
    // The points lie two pixels to either side of the expected edge, so a one-pixel rounding
    // difference doesn't matter.
    EXPECT_EQ(page.pixel(px(3000), px(1000) + side / 4 - 2), qRgb(255, 255, 255));
    EXPECT_EQ(page.pixel(px(3000), px(1000) + side / 4 + 2), qRgb(0, 0, 0));
    EXPECT_EQ(page.pixel(px(3000), px(5000) - side / 4 + 2), qRgb(255, 255, 255));
    EXPECT_EQ(page.pixel(px(1000) + 1, px(3000)), qRgb(0, 0, 0));
}

TEST_F(ImageDrawing, FileIsLookedUpInTheImageFolderThenAsGiven)
{
    ASSERT_TRUE(QDir(path(QString())).mkpath(QStringLiteral("images")));
    const QByteArray inFolder = write(QStringLiteral("images/f.bmp"), bitmapFile(24, 2, 2, kColors, diagonalStripes));
    // This file lies outside the image folder, so it can only be found by the path as given.
    const QByteArray asGiven = write(QStringLiteral("g.bmp"), bitmapFile(24, 2, 2, kColors, diagonalStripes));
    ASSERT_EQ(mlSetString(handle(), ML_IMAGE_FOLDER, QFile::encodeName(path(QStringLiteral("images"))).constData()), 0);
    // The directory in the name doesn't exist. The call succeeds because only the file name is
    // looked up in the image folder.
    EXPECT_EQ(mlDrawImage(handle(), 0, 0, 100, 100, 0, 2, "elsewhere/f.bmp"), 0);
    EXPECT_EQ(mlDrawImage(handle(), 0, 0, 100, 100, 0, 2, asGiven.constData()), 0);
    EXPECT_EQ(mlDrawImage(handle(), 0, 0, 100, 100, 0, 2, "missing.bmp"), ML_ERR_FILE_OPEN);
    // A folder of the name is not an image file.
    EXPECT_EQ(
        mlDrawImage(handle(), 0, 0, 100, 100, 0, 2, QFile::encodeName(path(QStringLiteral("images"))).constData()),
        ML_ERR_FILE_OPEN);
}

TEST_F(ImageDrawing, AndLeavesThePageUnderWhite)
{
    const QByteArray name = write(
        QStringLiteral("mask.bmp"),
        bitmapFile(1, 16, 16, {qRgb(255, 255, 255), qRgb(0, 0, 0)}, [](int x, int) { return x < 8 ? 0 : 1; }));
    // The colour is stored with red in the low byte, so 0x0000FF is red, as the pixels below
    // confirm.
    ASSERT_EQ(mlSetLong(handle(), ML_TEXT_COLOR, 0x0000FF), 0);
    ASSERT_EQ(mlSetLong(handle(), ML_BRUSH, 1), 0);
    // The filled box must be drawn before the image, since drawing mode 1 combines the image with
    // what is already on the page.
    ASSERT_EQ(mlDrawBox(handle(), 1000, 1000, 5000, 5000, 0, 0), 0);
    ASSERT_EQ(mlDrawImage(handle(), 1000, 1000, 5000, 5000, 0, 1, name.constData()), 0);
    ASSERT_EQ(mlDrawImage(handle(), 1000, 6000, 5000, 10000, 0, 2, name.constData()), 0);
    const QImage page = endPage();
    // x = 1500 is in the white left half of the mask, where the red box survives, and x = 4500 in
    // the black right half.
    EXPECT_EQ(page.pixel(px(1500), px(3000)), qRgb(255, 0, 0));
    EXPECT_EQ(page.pixel(px(4500), px(3000)), qRgb(0, 0, 0));
    EXPECT_EQ(page.pixel(px(1500), px(8000)), qRgb(255, 255, 255));
}

// AND is bit by bit: a yellow image on a red page leaves red where the image is yellow, and an
// image's green leaves black on red.
TEST_F(ImageDrawing, AndCombinesColoursBitByBit)
{
    const QByteArray name = write(
        QStringLiteral("colours.bmp"),
        bitmapFile(4, 16, 16, {qRgb(255, 255, 0), qRgb(0, 255, 0)}, [](int x, int) { return x < 8 ? 0 : 1; }));
    ASSERT_EQ(mlSetLong(handle(), ML_TEXT_COLOR, 0x0000FF), 0);
    ASSERT_EQ(mlSetLong(handle(), ML_BRUSH, 1), 0);
    ASSERT_EQ(mlDrawBox(handle(), 1000, 1000, 5000, 5000, 0, 0), 0);
    ASSERT_EQ(mlDrawImage(handle(), 1000, 1000, 5000, 5000, 0, 1, name.constData()), 0);
    const QImage page = endPage();
    EXPECT_EQ(page.pixel(px(1500), px(3000)), qRgb(255, 0, 0));  // red AND yellow
    EXPECT_EQ(page.pixel(px(4500), px(3000)), qRgb(0, 0, 0));  // red AND green
}

// Files whose headers claim what the file does not hold.
struct DamageCase {
    const char* what;
    void (*damage)(QByteArray&);
    mldib::DibError error;
};

// The offset counts from the start of the file, and four bytes must exist there.
void setU32(QByteArray& file, int at, std::uint32_t value)
{
    qToLittleEndian(value, file.data() + at);
}

// Each damage starts from an intact 8 bit file of 10 × 10 pixels: 54 bytes of headers, a 1024 byte
// table up to offset 1078 and ten rows of 12 bytes, 1198 in all. The offsets changed are 2 for the
// total size, 10 for the pixel offset, 14 for the header size, 18 and 22 for width and height, 28
// for the bits and 30 for the compression.
const DamageCase kDamages[] = {
    {"cut_in_the_file_header", [](QByteArray& f) { f.truncate(10); }, mldib::DibError::FileHeaderShort},
    {"not_a_bitmap", [](QByteArray& f) { f[0] = 'X'; }, mldib::DibError::FileHeaderShort},
    {"cut_in_the_information_header", [](QByteArray& f) { f.truncate(30); }, mldib::DibError::InfoHeaderShort},
    {"cut_in_the_colour_table", [](QByteArray& f) { f.truncate(54 + 512); }, mldib::DibError::InfoHeaderShort},
    {"cut_in_the_rows", [](QByteArray& f) { f.truncate(f.size() - 20); }, mldib::DibError::PixelsUnreadable},
    {"total_size_past_the_end", [](QByteArray& f) { setU32(f, 2, std::uint32_t(f.size() + 1000)); },
     mldib::DibError::PixelsUnreadable},
    {"pixel_offset_past_the_end", [](QByteArray& f) { setU32(f, 10, 0x7FFFFFF0); }, mldib::DibError::PixelsUnreadable},
    {"pixel_offset_in_the_table", [](QByteArray& f) { setU32(f, 10, 54); }, mldib::DibError::PixelsUnreadable},
    {"width_larger_than_the_rows", [](QByteArray& f) { setU32(f, 18, 100000); }, mldib::DibError::PixelsUnreadable},
    {"negative_width", [](QByteArray& f) { setU32(f, 18, 0xFFFFFFF0); }, mldib::DibError::PixelsUnreadable},
    {"header_size_past_the_end", [](QByteArray& f) { setU32(f, 14, 0x7FFFFFFF); }, mldib::DibError::InfoHeaderShort},
    {"seven_bits", [](QByteArray& f) { f[28] = 7; }, mldib::DibError::InfoHeaderShort},
    {"unknown_compression", [](QByteArray& f) { f[30] = 7; }, mldib::DibError::InfoHeaderShort},
    {"rle8_on_24_bits",
     [](QByteArray& f) {
         f[28] = 24;
         f[30] = 1;
     },
     mldib::DibError::InfoHeaderShort},
    {"rle8_top_down",
     [](QByteArray& f) {
         f[30] = 1;
         // This is -10, the same height with the rows top down, which run-length compression
         // doesn't allow.
         setU32(f, 22, 0xFFFFFFF6);
     },
     mldib::DibError::PixelsUnreadable},
    {"bit_fields_of_broken_runs",
     [](QByteArray& f) {
         f[28] = 32;
         f[30] = 3;
         // The first mask sits right after the header, where the colour table was. Its set bits
         // form two separate runs, while a colour channel has to be one unbroken run.
         setU32(f, 54, 0x00FF00FF);
     },
     mldib::DibError::InfoHeaderShort},
};

class DamagedBitmaps : public ImageDrawing, public ::testing::WithParamInterface<DamageCase> { };

TEST_P(DamagedBitmaps, AreRefusedAsUnreadable)
{
    QByteArray file = bitmapFile(8, 10, 10, kColors, diagonalStripes);
    GetParam().damage(file);
    // The same bytes are tested twice, first directly in the reader for the exact cause, then as a
    // file through the public call for the code its users get.
    EXPECT_EQ(mldib::read(file).error, GetParam().error);
    const QByteArray name = write(QStringLiteral("bad.bmp"), file);
    EXPECT_EQ(mlDrawImage(handle(), 0, 0, 1000, 1000, 0, 2, name.constData()), ML_ERR_FILE_READ);
}

INSTANTIATE_TEST_SUITE_P(Image, DamagedBitmaps, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ImageDrawing, DrawDibDrawsOnAnyContextWithItsOwnCodes)
{
    const QByteArray name = write(QStringLiteral("d.bmp"), bitmapFile(24, 3, 3, {qRgb(0, 0, 200)}, diagonalStripes));
    QByteArray cut = bitmapFile(24, 3, 3, kColors, diagonalStripes);
    // Forty bytes keep the file header but cut into the information header, so the file opens but
    // can't be read, which has a different code from a missing file.
    cut.truncate(40);
    const QByteArray shortName = write(QStringLiteral("cut.bmp"), cut);
    ASSERT_EQ(mlSetLong(handle(), ML_FRAME, 0), 0);  // starts the page
    // The context is fetched only after the page has started, and endPage must come after the last
    // use of it.
    const MLHDC dc = mlGetLong(handle(), ML_GET_DC);
    constexpr int32_t kCopy = 0x00CC0020;
    EXPECT_EQ(drawDib(0, dc, 100, dpi(), nullptr, 0, 0, 0, 10, 10, kCopy, 1), -2);
    EXPECT_EQ(drawDib(0, dc, 100, dpi(), "missing.bmp", 0, 0, 0, 10, 10, kCopy, 1), -2);
    EXPECT_EQ(drawDib(0, dc, 100, dpi(), shortName.constData(), 0, 0, 0, 10, 10, kCopy, 1), -4);
    // The three refused calls before this one must leave the context usable, as it is drawn on
    // again here.
    ASSERT_EQ(drawDib(0, dc, 100, dpi(), name.constData(), 0, 20, 30, 10, 10, kCopy, 1), 0);
    const QImage page = endPage();
    // The picture covers x 20 to 29 and y 30 to 39. The first point is inside and the second just
    // past the far corner, so a picture drawn too large would be noticed.
    EXPECT_EQ(page.pixel(25, 35), qRgb(0, 0, 200));
    EXPECT_EQ(page.pixel(31, 41), qRgb(255, 255, 255));
}

TEST_F(ImageDrawing, ImageItemsDrawTheirFixedFileAndTheFieldsFile)
{
    ASSERT_TRUE(QDir(path(QString())).mkpath(QStringLiteral("images")));
    write(QStringLiteral("images/red.bmp"), bitmapFile(24, 4, 4, {qRgb(255, 0, 0)}, diagonalStripes));
    write(QStringLiteral("images/blue.bmp"), bitmapFile(24, 4, 4, {qRgb(0, 0, 255)}, diagonalStripes));
    // Three ways for an item to get its picture: LOGO names a fixed file, PHOTO gets one from the
    // program, and CHART names a metafile that this test doesn't write.
    const QString source = QStringLiteral(
        "form\npage\n"
        "big definition=\"LOGO\\t2\\t0\\tred.bmp\" content=12 fixed=1 x=1440 y=1440 width=1440 height=1440\n"
        "big definition=\"PHOTO\\t2\\t0\" content=12 x=4320 y=1440 width=1440 height=1440\n"
        "big definition=\"CHART\\t2\\t0\\tpicture.emf\" content=12 fixed=1 x=1440 y=4320 width=1440 height=1440\n");
    formfixture::FormFolder forms;
    const QByteArray form = forms.write(QStringLiteral("images.mfm"), formfixture::compile(source));
    ASSERT_EQ(mlSetForm(handle(), form.constData(), 1, "", 100, 0, 0), 0);
    // The folder is set before the field gets its picture, because "blue.bmp" is given without a
    // path and is looked up there.
    ASSERT_EQ(mlSetString(handle(), ML_IMAGE_FOLDER, QFile::encodeName(path(QStringLiteral("images"))).constData()), 0);
    // A folder is not an image file.
    EXPECT_EQ(mlSetFieldImage(handle(), "PHOTO", QFile::encodeName(path(QStringLiteral("images"))).constData()),
              ML_ERR_IMAGE_NOT_FOUND);
    ASSERT_EQ(mlSetFieldImage(handle(), "PHOTO", "blue.bmp"), 0);
    ASSERT_EQ(mlDrawForm(handle(), ML_PART_ALL), 0);
    const QImage page = endPage();
    const auto at = [&](int twips) { return twips * dpi() / 1440; };
    // The points are the middles of the boxes, 720 twips in from each left and top edge: 1440 +
    // 720 and 4320 + 720.
    EXPECT_EQ(page.pixel(at(2160), at(2160)), qRgb(255, 0, 0));
    EXPECT_EQ(page.pixel(at(5040), at(2160)), qRgb(0, 0, 255));
    // The item without its file stays blank, and mlDrawForm has still returned 0 for the form as a
    // whole.
    EXPECT_EQ(page.pixel(at(2160), at(5040)), qRgb(255, 255, 255));
}

TEST_F(ImageDrawing, MetafileItemIsPlayedIntoItsBox)
{
    // The metafile must exist before the form is drawn, and the image folder is set below to the
    // directory it is written to.
    ASSERT_TRUE(writeRedMetafile(QFile::encodeName(path(QStringLiteral("red.emf"))).constData()));
    const QString source = QStringLiteral(
        "form\npage\n"
        "big definition=\"CHART\\t2\\t0\\tred.emf\" content=12 fixed=1 x=1440 y=1440 width=2880 height=1440\n");
    formfixture::FormFolder forms;
    const QByteArray form = forms.write(QStringLiteral("emf.mfm"), formfixture::compile(source));
    ASSERT_EQ(mlSetForm(handle(), form.constData(), 1, "", 100, 0, 0), 0);
    ASSERT_EQ(mlSetString(handle(), ML_IMAGE_FOLDER, QFile::encodeName(path(QString())).constData()), 0);
    ASSERT_EQ(mlDrawForm(handle(), ML_PART_ALL), 0);
    const QImage page = endPage();
    const auto at = [&](int twips) { return twips * dpi() / 1440; };
    // The picture is stretched over the box, two inches by one, and stays inside it.
    for (const QPoint inside : {QPoint(1440 + 60, 1440 + 60), QPoint(2880, 2160), QPoint(4320 - 60, 2880 - 60)})
        EXPECT_EQ(page.pixel(at(inside.x()), at(inside.y())), qRgb(255, 0, 0)) << inside.x() << "," << inside.y();
    for (const QPoint outside : {QPoint(1440 - 60, 2160), QPoint(4320 + 60, 2160), QPoint(2880, 2880 + 60)})
        EXPECT_EQ(page.pixel(at(outside.x()), at(outside.y())), qRgb(255, 255, 255))
            << outside.x() << "," << outside.y();
}

}  // namespace
