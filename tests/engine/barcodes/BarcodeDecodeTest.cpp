/*
 * Draws barcodes through the exported calls onto a bitmap page and checks what arrives there.
 * Accepted symbols are saved as a PNG and read back by zbarimg, so the bars are judged by a
 * decoder that shares no code with the engine. Refused ones must return their code and leave the
 * page white. The last tests take the route through a form, where the item's definition supplies
 * symbology and widths and the caller supplies only the text. In each drawing test the page has to
 * be ended before its image can be examined.
 */
#include "engine/include/mlreport.h"
#include "tests/engine/support/BitmapPage.h"
#include "tests/engine/support/FormFixture.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <string>

namespace {

// A null `decoded` means that the expected data is taken from the text the engine itself reports,
// as for Codabar with its added check character.
struct SymbolCase {
    const char* what;
    int32_t symbology;
    const char* code;
    int32_t check;
    const char* widths;  // hundredths of a millimetre
    const char* decoded;  // what the independent decoder reads: symbology name and data
};

struct DecodeCase {
    SymbolCase symbol;
    int32_t orientation;
};

// EAN modules of 0.8 mm, and narrow and wide elements of 0.8 and 2 mm: some pixels wide at a
// screen's resolution.
constexpr const char* kEanWidths = "80,160,240,320,80,160,240,320";
// Two-width symbologies need only a narrow and a wide element, but the list must still have eight
// numbers; the zeros fill the unused places.
constexpr const char* kTwoWidths = "80,200,0,0,80,200,0,0";

// The decoded data is longer than the code where a digit is added. For "1234567" the weights 3 and
// 1 alternate from the right: 3 × (7+5+3+1) + (6+4+2) = 60, so the check digit is 0 and the symbol
// holds "12345670".
const SymbolCase kSymbols[] = {
    {"ean13", 1, "490123456789", 0, kEanWidths, "EAN-13:4901234567894"},
    {"ean8", 2, "4901234", 0, kEanWidths, "EAN-8:49012347"},
    {"code39", 3, "CODE39", 0, kTwoWidths, "CODE-39:CODE39"},
    {"codabar", 4, "A40156B", 1, kTwoWidths, nullptr},
    {"itf", 5, "1234567", 0, kTwoWidths, "I2/5:12345670"},
};

// zbarimg in raw mode, every symbology enabled; what it read, one symbol a line.
QString decode(const QString& image)
{
    // Problems with the tool come back as ordinary text. It matches no expected value, so a
    // missing zbarimg fails the test with a readable reason instead of passing unnoticed.
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbarimg.isEmpty())
        return QStringLiteral("zbarimg not installed");
    QProcess process;
    process.start(zbarimg, {QStringLiteral("-q"), QStringLiteral("-Senable"), image});
    // Waits at most 30 seconds. A process that could not be started also ends up here, since there
    // is nothing to wait for.
    if (!process.waitForFinished(30000))
        return QStringLiteral("zbarimg did not finish");
    return QString::fromLatin1(process.readAllStandardOutput()).trimmed();
}

class BarcodeDecoding : public BitmapPage, public ::testing::WithParamInterface<DecodeCase> { };

TEST_P(BarcodeDecoding, IsReadByAnIndependentDecoder)
{
    const DecodeCase& c = GetParam();
    char result[56] = {};
    ASSERT_EQ(mlDrawBarcode(handle(), 3000, 3000, 2000, c.symbol.widths, 80, c.symbol.symbology, c.symbol.check,
                            c.orientation, c.symbol.code, result),
              0);
    const QImage page = endPage();
    ASSERT_FALSE(page.isNull());
    const QString png = path(QStringLiteral("page.png"));
    ASSERT_TRUE(page.save(png));
    // Codabar is compared with the text written to `result`, so this case proves that the bars
    // agree with the reported text, not that the check character itself is right.
    const QString expected = c.symbol.decoded ? QString::fromLatin1(c.symbol.decoded)
                                              : QStringLiteral("Codabar:") + QString::fromLatin1(result);
    EXPECT_EQ(decode(png), expected) << "encoded " << result;
}

