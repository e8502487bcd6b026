#include "platform/clock/Clock.h"

#include <gtest/gtest.h>

TEST(ClockTest, AFixedDateHoldsForItsScopeAndNests)
{
    const QDate real = Clock::today();
    {
        Clock::FixedToday outer(QDate(2004, 6, 12));
        EXPECT_EQ(Clock::today(), QDate(2004, 6, 12));
        {
            Clock::FixedToday inner(QDate(2000, 2, 29));
            EXPECT_EQ(Clock::today(), QDate(2000, 2, 29));
        }
        EXPECT_EQ(Clock::today(), QDate(2004, 6, 12));
    }
    // The computer's clock again (a run across midnight gives the day after).
    EXPECT_GE(Clock::today(), real);
    EXPECT_LE(Clock::today(), real.addDays(1));
}
