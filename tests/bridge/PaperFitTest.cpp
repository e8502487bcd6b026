#include "bridge/PaperFit.h"

#include <gtest/gtest.h>

namespace {

using paperfit::kA3;
using paperfit::kA4;
using paperfit::kB4;

const QByteArray kA4Media = "iso_a4_210x297mm";
const QByteArray kA3Media = "iso_a3_297x420mm";
const QByteArray kB4Media = "jis_b4_257x364mm";
const QByteArray kLetterMedia = "na_letter_8.5x11in";

struct PaperCase {
    int wanted;
    QByteArrayList media;
    std::optional<int> paper;
    QByteArray defaultMedia = {};
};

// The form asks for B4 (code 12).
const PaperCase kPaperCases[] = {
    {0, {}, kB4},  // a file, or a queue that does not tell: the form's own
    {0, {kA4Media, kB4Media}, kB4},
    {0, {kLetterMedia, kA4Media}, kA4},  // A4 (62370 mm²) is larger than Letter (60322 mm²)
    {0, {kA4Media, kA3Media}, kA3},  // the largest, even above the form's
    // The paper loaded comes first: a home printer that names Legal but prints on A4.
    {0, {kA4Media, kLetterMedia, "na_legal_8.5x14in"}, kA4, kA4Media},
    {0, {kA4Media, kLetterMedia, "na_legal_8.5x14in"}, 5},  // no default told: the largest named, Legal
    {0, {"custom_min_10x10mm"}, kB4},  // no usual paper: the printer decides
    // A queue names its papers by its own measures: cups-pdf's B4 is 256.47 x 363.01 mm.
    {0, {kA4Media, "custom_256.47x363.01mm_256.47x363.01mm"}, kB4},
    // A custom size range that holds B4, and one that ends at a home printer's width.
    {0, {kA4Media, "custom_min_0.5x0.5in", "custom_max_35277.78x35277.78mm"}, kB4},
    {0, {kA4Media, "custom_min_0.5x0.5in", "custom_max_8.5x14in"}, kA4},  // a range is no paper loaded
    {kA4, {}, kA4},
    {kA4, {kA4Media}, kA4},
    {kA3, {kA4Media}, std::nullopt},  // the user's choice is not taken
};

TEST(PaperFit, PaperIsTheOneAskedForOrTheLargestTheQueueTakes)
{
    for (const PaperCase& c : kPaperCases)
        EXPECT_EQ(paperfit::choosePaper(kB4, c.wanted, c.media, c.defaultMedia), c.paper)
            << c.wanted << " " << c.media.join(' ').data();
}

struct FitCase {
    int paper;
    int orientation;
    int width;  // tenths of a millimetre
    int height;
    paperfit::PageFit fit;
};

// B4 is 257 x 364 mm, A4 210 x 297 mm, A3 297 x 420 mm.
const FitCase kFitCases[] = {
    {kB4, 2, 3640, 2570, {kB4, 100, 0, 0}},
    // 297/364 = 81.6 % and 210/257 = 81.7 %: 81 %; 364 x 0.81 = 294.84 mm, 257 x 0.81 = 208.17 mm, centred.
    {kA4, 2, 3640, 2570, {kA4, 81, 108, 91}},
    {kA4, 1, 2570, 3640, {kA4, 81, 91, 108}},
    // 420/364 = 115.4 %, 297/257 = 115.6 %: 115 %; 418.6 x 295.55 mm.
    {kA3, 2, 3640, 2570, {kA3, 115, 70, 72}},
};

TEST(PaperFit, PageIsScaledWholeAndCentredOnOtherPaper)
{
    for (const FitCase& c : kFitCases) {
        const paperfit::PageFit fit = paperfit::fit(c.paper, kB4, c.orientation, c.width, c.height);
        EXPECT_EQ(fit.paper, c.fit.paper);
        EXPECT_EQ(fit.scale, c.fit.scale) << c.paper;
        EXPECT_EQ(fit.offsetX, c.fit.offsetX) << c.paper;
        EXPECT_EQ(fit.offsetY, c.fit.offsetY) << c.paper;
    }
}

TEST(PaperFit, NamesOfThePapersAUserChooses)
{
    EXPECT_EQ(paperfit::paperOfName(QStringLiteral("a4")), kA4);
    EXPECT_EQ(paperfit::paperOfName(QStringLiteral("B4")), kB4);
    EXPECT_EQ(paperfit::paperOfName(QStringLiteral("A5")), 0);
    EXPECT_EQ(paperfit::paperName(kA3), QStringLiteral("A3"));
    EXPECT_EQ(paperfit::paperName(13), QString());
}

}  // namespace
