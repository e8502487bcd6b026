/*
 * Tests the steps a barcode passes through before it is drawn, without a report handle or a
 * decoder. A code is first encoded with its check and start/stop characters, then split into bars
 * and spaces of width classes, and the widths in pixels turn these into a length. Those widths
 * come from a list of eight numbers or are derived from the module. The placeholder is drawn into
 * a small bitmap and examined pixel by pixel.
 */
#include "engine/barcodes/BarcodeSymbols.h"
#include "engine/include/mlreport.h"
#include "engine/instance/MlContext.h"
#include "engine/render/BarcodeDrawing.h"
#include "platform/gdi/BitmapDC.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A row has either an encoded text and error 0, or a null text and the error code.
struct EncodeCase {
    const char* what;
    int symbology;
    const char* code;
    bool check;
    const char* encoded;  // null when the code is refused
    int error;
};

class BarcodeEncoding : public ::testing::TestWithParam<EncodeCase> { };

TEST_P(BarcodeEncoding, AddsCheckAndStartStopCharactersOrRefuses)
{
    const EncodeCase& c = GetParam();
    const mlbarcode::Encoded encoded = mlbarcode::encode(c.symbology, c.code, c.check);
    EXPECT_EQ(encoded.error, c.error);
    // A refused code must leave the text empty, so a null in the table is compared as "".
    EXPECT_EQ(encoded.text, QByteArray(c.encoded ? c.encoded : ""));
}

// A thirteenth EAN digit is kept as given, even where it does not fit: 490123456789 would get 4,
// yet the 0 stays. Interleaved 2 of 5 needs an even number of digits, so only an odd code gets a
// check digit: for 12345, 3 × (5+3+1) + (4+2) = 33, and 7 makes it 40.
INSTANTIATE_TEST_SUITE_P(
    Barcode, BarcodeEncoding,
    ::testing::Values(EncodeCase{"ean13_check_digit", 1, "490123456789", false, "4901234567894", 0},
                      EncodeCase{"ean13_given_check_kept", 1, "4901234567890", false, "4901234567890", 0},
                      EncodeCase{"ean13_eleven_digits", 1, "49012345678", false, nullptr, ML_ERR_BARCODE_LENGTH},
                      EncodeCase{"ean13_letter", 1, "49012345678A", false, nullptr, ML_ERR_BARCODE_CHAR},
                      EncodeCase{"ean8_check_digit", 2, "4901234", false, "49012347", 0},
                      EncodeCase{"ean8_nine_digits", 2, "490123456", false, nullptr, ML_ERR_BARCODE_LENGTH},
                      EncodeCase{"code39_no_check", 3, "BARCODE39", false, "*BARCODE39*", 0},
                      // C 12, O 24, D 13, E 14, 3 and 9: 75 mod 43 = 32, the value of "W".
                      EncodeCase{"code39_check", 3, "CODE39", true, "*CODE39W*", 0},
                      EncodeCase{"code39_star", 3, "ABC*", false, nullptr, ML_ERR_BARCODE_CHAR},
                      EncodeCase{"code39_lower_case", 3, "abc", false, nullptr, ML_ERR_BARCODE_CHAR},
                      EncodeCase{"code39_51_characters", 3, "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
                                 false, nullptr, ML_ERR_BARCODE_LENGTH},
                      // A 16 + 1+2+3+4+5 + A 16 = 47; 47 mod 16 = 15, check (16 − 15) = 1.
                      EncodeCase{"codabar_check", 4, "A12345A", true, "A123451A", 0},
                      EncodeCase{"codabar_no_check", 4, "A12345A", false, "A12345A", 0},
                      EncodeCase{"codabar_letter", 4, "A12E45A", false, nullptr, ML_ERR_BARCODE_CHAR},
                      EncodeCase{"itf_odd", 5, "12345", false, "123457", 0},
                      EncodeCase{"itf_even", 5, "1234", false, "1234", 0},
                      EncodeCase{"itf_letter", 5, "12a4", false, nullptr, ML_ERR_BARCODE_CHAR}),
    [](const auto& info) { return std::string(info.param.what); });

// Sets just the resolution and scale; the rest of the state keeps its defaults.
MlRenderState stateAt(int resolution, int scale)
{
    MlRenderState state;
    state.binding.drawResolution = resolution;
    state.scale = scale;
    return state;
}

TEST(Barcode, DefaultModuleAt600DpiMakesAnEan13Of950Pixels)
{
    const MlRenderState state = stateAt(600, 100);
    // No widths and a gap of 0 ask for the defaults, here a module of 10 pixels.
    const mlbarcode::Widths widths = mlBarcodeWidths(state, mlbarcode::kEan13, {}, 0);
    EXPECT_EQ(widths.bar[0], 10);
    const std::vector<mlbarcode::Element> elements = mlbarcode::elements(mlbarcode::kEan13, "4901234567894");
    // An EAN-13 is 95 modules wide: guards of 3, 5 and 3 and twelve digits of 7. At 10 pixels each
    // that is 950. EAN-8 has eight digits between the same guards, 67 modules or 670 pixels.
    EXPECT_EQ(mlBarcodeLength(elements, widths), 950);
    const std::vector<mlbarcode::Element> ean8 = mlbarcode::elements(mlbarcode::kEan8, "49012347");
    EXPECT_EQ(mlBarcodeLength(ean8, widths), 670);
}

struct DefaultCase {
    int symbology;
    int module;
    int wideBar;
    int wideSpace;
    int gap;
};

