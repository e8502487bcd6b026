// The standard time table the program ships with, read as the program reads it.
#include "app/data/CodeTables.h"
#include "app/figures/KijyunTime.h"
#include "platform/sjis/Sjis.h"
#include "platform/ui/ScriptedUserInterface.h"

#include <QFile>

#include <gtest/gtest.h>

#include <string>

namespace {

// The macro must expand to a string literal, since it is joined to the rest at compile time.
const QString kShippedPath = QStringLiteral(PERTN_SOURCE_DIR "/forms/KijyunTime.csv");

constexpr int kTurf = 0;
constexpr int kDirt = 23;
constexpr int kFirstKyori = 1000;
constexpr int kLastKyori = 3600;

std::string where(int trackCode, int jyoCode, int kyori)
{
    return CodeTables::GetJyoName(jyoCode).toStdString() + (trackCode == kDirt ? " dirt " : " turf ")
        + std::to_string(kyori);
}

class ShippedKijyunTimeTest : public ::testing::Test {
protected:
    // Each test loads its own table. A fatal failure here keeps the test body from running, so the
    // checks never see a table that failed to load.
    void SetUp() override
    {
        ui::ScopedScriptedUi ui;
        ASSERT_TRUE(m_table.LoadKijyunTime(kShippedPath));
        EXPECT_TRUE(ui->messages().isEmpty());
    }

    // Takes the course before the distance, the other way round from GetKijyunTime. All are plain
    // integers, so the compiler would not catch a swap.
    int time(int trackCode, int jyoCode, int kyori) const { return m_table.GetKijyunTime(trackCode, kyori, jyoCode); }

    CKijyunTime m_table;
};

TEST_F(ShippedKijyunTimeTest, IsCp932LinesWithCrLfAndCourseHeaders)
{
    // Looks at the raw bytes, because the loader ignores the course names and would not notice
    // columns in another order.
    QFile file(kShippedPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_TRUE(bytes.endsWith("END\r\n"));
    // Equal counts mean that each line feed has its carriage return. Chopping one byte off a
    // header line below relies on that.
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));

    QStringList courses;
    for (int jyo = 1; jyo <= CKijyunTime::kCourses; ++jyo)
        courses << CodeTables::GetJyoName(jyo);
    int headers = 0;
    for (const QByteArray& line : bytes.split('\n')) {
        if (!line.startsWith("TURF") && !line.startsWith("DART"))
            continue;
        ++headers;
        const QStringList fields = sjis::toUnicode(line.chopped(1)).split(QLatin1Char(','));
        EXPECT_EQ(fields.mid(1), courses) << line.toStdString();
    }
    EXPECT_EQ(headers, 2);
}

TEST_F(ShippedKijyunTimeTest, LongerIsSlowerAtEveryCourse)
{
    for (int trackCode : {kTurf, kDirt}) {
        for (int jyo = 1; jyo <= CKijyunTime::kCourses; ++jyo) {
            // Starts again for each track and course, as times must rise only within one column.
            int previous = 0;
            int distances = 0;
            for (int kyori = kFirstKyori; kyori <= kLastKyori; kyori += 100) {
                const int t = time(trackCode, jyo, kyori);
                if (t == 0)
                    continue;
                SCOPED_TRACE(where(trackCode, jyo, kyori));
                EXPECT_GT(t, previous);
                // Between 54 and 66 s per 1000 m; the 1100 m row holds 1150 m, hence the slack.
                EXPECT_GE(t * 100, 54 * kyori);
                // With t in tenths this compares seconds per 1000 m without dividing: at 1600 m
                // the range is 864 to 1056.
                EXPECT_LE(t * 100, 66 * kyori);
                previous = t;
                ++distances;
            }
            SCOPED_TRACE(where(trackCode, jyo, 0));
            // An empty column would skip each distance and pass, so a minimum is needed.
            EXPECT_GE(distances, 3);
        }
    }
}

TEST_F(ShippedKijyunTimeTest, DirtIsSlowerThanTurf)
{
    int compared = 0;
    for (int jyo = 1; jyo <= CKijyunTime::kCourses; ++jyo) {
        for (int kyori = kFirstKyori; kyori <= kLastKyori; kyori += 100) {
            const int turf = time(kTurf, jyo, kyori);
            const int dirt = time(kDirt, jyo, kyori);
            if (turf == 0 || dirt == 0)
                continue;
            SCOPED_TRACE(where(kDirt, jyo, kyori));
            EXPECT_GT(dirt, turf);
            ++compared;
        }
    }
    // Without this the test would pass if no distance had both a turf and a dirt time.
    EXPECT_GT(compared, 10);
}

TEST_F(ShippedKijyunTimeTest, HoldsTheCourseLayouts)
{
    // The false rows count as much as the true ones: a time typed one column or row off can fill a
    // cell that has to stay 0. The 1150 m case is found in the 1100 m row.
    const struct {
        int trackCode;
        int jyoCode;
        int kyori;
        bool run;
    } cases[] = {
        {kDirt, 3, 1150, true},  // 福島 dirt 1150 m
        {kDirt, 1, 1000, true},  {kDirt, 2, 1000, true},  {kDirt, 10, 1000, true}, {kDirt, 1, 1700, true},
        {kDirt, 5, 2100, true},  {kDirt, 7, 1900, true},  {kTurf, 4, 1000, true},  // 新潟's straight course
        {kTurf, 5, 2400, true},  {kTurf, 5, 3400, true},  {kTurf, 6, 2500, true},  {kTurf, 6, 3600, true},
        {kTurf, 8, 3200, true},  {kTurf, 10, 1700, true}, {kTurf, 5, 1200, false}, {kDirt, 5, 1200, false},
        {kDirt, 3, 1000, false}, {kTurf, 1, 1000, false}, {kDirt, 8, 2400, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(where(c.trackCode, c.jyoCode, c.kyori));
        EXPECT_EQ(time(c.trackCode, c.jyoCode, c.kyori) > 0, c.run);
    }
}

TEST_F(ShippedKijyunTimeTest, TighterCoursesAreSlower)
{
    // Track and distance are the same on both sides, so the course is the one thing that differs.
    const struct {
        int trackCode;
        int kyori;
        int slower;
        int faster;
    } cases[] = {
        {kTurf, 2000, 6, 5},  // 中山 against 東京
        {kTurf, 1200, 2, 8},  // 函館 against 京都
        {kTurf, 1800, 10, 8},  // 小倉 against 京都
        {kDirt, 1800, 6, 8},  // 中山 against 京都
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(where(c.trackCode, c.slower, c.kyori));
        EXPECT_GT(time(c.trackCode, c.slower, c.kyori), time(c.trackCode, c.faster, c.kyori));
    }
}

}  // namespace