// Pairs each symbol with the four orientations 0 to 3: five symbols make 20 cases.
std::vector<DecodeCase> allCases()
{
    std::vector<DecodeCase> cases;
    for (const SymbolCase& symbol : kSymbols) {
        for (int32_t orientation = 0; orientation < 4; ++orientation)
            cases.push_back({symbol, orientation});
    }
    return cases;
}

// GoogleTest needs unique names of letters, digits and underscores, hence the orientation is
// appended, as in "ean13_orientation0".
INSTANTIATE_TEST_SUITE_P(Barcode, BarcodeDecoding, ::testing::ValuesIn(allCases()), [](const auto& info) {
    return std::string(info.param.symbol.what) + "_orientation" + std::to_string(info.param.orientation);
});

// The fields stand in the order of mlDrawBarcode's parameters, so a row of the table reads like
// the call.
struct ArgumentCase {
    const char* what;
    int32_t x;
    int32_t y;
    int32_t height;
    const char* widths;
    int32_t gap;
    int32_t symbology;
    int32_t check;
    int32_t orientation;
    const char* code;
    int32_t expected;
};

class BarcodeArguments : public BitmapPage, public ::testing::WithParamInterface<ArgumentCase> { };

TEST_P(BarcodeArguments, AreCheckedBeforeAnythingIsDrawn)
{
    const ArgumentCase& c = GetParam();
    char result[56] = {};
    // This is an EXPECT so that the page is still examined when the code is wrong.
    EXPECT_EQ(mlDrawBarcode(handle(), c.x, c.y, c.height, c.widths, c.gap, c.symbology, c.check, c.orientation, c.code,
                            result),
              c.expected);
    const QImage page = endPage();
    ASSERT_FALSE(page.isNull());
    // Nothing of a refused barcode reaches the page.
    QImage white(page.size(), page.format());
    // The blank image takes the page's size and format, leaving the pixels as the only possible
    // difference.
    white.fill(Qt::white);
    EXPECT_EQ(page, white);
}

// Each row spoils one argument of an otherwise acceptable call, so the code can have only one
// cause. "49012345678X" has the twelve characters EAN-13 accepts, which makes the letter the error
// and not the length. Orientation 4 and symbology 6 are the first values past their ranges. Empty
// widths ask for the defaults and are no error.
INSTANTIATE_TEST_SUITE_P(
    Barcode, BarcodeArguments,
    ::testing::Values(ArgumentCase{"negative_x", -1, 0, 1000, "", 0, 1, 0, 0, "490123456789", ML_ERR_PARAMETER},
                      ArgumentCase{"negative_y", 0, -1, 1000, "", 0, 1, 0, 0, "490123456789", ML_ERR_PARAMETER},
                      ArgumentCase{"zero_height", 0, 0, 0, "", 0, 1, 0, 0, "490123456789", ML_ERR_PARAMETER},
                      ArgumentCase{"orientation_4", 0, 0, 1000, "", 0, 1, 0, 4, "490123456789", ML_ERR_PARAMETER},
                      ArgumentCase{"empty_code", 0, 0, 1000, "", 0, 1, 0, 0, "", ML_ERR_PARAMETER},
                      ArgumentCase{"symbology_6", 0, 0, 1000, "", 0, 6, 0, 0, "1234", ML_ERR_PARAMETER},
                      ArgumentCase{"code39_check_2", 0, 0, 1000, "", 0, 3, 2, 0, "ABC", ML_ERR_PARAMETER},
                      ArgumentCase{"codabar_negative_gap", 0, 0, 1000, "", -1, 4, 0, 0, "A1A", ML_ERR_PARAMETER},
                      ArgumentCase{"widths_not_eight", 0, 0, 1000, "10,20", 0, 3, 0, 0, "ABC", ML_ERR_PARAMETER},
                      ArgumentCase{"ean13_eleven_digits", 0, 0, 1000, "", 0, 1, 0, 0, "49012345678",
                                   ML_ERR_BARCODE_LENGTH},
                      ArgumentCase{"ean13_letter", 0, 0, 1000, "", 0, 1, 0, 0, "49012345678X", ML_ERR_BARCODE_CHAR},
                      ArgumentCase{"code39_star", 0, 0, 1000, "", 0, 3, 0, 0, "ABC*", ML_ERR_BARCODE_CHAR}),
    [](const auto& info) { return std::string(info.param.what); });

