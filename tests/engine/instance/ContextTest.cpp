#include "tests/engine/support/FormFixture.h"

#include "engine/instance/MlContext.h"

#include <gtest/gtest.h>

namespace {

// A printer instance without a context, as the print bridge creates it before choosing the printer.
class Context : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(context.create({ML_KIND_PRINTER}), 0); }
    MlContext context;
};

TEST_F(Context, StringsOfAFreshInstanceAreEmpty)
{
    // Nothing is loaded or chosen yet, so there is no text to copy from (under the undefined
    // behaviour sanitizer a copy from the absent text fails this test).
    for (const int id : {ML_GET_TITLE_1, ML_GET_TITLE_2, ML_GET_TITLE_3, ML_GET_PRINTER_DEVICE}) {
        char buffer[8] = "xxxxxxx";
        EXPECT_EQ(context.getString(id, buffer), 0) << "id " << id;
        EXPECT_STREQ(buffer, "") << "id " << id;
    }
}

TEST_F(Context, TextSlotsKeepWholeCharacters)
{
    const QByteArray kanji("\x8a\xbf");  // 漢 in CP932
    const struct {
        QByteArray text;
        QByteArray kept;
    } cases[] = {
        {QByteArray(32, 'a'), QByteArray(32, 'a')},
        {QByteArray(40, 'a'), QByteArray(32, 'a')},
        {QByteArray(31, 'a') + kanji, QByteArray(31, 'a')},
        {QByteArray(30, 'a') + kanji + "bc", QByteArray(30, 'a') + kanji},
        {kanji.repeated(17), kanji.repeated(16)},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(context.setString(ML_TEXT_SLOT_2, c.text.constData()), 0);
        EXPECT_EQ(context.textSlot(2), c.kept) << c.text.size() << " bytes";
    }
}

TEST_F(Context, StyledPenIsOnePixelWide)
{
    ASSERT_EQ(context.setLong(ML_PEN_WIDTH, 50), 0);
    ASSERT_EQ(context.setLong(ML_PEN_STYLE, 2), 0);
    EXPECT_EQ(context.penWidth(), 1);
    EXPECT_EQ(context.penStyle(), 2);
}

TEST_F(Context, BrushKeepsTheNumberGiven)
{
    ASSERT_EQ(context.setLong(ML_BRUSH, 1000), 0);
    EXPECT_EQ(context.brush(), 1000);
    ASSERT_EQ(context.setLong(ML_BRUSH, 40), ML_ERR_PARAMETER);
    EXPECT_EQ(context.brush(), 1000);
}

TEST_F(Context, MonochromeStoresBlackTextAndWhiteBackground)
{
    ASSERT_EQ(context.colorMode(), 0);
    ASSERT_EQ(context.setLong(ML_TEXT_COLOR, 0x0000FF), 0);
    ASSERT_EQ(context.setLong(ML_BK_COLOR, 0x00FF00), 0);
    EXPECT_EQ(context.textColor(), 0u);
    EXPECT_EQ(context.bkColor(), 0xFFFFFFu);

    ASSERT_EQ(context.setLong(ML_COLOR_MODE, 1), 0);
    ASSERT_EQ(context.setLong(ML_TEXT_COLOR, 0x0000FF), 0);
    ASSERT_EQ(context.setLong(ML_BK_COLOR, 0x00FF00), 0);
    EXPECT_EQ(context.textColor(), 0x0000FFu);
    EXPECT_EQ(context.bkColor(), 0x00FF00u);
}

// The form's colour mode becomes the instance's when the form is loaded; mlSetLong 6 overrides it.
TEST_F(Context, TheFormsColourModeBecomesTheInstances)
{
    formfixture::FormFolder folder;
    for (const int mode : {1, 0}) {
        SCOPED_TRACE(mode);
        const QByteArray path = folder.write(
            QStringLiteral("mode%1.mfm").arg(mode),
            formfixture::compile(QStringLiteral("form colorMode=%1\npage key=\"A4\"\n").arg(mode)));
        ASSERT_EQ(context.setForm(path.constData(), 1, "", 100, 0, 0), 0);
        EXPECT_EQ(context.colorMode(), mode);
    }
    ASSERT_EQ(context.setLong(ML_COLOR_MODE, 1), 0);
    EXPECT_EQ(context.colorMode(), 1);
}

TEST_F(Context, SeparatorFillAndTruncationReachTheEditSettings)
{
    EXPECT_EQ(context.separator(), ',');
    ASSERT_EQ(context.setString(ML_SEPARATOR, ";"), 0);
    EXPECT_EQ(context.separator(), ';');
    ASSERT_EQ(context.setString(ML_SEPARATOR, "|"), ML_ERR_PARAMETER);
    EXPECT_EQ(context.separator(), ';');

    ASSERT_EQ(context.setString(ML_FILL_CHAR, "*x"), 0);
    EXPECT_EQ(context.editSettings().fill, '*');
    ASSERT_EQ(context.setString(ML_FILL_CHAR, ""), 0);
    EXPECT_FALSE(context.editSettings().fill.has_value());

    ASSERT_EQ(context.setLong(ML_TRUNCATE, 1), 0);
    EXPECT_TRUE(context.editSettings().truncate);
}

TEST(PatternBitmaps, HoldTheBrushPatterns)
{
    const MlPatternBitmaps patterns;
    EXPECT_EQ(patterns.bitmap(11), nullptr);
    EXPECT_EQ(patterns.bitmap(40), nullptr);
    // Pattern 12, first row C0: the two leftmost pixels are 1 bits (background colour).
    const QImage* first = patterns.bitmap(12);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->size(), QSize(8, 8));
    EXPECT_EQ(first->pixelIndex(0, 0), 1);
    EXPECT_EQ(first->pixelIndex(1, 0), 1);
    EXPECT_EQ(first->pixelIndex(2, 0), 0);
    // Pattern 39, rows 77 FF FF FF ...: row 0 has its 0 bits at x 0 and 4, row 1 none.
    const QImage* last = patterns.bitmap(39);
    ASSERT_NE(last, nullptr);
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(last->pixelIndex(x, 0), x % 4 == 0 ? 0 : 1) << x;
        EXPECT_EQ(last->pixelIndex(x, 1), 1) << x;
    }
}

}  // namespace
