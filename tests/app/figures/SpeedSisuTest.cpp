/*
 * Checks the speed figure against worked numbers: the time gained on the standard is multiplied by
 * the distance coefficient, 80 and babaSisu are added, the weight term is subtracted, and 0.5 is
 * added before the fraction is cut. The coefficient lookup and the weight term are also tested
 * alone.
 */
#include "app/figures/SpeedSisu.h"

#include "app/data/CodeTables.h"

#include <gtest/gtest.h>

namespace {

TEST(SpeedSisu, WorkedExamples)
{
    const struct {
        int kyori, kijyun, time, kinryo, babaSisu, expected;
    } cases[] = {
        {2000, 1220, 1212, 550, 0, 86},  // 0.8 * 8 + 80 + 0.5 = 86.9
        {1600, 960, 950, 550, 0, 90},   {1000, 600, 700, 550, 0, -79},  // -79.5 truncates toward zero
        {1600, 960, 960, 530, 0, 76},   {1600, 960, 960, 550, -12, 68},
        {1150, 700, 690, 550, 0, 96},  // 1.55 * 10 + 80 = 95.5, half goes up
        {1200, 720, 720, 549, 0, 80},  // 54.9 kg weighs as 55.0 kg
        {1200, 720, 720, 551, 0, 80},   {3600, 2300, 2300, 550, 0, 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kyori << "m " << c.time);
        EXPECT_EQ(CalcSpeedSisu(c.kijyun, c.time, c.kyori, c.kinryo, c.babaSisu), c.expected);
    }
}

TEST(SpeedSisu, AtStandardTimeEveryDistanceScoresEighty)
{
    for (int kyori = 1000; kyori <= 3600; kyori += 100) {
        SCOPED_TRACE(kyori);
        // With no time difference the coefficient is multiplied by zero, so even the -1.0 of a
        // distance without one would score 80. This check rules that out.
        ASSERT_GT(CodeTables::GetKyoriSisu(kyori), 0.0);
        EXPECT_EQ(CalcSpeedSisu(1000, 1000, kyori, 550, 0), 80);
    }
}

TEST(SpeedSisu, DistanceCoefficients)
{
    EXPECT_DOUBLE_EQ(CodeTables::GetKyoriSisu(1150), 1.55);
    EXPECT_DOUBLE_EQ(CodeTables::GetKyoriSisu(1700), 0.9);
    EXPECT_DOUBLE_EQ(CodeTables::GetKyoriSisu(2400), 0.7);
    // A distance without a coefficient gives -1.0, whether it lies between the known ones or
    // beyond either end.
    EXPECT_DOUBLE_EQ(CodeTables::GetKyoriSisu(1250), -1.0);
    EXPECT_DOUBLE_EQ(CodeTables::GetKyoriSisu(900), -1.0);
    EXPECT_DOUBLE_EQ(CodeTables::GetKyoriSisu(3700), -1.0);
}

// One unit per 5 away from 550: 545 gives 1 and 555 gives -1, while 551 gives -0.2, which becomes
// 0 and not -1.
TEST(SpeedSisu, WeightTermTruncatesTowardZero)
{
    const struct {
        int kinryo, expected;
    } cases[] = {{530, 4}, {570, -4}, {545, 1}, {549, 0}, {551, 0}, {555, -1}, {550, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kinryo);
        EXPECT_EQ(KinryoHosei(c.kinryo), c.expected);
    }
}

}  // namespace
