/*
 * Checks what the bitmap, printer and window contexts report about themselves: size in pixels,
 * resolution, margins and colours. It also checks two rules that go with them: a printer context
 * refuses to draw until a page is open, and a window context keeps its drawing until present
 * paints it elsewhere.
 */
#include "platform/gdi/BitmapDC.h"
#include "platform/gdi/PdfPrinterDC.h"
#include "platform/gdi/WindowDC.h"

#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(GdiCaps, BitmapReportsItsSizeResolutionAndColours)
{
    const gdi::BitmapDC colour(QSize(320, 200), 300, 150);
    const gdi::DeviceCaps& caps = colour.caps();
    EXPECT_EQ(caps.logPixelsX, 300);
    EXPECT_EQ(caps.logPixelsY, 150);
    EXPECT_EQ(caps.horzRes, 320);
    EXPECT_EQ(caps.vertRes, 200);
    EXPECT_EQ(caps.physicalWidth, 320);
    EXPECT_EQ(caps.physicalHeight, 200);
    EXPECT_EQ(caps.physicalOffsetX, 0);
    EXPECT_EQ(caps.physicalOffsetY, 0);
    EXPECT_EQ(caps.planes, 1);
    EXPECT_EQ(caps.colors(), 1 << 24);
    // The last pixel of the 320 by 200 bitmap: a new one is white right to its corner.
    EXPECT_EQ(colour.pixel(319, 199), QColor(Qt::white));

    // One plane of one bit: the two colours that make a device monochrome.
    const gdi::BitmapDC mono(QSize(8, 8), 96, 96, 1);
    EXPECT_EQ(mono.caps().planes, 1);
    EXPECT_EQ(mono.caps().colors(), 2);
}

TEST(GdiCaps, PrinterPageIsTheWholePaperAtItsResolution)
{
    const struct {
        QPageSize::PageSizeId paper;
        QPageLayout::Orientation orientation;
        int resolution;
        bool color;
        int width;
        int height;
        int colors;
    } cases[] = {
        // PDF pages are whole points: A4 595 × 842 pt, JIS B5 516 × 729 pt; pixels = points / 72 × dpi.
        {QPageSize::A4, QPageLayout::Portrait, 600, true, 4958, 7017, 1 << 24},
        {QPageSize::A4, QPageLayout::Landscape, 300, false, 3508, 2479, 2},
        {QPageSize::JisB5, QPageLayout::Portrait, 300, true, 2150, 3038, 1 << 24},
    };
    for (const auto& c : cases) {
        // A4 at 600 dpi gives 595 / 72 × 600 = 4958.3 and 842 / 72 × 600 = 7016.7 pixels;
        // landscape swaps the two sides before scaling.
        const gdi::PdfPrinterDC dc(gdi::PageFormat{QPageSize(c.paper), c.orientation, c.resolution, c.color});
        const gdi::DeviceCaps& caps = dc.caps();
        EXPECT_EQ(caps.logPixelsX, c.resolution);
        EXPECT_EQ(caps.logPixelsY, c.resolution);
        // One pixel of tolerance leaves the rounding open: the height of JIS B5 at 300 dpi is
        // exactly 3037.5.
        EXPECT_NEAR(caps.physicalWidth, c.width, 1);
        EXPECT_NEAR(caps.physicalHeight, c.height, 1);
        EXPECT_EQ(caps.horzRes, caps.physicalWidth);
        EXPECT_EQ(caps.vertRes, caps.physicalHeight);
        EXPECT_EQ(caps.physicalOffsetX, 0);
        EXPECT_EQ(caps.physicalOffsetY, 0);
        EXPECT_EQ(caps.colors(), c.colors);
    }
}

TEST(GdiCaps, PrinterDrawsNothingOutsideAPage)
{
    // No page is started on this context, so drawing calls must report failure.
    gdi::PdfPrinterDC dc(gdi::PageFormat{});
    EXPECT_FALSE(dc.rectangle(0, 0, 100, 100));
    EXPECT_FALSE(dc.textOut(0, 0, QStringLiteral("A")));
    // Measuring needs no page.
    EXPECT_GT(dc.textExtent(QStringLiteral("A")).width(), 0);
}

TEST(GdiCaps, WindowContextHasTheWindowsSizeAndShowsWhatWasDrawn)
{
    QWidget window;
    window.resize(120, 80);
    gdi::WindowDC dc(window);
    EXPECT_EQ(dc.caps().horzRes, 120);
    EXPECT_EQ(dc.caps().vertRes, 80);
    EXPECT_EQ(dc.caps().logPixelsX, window.logicalDpiX());
    EXPECT_GT(dc.caps().logPixelsX, 0);
    dc.select(gdi::Brush::solid(QColor(255, 0, 0)));
    ASSERT_TRUE(dc.rectangle(10, 10, 50, 40));

    // The target starts white and separate from the window, so colour can reach it only through
    // present.
    QImage shown(120, 80, QImage::Format_RGB32);
    shown.fill(Qt::white);
    QPainter painter(&shown);
    dc.present(painter);
    painter.end();
    EXPECT_EQ(shown.pixelColor(30, 25), QColor(255, 0, 0));
    // The corner belongs to the outline, which the default pen draws in black; only the inside
    // takes the red brush.
    EXPECT_EQ(shown.pixelColor(10, 10), QColor(Qt::black));
}

}  // namespace
