/*
 * Calls the drawing and setting exports with coordinates, sizes and counts at the limits of a
 * 32-bit integer. A table pairs each call with its expected answer, and one parameterized test
 * runs it on a fresh bitmap page and then ends that page. The return code is only half of the
 * check: the other half is that the call comes back at all and leaves the instance usable.
 */
#include "engine/include/mlreport.h"
#include "tests/engine/support/BitmapPage.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// Arguments at the ends of their types: every call answers with 0 or a code, computing its
// coordinates and sizes without overflow. The sanitized build (PERTN_SANITIZE) makes any
// undefined behaviour on the way fatal.
struct ExtremeCase {
    const char* what;
    // A plain function pointer, so the lambdas in the table can capture nothing; whatever they
    // need besides the handle has to be a constant or a global.
    int32_t (*call)(int32_t handle);
    int32_t expected;  // 1: any answer that is 0 or a code
};

// Free to serve as a marker because answers are 0 or negative codes, so 1 is never a real
// expectation.
constexpr int32_t kAny = 1;
constexpr int32_t kMax = INT32_MAX;
constexpr int32_t kMin = INT32_MIN;
// Global because the barcode lambda cannot capture a local buffer.
char g_result[64];

// Adding position and size is where these values overflow: kMax + kMax is 4294967294, twice what
// an int32_t holds. The polygon does it in text, since 9999999999 is already too large when
// parsed. An exact code stands where the answer is fixed, such as the image file that cannot be
// opened; the other rows accept success or refusal.
const ExtremeCase kExtremes[] = {
    {"fitted_text_in_a_huge_box", [](int32_t h) { return mlExtDrawText(h, 0, 0, kMax, kMax, 2, "huge box"); },
     ML_ERR_PARAMETER},
    {"fitted_text_from_the_far_left", [](int32_t h) { return mlExtDrawText(h, kMin, kMin, kMax, kMax, 1, "x"); },
     ML_ERR_PARAMETER},
    {"bar_chart_in_a_huge_box",
     [](int32_t h) { return mlDrawGraph(h, 1, 0, 0, kMax, kMax, "1,2", "Sans,10", "0,10,1", "A,255", "X,0,Y,0"); },
     ML_ERR_PARAMETER},
    {"radar_past_the_last_coordinate",
     [](int32_t h) { return mlDrawGraph(h, 4, kMax, kMax, kMax, kMax, "1,2,3", "", "0,10,1", "A,255", "X,0,Y,0,Z,0"); },
     ML_ERR_PARAMETER},
    {"line_across_everything", [](int32_t h) { return mlDrawLine(h, kMin, kMin, kMax, kMax); }, kAny},
    {"box_with_the_largest_radius", [](int32_t h) { return mlDrawBox(h, kMin, kMin, kMax, kMax, kMax, 15); }, kAny},
    {"extended_box", [](int32_t h) { return mlExtDrawBox(h, 0, 0, kMax, kMax, kMin, 15); }, kAny},
    {"ellipse", [](int32_t h) { return mlDrawEllipse(h, kMin, kMin, kMax, kMax); }, kAny},
    {"extended_ellipse", [](int32_t h) { return mlExtDrawEllipse(h, kMax, kMax, kMin, kMin); }, kAny},
    {"arc", [](int32_t h) { return mlDrawArc(h, kMin, kMin, kMax, kMax, kMax, kMin, kMin, kMax, 2); }, kAny},
    {"polygon_of_ten_digit_points",
     [](int32_t h) { return mlDrawPolygon(h, 1, 0, "9999999999,-999999999,9999999999,9999999999,0,0"); }, kAny},
    {"text_in_a_huge_box",
     [](int32_t h) { return mlDrawText(h, kMin, kMin, kMax, kMax, 255, 255, 3, 1, 2, 1, 1, "ABC"); }, kAny},
    {"image_at_its_own_resolution", [](int32_t h) { return mlDrawImage(h, kMax, kMax, kMin, kMin, 1, 2, "none.bmp"); },
     ML_ERR_FILE_OPEN},
    {"barcode_far_out",
     [](int32_t h) { return mlDrawBarcode(h, kMax, kMax, kMax, "", 0, 1, 0, 3, "490123456789", g_result); }, kAny},
    {"widest_pen", [](int32_t h) { return mlSetLong(h, ML_PEN_WIDTH, kMax); }, kAny},
    {"largest_font", [](int32_t h) { return mlSetFont(h, "Sans", 2000, 1, 1, 1000, 359); }, 0},
    {"largest_bitmap", [](int32_t h) { return mlCreateBitmap(h, kMax, kMax); }, kAny},
};

class ExtremeArguments : public BitmapPage, public ::testing::WithParamInterface<ExtremeCase> { };

TEST_P(ExtremeArguments, AreAnsweredWithoutOverflow)
{
    const int32_t rc = GetParam().call(handle());
    // A positive answer would be neither success nor a code, so it fails even where the exact
    // result is left open.
    if (GetParam().expected == kAny)
        EXPECT_LE(rc, 0);
    else
        EXPECT_EQ(rc, GetParam().expected);
    // The instance goes on: its page ends.
    EXPECT_EQ(mlEndPage(handle()), 0);
}

INSTANTIATE_TEST_SUITE_P(Exports, ExtremeArguments, ::testing::ValuesIn(kExtremes),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