class BarcodeDefaults : public ::testing::TestWithParam<DefaultCase> { };

TEST_P(BarcodeDefaults, DeriveFromTheModule)
{
    const DefaultCase& c = GetParam();
    const mlbarcode::Widths w = mlbarcode::defaultWidths(c.symbology, c.module, 0);
    EXPECT_EQ(w.bar[0], c.module);
    EXPECT_EQ(w.space[0], c.module);
    EXPECT_EQ(w.bar[1], c.wideBar);
    EXPECT_EQ(w.space[1], c.wideSpace);
    EXPECT_EQ(w.gap, c.gap);
}

// At module 10 the gap is three modules, 30 pixels. The wide elements are rounded, not cut off:
// 2.3 × 3 = 6.9 gives a Code 39 bar of 7 pixels, and 2.7 × 3 = 8.1 a space of 8.
INSTANTIATE_TEST_SUITE_P(
    Barcode, BarcodeDefaults,
    ::testing::Values(DefaultCase{mlbarcode::kCode39, 10, 23, 27, 30}, DefaultCase{mlbarcode::kCodabar, 10, 25, 25, 30},
                      DefaultCase{mlbarcode::kInterleaved25, 10, 26, 28, 30},
                      // Below 4 pixels the gap is four modules.
                      DefaultCase{mlbarcode::kCode39, 3, 7, 8, 12}, DefaultCase{mlbarcode::kEan13, 3, 6, 6, 12}),
    [](const auto& info) {
        return "symbology" + std::to_string(info.param.symbology) + "_module" + std::to_string(info.param.module);
    });

// An empty text is a valid, empty list, while a refused text gives no list at all; callers must
// keep the two apart. An empty part is not read as 0, so "1,2,3,4,,6,7,8" is refused despite its
// eight parts.
TEST(Barcode, WidthsListNeedsEightNumbers)
{
    EXPECT_EQ(mlbarcode::parseWidths(""), std::vector<std::int64_t>{});
    EXPECT_EQ(mlbarcode::parseWidths("1,2,3,4,5,6,7,8"), (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_FALSE(mlbarcode::parseWidths("1,2,3"));
    EXPECT_FALSE(mlbarcode::parseWidths("1,2,3,4,5,6,7,x"));
    EXPECT_FALSE(mlbarcode::parseWidths("1,2,3,4,5,6,7,-8"));
    EXPECT_FALSE(mlbarcode::parseWidths("1,2,3,4,,6,7,8"));
}

TEST(Barcode, InterleavedElementsTakeBarsAndSpacesFromAPair)
{
    // Start nnnn, then "1" (wnnnw) as bars interleaved with "2" (nwnnw) as spaces, then stop wnn.
    const std::vector<mlbarcode::Element> e = mlbarcode::elements(mlbarcode::kInterleaved25, "12");
    // Asserted because the loop uses the element index to read `expected`, which has 17 entries.
    ASSERT_EQ(e.size(), 4u + 10u + 3u);
    const int expected[] = {1, 1, 1, 1, 2, 1, 1, 2, 1, 1, 1, 1, 2, 2, 2, 1, 1};
    for (std::size_t k = 0; k < e.size(); ++k) {
        // Bars and spaces alternate without a break through start, pair and stop, beginning and
        // ending with a bar. Class 1 is narrow and class 2 wide.
        EXPECT_EQ(e[k].bar, k % 2 == 0) << k;
        EXPECT_EQ(e[k].widthClass, expected[k]) << k;
    }
}

// `upright` means that the stripes stand vertically, so the colours change along x; otherwise they
// change along y.
struct PlaceholderCase {
    int orientation;
    bool upright;
};

class BarcodePlaceholder : public ::testing::TestWithParam<PlaceholderCase> { };

TEST_P(BarcodePlaceholder, StripesAreThreePixelsEverySix)
{
    gdi::BitmapDC dc(QSize(40, 40), 96, 96);
    dc.clear(Qt::white);
    // The box covers x 10 to 27 and y 10 to 21. Eighteen pixels hold three full periods of six,
    // and orientations 2 and 3 start with black at the same edge as 0 and 1: the pattern is not
    // mirrored.
    mlDrawBarcodePlaceholder(dc, QRect(10, 10, 18, 12), GetParam().orientation);
    for (int k = 0; k < 18; ++k) {
        // Across the stripes from the box's start edge: 3 black, 3 white.
        const bool black = k % 6 < 3;
        const QPoint at = GetParam().upright ? QPoint(10 + k, 15) : QPoint(15, 10 + k);
        // Lying stripes run across the box's height, which is only 12 pixels; later samples would
        // fall outside it.
        if (!GetParam().upright && k >= 12)
            break;
        EXPECT_EQ(dc.pixel(at.x(), at.y()) == QColor(Qt::black), black) << k;
    }
    // The pixels just left of the box and just below it stay white, so the stripes keep within its
    // bounds.
    EXPECT_EQ(dc.pixel(9, 15), QColor(Qt::white));
    EXPECT_EQ(dc.pixel(15, 22), QColor(Qt::white));
}

INSTANTIATE_TEST_SUITE_P(Barcode, BarcodePlaceholder,
                         ::testing::Values(PlaceholderCase{0, true}, PlaceholderCase{1, false},
                                           PlaceholderCase{2, true}, PlaceholderCase{3, false}),
                         [](const auto& info) { return "orientation" + std::to_string(info.param.orientation); });

}  // namespace
