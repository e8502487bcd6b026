/*
 * Drives a small calendar popup with mouse and keyboard and checks the date shown, the signals
 * sent and the painted colours. Months and days count from 0 in the popup, so (2004, 5, 11) is 12
 * June 2004. While open, the popup disables its owner; choosing a day or cancelling enables the
 * owner again, hides the popup and has it delete itself later. The fixture therefore holds it
 * through a QPointer, which turns null when that happens.
 */
#include "app/screens/MonthPopup.h"

#include "platform/clock/Clock.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

// One open popup on a stand-in owner; closed and gone at the end of the test.
class MonthPopupTest : public testing::Test {
protected:
    void open(int year, int month, int day)
    {
        // Covers both a popup still open from an earlier round and one that has already deleted
        // itself: in that case the QPointer is null and the delete does nothing.
        delete popup;
        popup = new CMonthPopup(&owner, QPoint(10, 20), year, month, day);
        popup->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    }
    // Runs before the fixture's members are destroyed, so the popup goes while its owner still
    // exists.
    void TearDown() override { delete popup; }

    void click(const QRect& rect, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(popup, button, {}, rect.center());
    }
    void expectShown(int year, int month, int day) const
    {
        EXPECT_EQ(popup->year(), year);
        EXPECT_EQ(popup->month(), month);
        EXPECT_EQ(popup->day(), day);
    }

    QWidget owner;
    QPointer<CMonthPopup> popup;
};

TEST(MonthPopupCalendar, DaysOfFebruaryInLeapYears)
{
    // Month 1 is February. Century years are leap years only when divisible by 400: 2000 and 2400
    // have 29 days, 1900 and 2100 have 28.
    const struct {
        int year;
        int days;
    } cases[] = {{2000, 29}, {2004, 29}, {1900, 28}, {2003, 28}, {2100, 28}, {2400, 29}};
    for (const auto& c : cases)
        EXPECT_EQ(CMonthPopup::daysInMonth(c.year, 1), c.days) << c.year;
    EXPECT_EQ(CMonthPopup::daysInMonth(2004, 0), 31);
    EXPECT_EQ(CMonthPopup::daysInMonth(2004, 3), 30);
    EXPECT_EQ(CMonthPopup::daysInMonth(2004, 11), 31);
}

TEST(MonthPopupCalendar, JulianDayNumbersAndFirstColumns)
{
    // Julian day numbers from Meeus, Astronomical Algorithms, chapter 7.
    const struct {
        int year, month, day, julianDay;
    } days[] = {
        {2000, 1, 1, 2451545},  {1582, 10, 15, 2299161},  // the first Gregorian day
        {1582, 10, 4, 2299160},  // the last Julian day before it
        {1600, 1, 1, 2305448},  {-4712, 1, 1, 0},
    };
    for (const auto& d : days)
        EXPECT_EQ(CMonthPopup::julianDay(d.year, d.month, d.day), d.julianDay) << d.year << "-" << d.month;

    // Months count from 0 here, and column 0 is Sunday. The numbers agree with the Julian days
    // above: 1 January 2000 gives (2451545 + 1) % 7 = 6, the Saturday column.
    const struct {
        int year, month, column;
    } firsts[] = {
        {2004, 5, 2},  // June 2004 begins on a Tuesday
        {2004, 1, 0},  // February 2004 on a Sunday
        {2000, 0, 6},  // 1 January 2000 was a Saturday
        {1582, 9, 1},  // 1 October 1582, a Monday of the Julian calendar
    };
    for (const auto& f : firsts)
        EXPECT_EQ(CMonthPopup::firstColumn(f.year, f.month), f.column) << f.year << "-" << f.month;
}

