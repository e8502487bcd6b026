/*
 * Runs the pertn program as a separate process and checks its render-form command from outside, by
 * exit code, printed text and the PNG it leaves. Bad arguments must end with code 2 and the usage,
 * while a missing form or an unknown field ends with code 1 and a message. The page tests build on
 * CupsTest, render into one temporary path and compare the picture with sizes and boxes worked out
 * here from the form's twips. Because that path is reused within a test, each picture has to be
 * checked or loaded before the next rendering.
 */
#include "platform/spooler/CupsTest.h"
#include "support/PertnProcess.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRect>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::runPertn;

const QString kSampleForm = QStringLiteral(PERTN_STAGE_DIR "/bin/sample.mfm");

// The sample's paper, A4 in twips, and the box of its field Bamei (forms/sample.mfms).
constexpr int kPaperWidth = 11906;
constexpr int kPaperHeight = 16838;
const QRect kBameiBox(7937, 10206, 2268, 454);

// A page side in pixels as the engine sizes the bitmap: twips to tenths of a millimetre as the
// engine reports the paper, then hundredths of a millimetre to pixels in its integer steps.
int pagePixels(int twips, int dpi)
{
    // Dividing by 10 and multiplying back drops the last digit on purpose: A4 width 11906 gives
    // 21002, then 21000, which is 210 mm.
    const long long hundredths = static_cast<long long>(twips) * 1764 / 1000 / 10 * 10;
    // The inner division truncates first, and the order matters: at 600 dpi it is 423, so 21000
    // becomes 4964 pixels, where exact arithmetic would give 4960. dpi must lie between 1 and
    // 254000, or a divisor becomes zero.
    return int(hundredths * 100 / (254000 / dpi));
}

// The box in pixels, one pixel inside its edges; form x becomes x * dpi / 1440.
QRect pixelBox(const QRect& twips, int dpi)
{
    const auto px = [dpi](int v) { return v * dpi / 1440; };
    // QRect takes both corners as inside the box, so the far side loses one pixel for that and one
    // for the margin. At 200 dpi the Bamei box runs from x 1103 to 1415.
    return QRect(QPoint(px(twips.left()) + 1, px(twips.top()) + 1),
                 QPoint(px(twips.left() + twips.width()) - 2, px(twips.top() + twips.height()) - 2));
}

int nonWhitePixels(const QImage& image, const QRect& box)
{
    int count = 0;
    // bottom() and right() belong to the box, hence <=. The box must lie within the image, since a
    // position outside yields an invalid colour that would count as not white.
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            count += image.pixelColor(x, y) != QColor(Qt::white) ? 1 : 0;
    return count;
}

struct UsageCase {
    const char* what;
    QStringList arguments;
};

class RenderFormUsage : public ::testing::TestWithParam<UsageCase> { };

TEST_P(RenderFormUsage, IsRefusedWithTheUsageAndNoPicture)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("page.png"));
    QStringList arguments{QStringLiteral("render-form")};
    // The case table cannot know the temporary directory, so PNG and FORM stand for the real
    // paths. Only a whole argument is replaced; the option --png stays as it is.
    for (const QString& argument : GetParam().arguments)
        arguments << (argument == QLatin1String("PNG")        ? png
                          : argument == QLatin1String("FORM") ? kSampleForm
                                                              : argument);
    const testsupport::ProgramRun run = runPertn(arguments);
    EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QLatin1String("usage: pertn render-form FORM.mfm"))) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(png));
}

// Each case's first string becomes part of the test name, so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    RenderForm, RenderFormUsage,
    ::testing::Values(UsageCase{"no_form", {"--page", "1", "--png", "PNG"}},
                      UsageCase{"no_page", {"FORM", "--png", "PNG"}}, UsageCase{"no_png", {"FORM", "--page", "1"}},
                      UsageCase{"page_0", {"FORM", "--page", "0", "--png", "PNG"}},
                      UsageCase{"page_not_a_number", {"FORM", "--page", "one", "--png", "PNG"}},
                      UsageCase{"dpi_0", {"FORM", "--page", "1", "--dpi", "0", "--png", "PNG"}},
                      UsageCase{"dpi_too_fine", {"FORM", "--page", "1", "--dpi", "100000", "--png", "PNG"}},
                      UsageCase{"field_without_value", {"FORM", "--page", "1", "--field", "Bamei", "--png", "PNG"}},
                      UsageCase{"field_without_name", {"FORM", "--page", "1", "--field", "=x", "--png", "PNG"}},
                      UsageCase{"value_outside_cp932",
                                {"FORM", "--page", "1", "--field", "Bamei=\U0001F40E", "--png", "PNG"}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(RenderForm, AMissingFormIsNamedAndFails)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("page.png"));
    const QString form = dir.filePath(QStringLiteral("missing.mfm"));
    const testsupport::ProgramRun run = runPertn({QStringLiteral("render-form"), form, QStringLiteral("--page"),
                                                  QStringLiteral("1"), QStringLiteral("--png"), png});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(form)) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(png));
}