// The result buffer is required even though the barcode goes to the page, and handle 0 is refused
// with its own code. With the check turned on, CODE39 gains a "W" before the closing asterisk.
TEST_F(BitmapPage, DrawBarcodeWritesTheEncodedTextAndNeedsAResultBuffer)
{
    char result[56] = {};
    EXPECT_EQ(mlDrawBarcode(handle(), 0, 0, 1000, "", 0, 1, 0, 0, "490123456789", nullptr), ML_ERR_PARAMETER);
    EXPECT_EQ(mlDrawBarcode(0, 0, 0, 1000, "", 0, 1, 0, 0, "490123456789", result), ML_ERR_HANDLE);
    ASSERT_EQ(mlDrawBarcode(handle(), 0, 0, 1000, "", 0, 3, 1, 0, "CODE39", result), 0);
    EXPECT_STREQ(result, "*CODE39W*");
}

// A form whose barcode field is Code 39 with the test's widths, and a fixed EAN-8 item.
QString barcodeForm()
{
    // The doubled backslash puts a backslash and a "t" into the form source, not a tab character.
    // The two items cannot overlap: the first ends at y = 1440 + 850 = 2290, the second starts at
    // 4320.
    return QStringLiteral(
        "form\n"
        "page\n"
        "big definition=\"CODE\\t3\\t0\\t150\\t80\\t200\\t0\\t0\\t80\\t200\\t0\\t0\\t80\\t0\" content=11 "
        "x=1440 y=1440 width=4000 height=850\n"
        "big definition=\"FIXED\\t2\\t0\\t150\\t80\\t160\\t240\\t320\\t80\\t160\\t240\\t320\\t0\\t0\\t4901234\" "
        "content=11 fixed=1 x=1440 y=4320 width=4000 height=850\n");
}

class BarcodeField : public BitmapPage {
protected:
    void SetUp() override
    {
        BitmapPage::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // checked here before the handle is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        const QByteArray form = m_forms.write(QStringLiteral("codes.mfm"), formfixture::compile(barcodeForm()));
        ASSERT_EQ(mlSetForm(handle(), form.constData(), 1, "", 100, 0, 0), 0);
    }

    // A member and not a local of SetUp, so that the folder object lives as long as the test that
    // uses the form.
    formfixture::FormFolder m_forms;
};

// Lower case is refused because the item is Code 39; the caller never names the symbology. The
// item's definition has the check turned off, so the text comes back as "*CODE39*" without a "W".
TEST_F(BarcodeField, IsValidatedWithItsItemsSymbology)
{
    char result[56] = {};
    EXPECT_EQ(mlSetFieldBarcode(handle(), "CODE", "code39", result), ML_ERR_BARCODE_CHAR);
    EXPECT_EQ(mlSetFieldBarcode(handle(), "NOPE", "CODE39", result), ML_ERR_NO_FIELD);
    ASSERT_EQ(mlSetFieldBarcode(handle(), "CODE", "CODE39", result), 0);
    EXPECT_STREQ(result, "*CODE39*");
}

TEST_F(BarcodeField, FieldAndFixedItemsAreDrawnAndDecoded)
{
    char result[56] = {};
    // Only the field is given a value; the fixed item brings its code in its definition and must
    // appear without any call.
    ASSERT_EQ(mlSetFieldBarcode(handle(), "CODE", "PERTN-18", result), 0);
    ASSERT_EQ(mlDrawForm(handle(), ML_PART_ALL), 0);
    const QImage page = endPage();
    ASSERT_FALSE(page.isNull());
    const QString png = path(QStringLiteral("form.png"));
    ASSERT_TRUE(page.save(png));
    QStringList decoded = decode(png).split(QLatin1Char('\n'));
    // Sorting makes the comparison independent of the order in which the decoder reports the two
    // symbols.
    decoded.sort();
    EXPECT_EQ(decoded, (QStringList{QStringLiteral("CODE-39:PERTN-18"), QStringLiteral("EAN-8:49012347")}));
}

}  // namespace