TEST_F(MonthPopupTest, ItsGridPlacesTheFirstDayInTheColumnOfItsWeekday)
{
    open(2004, 5, 11);
    EXPECT_EQ(popup->size(), QSize(250, 200));
    EXPECT_EQ(popup->pos(), QPoint(10, 20));
    const QRect minus = popup->minusRect();
    // Inside the border: 248 x 198, cells of 34 x 23, centred.
    EXPECT_EQ(minus, QRect(1 + 5, 1 + 7, 34, 23));
    EXPECT_EQ(popup->plusRect(), minus.translated(6 * 34, 0));
    EXPECT_EQ(popup->headerRect().left(), minus.right() + 1 + 5);
    EXPECT_EQ(popup->headerRect().right(), popup->plusRect().left() - 1 - 5);
    // The days start in the third row. June 2004 begins in column 2, so day index 29 is cell 2 +
    // 29 = 31: column 31 % 7 = 3 and row 2 + 31 / 7 = 6.
    EXPECT_EQ(popup->dayRect(0), minus.translated(2 * 34, 2 * 23));
    EXPECT_EQ(popup->dayRect(29), minus.translated(3 * 34, 6 * 23));  // 30 June, a Wednesday
    EXPECT_EQ(popup->dayRect(30), QRect());  // June has no 31st

    click(popup->minusRect());
    click(popup->minusRect());
    expectShown(2004, 3, 11);
    EXPECT_EQ(popup->dayRect(0), minus.translated(4 * 34, 2 * 23));  // April 2004 begins on a Thursday
    click(popup->plusRect(), Qt::RightButton);
    expectShown(2005, 3, 11);
    EXPECT_EQ(popup->dayRect(0), minus.translated(5 * 34, 2 * 23));  // April 2005 on a Friday
}

TEST_F(MonthPopupTest, MinusAndPlusMoveMonthsWithALeftClickAndYearsWithARightClick)
{
    // A day that the new month lacks falls back to the 1st, not to the month's last day. Going
    // back again stays on the 1st, as the 31st is not remembered.
    open(2004, 2, 30);
    click(popup->plusRect());
    expectShown(2004, 3, 0);  // 31 March, then April: the 1st
    click(popup->minusRect());
    expectShown(2004, 2, 0);

    open(2004, 0, 14);
    click(popup->minusRect());
    expectShown(2003, 11, 14);  // January to December of the year before
    click(popup->plusRect());
    click(popup->plusRect());
    expectShown(2004, 1, 14);

    click(popup->plusRect(), Qt::RightButton);
    expectShown(2005, 1, 14);
    click(popup->minusRect(), Qt::RightButton);
    click(popup->minusRect(), Qt::RightButton);
    expectShown(2003, 1, 14);

    // The header is no button: neither mouse button changes the date or closes the popup there.
    click(popup->headerRect());
    click(popup->headerRect(), Qt::RightButton);
    expectShown(2003, 1, 14);
    EXPECT_TRUE(popup->isVisible());
}

TEST_F(MonthPopupTest, ArrowKeysMoveADayAcrossMonthsAndYears)
{
    // Dates count from 0, so Down from {2004, 1, 25} is 26 February plus 7 = 33, less the 29 days
    // of that month = 4 March, written {2004, 2, 3}.
    const struct {
        int year, month, day;
        Qt::Key key;
        int toYear, toMonth, toDay;
    } cases[] = {
        {2004, 0, 0, Qt::Key_Left, 2003, 11, 30},  // 1 January 2004 to 31 December 2003
        {2003, 11, 30, Qt::Key_Right, 2004, 0, 0},
        {2004, 2, 0, Qt::Key_Left, 2004, 1, 28},  // to 29 February of a leap year
        {2003, 2, 0, Qt::Key_Left, 2003, 1, 27},
        {1900, 1, 27, Qt::Key_Right, 1900, 2, 0},
        {2000, 1, 27, Qt::Key_Right, 2000, 1, 28},
        {2004, 5, 11, Qt::Key_Right, 2004, 5, 12},
        // A week up and down, across the month's end; a month with Page Up and Page Down.
        {2004, 5, 11, Qt::Key_Up, 2004, 5, 4},
        {2004, 5, 2, Qt::Key_Up, 2004, 4, 26},  // 3 June to 27 May
        {2004, 1, 25, Qt::Key_Down, 2004, 2, 3},  // 26 February to 4 March of a leap year
        {2004, 11, 30, Qt::Key_Down, 2005, 0, 6},
        {2004, 2, 30, Qt::Key_PageUp, 2004, 1, 0},  // 31 March to February: the 1st
        {2004, 11, 14, Qt::Key_PageDown, 2005, 0, 14},
        {2004, 5, 11, Qt::Key_Tab, 2004, 5, 11},  // other keys do nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day << " key " << c.key);
        open(c.year, c.month, c.day);
        // The spy is made after open(), because each case gets a new popup object.
        QSignalSpy chosen(popup.data(), &CMonthPopup::dateChosen);
        QTest::keyClick(popup, c.key);
        expectShown(c.toYear, c.toMonth, c.toDay);
        // Keys that move the date neither close the popup nor report a choice; that takes a
        // separate key.
        EXPECT_TRUE(popup->isVisible());
        EXPECT_TRUE(chosen.isEmpty());
    }
}