TEST(RenderForm, IsListedInTheHelp)
{
    const testsupport::ProgramRun run = runPertn({QStringLiteral("--help")});
    EXPECT_EQ(run.exitCode, 0);
    // The help is expected on standard output, unlike the usage after a bad call, which goes to
    // standard error.
    EXPECT_TRUE(run.out.contains(QLatin1String("pertn render-form FORM.mfm --page N"))) << run.out.toStdString();
}

// Rendering measures the page against the test server's default printer.
class RenderFormPage : public CupsTest {
protected:
    testsupport::ProgramRun render(const QStringList& options) const
    {
        // The options come after the fixed arguments, so a test passes only what it adds, such as
        // --dpi or --field.
        return runPertn(QStringList{QStringLiteral("render-form"), kSampleForm, QStringLiteral("--page"),
                                    QStringLiteral("1"), QStringLiteral("--png"), png()}
                        + options);
    }
    QString png() const { return m_dir.filePath(QStringLiteral("sample.png")); }

    QTemporaryDir m_dir;
};

// Every resolution the help names, from 1 dpi (a page of a few pixels) to 600 dpi and more, beyond
// the image size Qt reads by default.
TEST_F(RenderFormPage, IsAsLargeAsThePaperAtTheResolution)
{
    for (const int dpi : {200, 72, 1, 25, 600}) {
        // 200 is rendered without --dpi, which pins it as the default resolution.
        const testsupport::ProgramRun run = dpi == 200 ? render({})
                                                       : render({QStringLiteral("--dpi"), QString::number(dpi)});
        // Stops here on failure, because the previous resolution's picture would still be at the
        // same path.
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        QImageReader reader(png(), "PNG");
        // Zero lifts Qt's allocation limit; with a limit, a page too large for it would read as a
        // null image.
        reader.setAllocationLimit(0);
        const QImage page = reader.read();
        ASSERT_FALSE(page.isNull()) << dpi << " dpi";
        EXPECT_EQ(page.size(), QSize(pagePixels(kPaperWidth, dpi), pagePixels(kPaperHeight, dpi))) << dpi << " dpi";
    }
}

// The shipped race form's 18-runner page, B4 landscape, at 600 dpi: 8605 x 6075 pixels.
TEST_F(RenderFormPage, ShippedFormAt600DpiIsDrawnWhole)
{
    const testsupport::ProgramRun run = runPertn(
        {QStringLiteral("render-form"), QStringLiteral(PERTN_STAGE_DIR "/bin/pertn.mfm"), QStringLiteral("--page"),
         QStringLiteral("18"), QStringLiteral("--dpi"), QStringLiteral("600"), QStringLiteral("--png"), png()});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QImageReader reader(png(), "PNG");
    // The size comes from the same integer steps as in pagePixels: 36400 * 100 / 423 is 8605 and
    // 25700 * 100 / 423 is 6075.
    EXPECT_EQ(reader.size(), QSize(8605, 6075));
}

TEST_F(RenderFormPage, DrawsTheFieldValueInItsBoxAndNothingWithoutIt)
{
    ASSERT_EQ(render({}).exitCode, 0);
    const QImage empty(png(), "PNG");
    ASSERT_FALSE(empty.isNull());
    // The blank box is the baseline: it shows that the pixels counted below come from the value
    // and not from the form's own lines.
    EXPECT_EQ(nonWhitePixels(empty, pixelBox(kBameiBox, 200)), 0);

    const testsupport::ProgramRun run = render({QStringLiteral("--field"), QStringLiteral("Bamei=サンプルホース")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage filled(png(), "PNG");
    ASSERT_FALSE(filled.isNull());
    EXPECT_GT(nonWhitePixels(filled, pixelBox(kBameiBox, 200)), 50);
}

TEST_F(RenderFormPage, AFieldThePageLacksFailsWithTheEnginesCode)
{
    const testsupport::ProgramRun run = render({QStringLiteral("--field"), QStringLiteral("NoSuchField=1")});
    // The argument is well formed, so this is a failure while rendering, code 1, and not a usage
    // error, code 2.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QLatin1String("code -70"))) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(png()));
}

}  // namespace
