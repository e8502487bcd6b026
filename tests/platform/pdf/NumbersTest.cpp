#include "platform/pdf/Numbers.h"

#include <gtest/gtest.h>

namespace {

// Pages state their numbers as the PDFs of Qt's writer did, so that they render to the same pixels.
TEST(PdfNumbers, NineSignificantDigitsCutNotRounded)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0 "},
        {729, "729 "},
        {-1125, "-1125 "},
        {72.0 / 600, "0.120000000 "},  // the page's scale at 600 dpi
        {-87.984375, "-87.9843750 "},  // a baseline in 26.6 fixed point
        {1802 * 1000.0 / 2048, "879.882812 "},  // 879.8828125, its last digit cut
        {2.88, "2.87999999 "},  // a stretch of 288 %, as the double holds it
        {0.5, "0.500000000 "},
        {-0.0000000001, "-0 "},  // below the last digit
        {123456789.5, "123456789 "},  // no room left for the fraction
        {1e12, "0 "},  // out of range
    };
    for (const auto& c : cases) {
        QByteArray out;
        pdf::appendReal(out, c.value);
        EXPECT_EQ(out, QByteArray(c.text)) << c.value;
    }
}

TEST(PdfNumbers, IntegersWithTheirSign)
{
    QByteArray out;
    for (const long long value : {0LL, 7LL, -42LL, 2147483648LL})
        pdf::appendInt(out, value);
    EXPECT_EQ(out, QByteArray("0 7 -42 2147483648 "));
}

}  // namespace