// From the keyboard the day shown is taken with Enter, the keypad's Enter or Space.
TEST_F(MonthPopupTest, EnterOrSpaceChoosesTheDayShown)
{
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(key);
        open(2004, 5, 11);
        QSignalSpy chosen(popup.data(), &CMonthPopup::dateChosen);
        // Moving first shows that the day reported is the one now selected, 11 + 7 = 18, and not
        // the one the popup was opened with.
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, key);
        ASSERT_EQ(chosen.size(), 1);
        EXPECT_EQ(chosen.front(), (QVariantList{2004, 5, 18}));
        EXPECT_TRUE(owner.isEnabled());
        EXPECT_FALSE(popup->isVisible());
    }
}

TEST_F(MonthPopupTest, ALeftClickOnADayChoosesItAndEscapeCancels)
{
    open(2004, 5, 11);
    EXPECT_FALSE(owner.isEnabled());
    QSignalSpy chosen(popup.data(), &CMonthPopup::dateChosen);
    QSignalSpy cancelled(popup.data(), &CMonthPopup::cancelled);
    // The press merely selects the day; the choice is reported on release.
    QTest::mousePress(popup, Qt::LeftButton, {}, popup->dayRect(4).center());
    EXPECT_EQ(popup->day(), 4);
    EXPECT_TRUE(chosen.isEmpty());
    QTest::mouseRelease(popup, Qt::LeftButton, {}, popup->dayRect(4).center());
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.front(), (QVariantList{2004, 5, 4}));
    EXPECT_TRUE(cancelled.isEmpty());
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_FALSE(popup->isVisible());
    // Deferred deletion waits for the event loop, which does not run here, so the pending event is
    // delivered by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(popup.isNull());  // it deletes itself

    // Escape and closing the window must end alike, with one cancellation and no choice. The
    // lambdas capture the fixture, so they act on the popup that is open when they are called.
    for (const auto& end : {std::function<void()>([this] { QTest::keyClick(popup, Qt::Key_Escape); }),
                            std::function<void()>([this] { popup->close(); })}) {
        open(2004, 5, 11);
        QSignalSpy chosenThen(popup.data(), &CMonthPopup::dateChosen);
        QSignalSpy cancelledThen(popup.data(), &CMonthPopup::cancelled);
        end();
        EXPECT_EQ(cancelledThen.size(), 1);
        EXPECT_TRUE(chosenThen.isEmpty());
        EXPECT_TRUE(owner.isEnabled());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(popup.isNull());
    }
}

TEST_F(MonthPopupTest, MinusAndMinusOneMeanToday)
{
    // Today has to be fixed before the popup opens. QDate counts from 1, so 29 February becomes
    // month 1 and day 28.
    Clock::FixedToday today(QDate(2004, 2, 29));
    open(-1, -1, -1);
    expectShown(2004, 1, 28);
}

TEST_F(MonthPopupTest, TheSelectedDayIsPaintedInTheHighlightColours)
{
    open(2004, 5, 11);
    const auto colourIn = [this](const QRect& rect) {
        // Samples a point close to the corner of the cell, where the background shows rather than
        // the digits in the middle.
        return popup->grab().toImage().pixelColor(rect.topLeft() + QPoint(2, 2));
    };
    const QColor highlight = popup->palette().color(QPalette::Highlight);
    const QColor tooltip = QToolTip::palette().color(QPalette::ToolTipBase);
    ASSERT_NE(highlight, tooltip);
    EXPECT_EQ(colourIn(popup->dayRect(11)), highlight);
    EXPECT_EQ(colourIn(popup->dayRect(12)), tooltip);
    EXPECT_EQ(colourIn(popup->headerRect()), tooltip);

    // The button is not released, so the highlight moves but no day is chosen and the popup stays
    // open for the next checks.
    QTest::mousePress(popup, Qt::LeftButton, {}, popup->dayRect(12).center());
    EXPECT_EQ(colourIn(popup->dayRect(11)), tooltip);
    EXPECT_EQ(colourIn(popup->dayRect(12)), highlight);

    // A pressed sign is shown inverted.
    QTest::mousePress(popup, Qt::LeftButton, {}, popup->minusRect().center());
    // Inverting takes each channel from 255: a tooltip colour of (255, 255, 220) would turn into
    // (0, 0, 35). The other sign must keep its normal colour.
    EXPECT_EQ(colourIn(popup->minusRect()), QColor(255 - tooltip.red(), 255 - tooltip.green(), 255 - tooltip.blue()));
    EXPECT_EQ(colourIn(popup->plusRect()), tooltip);
}

}  // namespace
