/*
 * Checks that a window frame lying partly or wholly outside a screen's area comes back fitted into
 * it, and that a frame on no screen still gets the area of one.
 */
#include "platform/ui/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

TEST(ScreenFit, AFrameIsMovedAndShrunkIntoTheArea)
{
    const QRect area(0, 0, 800, 500);
    // In the second row 678 + 230 passes 800, so x becomes 800 - 230 = 570, and likewise y becomes
    // 500 - 170 = 330. The last row keeps its minimum width of 900 from x = 0 and hangs out on the
    // right.
    const struct {
        const char* name;
        QRect frame;
        QSize minimum;
        QRect fitted;
    } cases[] = {
        {"inside stays", QRect(100, 50, 230, 170), {}, QRect(100, 50, 230, 170)},
        {"past the right and bottom edges", QRect(678, 370, 230, 170), {}, QRect(570, 330, 230, 170)},
        {"left of and above the area", QRect(-3000, -40, 230, 170), {}, QRect(0, 0, 230, 170)},
        {"on a screen that is gone", QRect(2600, 1200, 230, 170), {}, QRect(570, 330, 230, 170)},
        {"larger than the area", QRect(10, 10, 1102, 665), {}, QRect(0, 0, 800, 500)},
        {"a minimum larger than the area keeps the corner", QRect(300, 300, 900, 300), QSize(900, 200),
         QRect(0, 200, 900, 300)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ui::fitInto(c.frame, area, c.minimum), c.fitted);
    }
}

TEST(ScreenFit, TheAreaOfTheNearestScreenWhenNoneHoldsTheFrame)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(ui::availableArea(QRect(screen.center(), QSize(10, 10))), screen);
    EXPECT_EQ(ui::availableArea(QRect(screen.right() + 5000, screen.bottom() + 5000, 230, 170)), screen);
    EXPECT_EQ(ui::availableArea(QRect(-5000, -5000, 230, 170)), screen);
}

}  // namespace
