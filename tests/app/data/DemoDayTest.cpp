#include "app/data/HaraiFile.h"
#include "app/data/HorseFile.h"
#include "app/data/RaceCardFile.h"
#include "app/data/SeisekiFile.h"
#include "app/figures/KijyunTime.h"
#include "tools/datagen/DayWriter.h"

#include "support/TestFiles.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QJsonDocument>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

// The demo race day of samples/: its description through the generator and the readers,
// checked for what the program relies on, for times that fit the shipped standard times, and
// for the look of real racing: the courses' seasons, favourites and payouts, sires, careers.
namespace {

const QDate kDay(2026, 12, 19);

// The months and days (MMDD, from and to) each course races in, roughly.
const std::map<int, std::vector<std::pair<int, int>>> kSeasons = {
    {1, {{610, 910}}},  // 札幌: summer
    {2, {{610, 910}}},  // 函館
    {3, {{401, 430}, {701, 731}, {1101, 1130}}},  // 福島: April, July, November
    {4, {{501, 531}, {720, 910}, {1001, 1031}}},  // 新潟: May, late July to early September, October
    {5, {{125, 228}, {420, 620}, {1001, 1130}}},  // 東京
    {6, {{101, 131}, {220, 430}, {901, 1010}, {1201, 1231}}},  // 中山
    {7, {{101, 131}, {301, 331}, {601, 731}, {1201, 1231}}},  // 中京
    {8, {{101, 228}, {420, 531}, {1001, 1130}}},  // 京都
    {9, {{220, 430}, {525, 630}, {901, 1010}, {1201, 1231}}},  // 阪神
    {10, {{115, 228}, {720, 910}}},  // 小倉: January to February, summer
};

bool inSeason(int jyoCode, const QDate& date)
{
    const int monthDay = date.month() * 100 + date.day();
    const auto seasons = kSeasons.find(jyoCode);
    return seasons != kSeasons.end()
        && std::any_of(seasons->second.begin(), seasons->second.end(),
                       [&](const auto& season) { return season.first <= monthDay && monthDay <= season.second; });
}

// Class levels: newcomers, maidens, 500万下, 1000万下, 1600万下, open.
enum Level { Newcomer, Maiden, Won1, Won2, Won3, Open };

Level levelOf(int jyoken)
{
    static const QMap<int, Level> levels{{701, Newcomer}, {703, Maiden}, {5, Won1},
                                         {10, Won2},      {16, Won3},    {999, Open}};
    return levels.value(jyoken, Open);
}

// The class a horse runs in after a run: a first win moves it up to 500万下, every later win one class.
Level nextLevel(Level level, bool won)
{
    if (level <= Maiden)
        return won ? Won1 : Maiden;
    return won ? std::min(Open, Level(level + 1)) : level;
}

// Yen and popularity of a payout slot whose yen is the yenWidth digits at yenAt.
std::pair<int, int> yenAndPopularity(const QString& slot, qsizetype yenAt, qsizetype yenWidth)
{
    return {slot.mid(yenAt, yenWidth).toInt(), slot.mid(yenAt + yenWidth).toInt()};
}

// The horse's past runs, the latest first, without the unused blocks.
QList<CKakoRace> runsOf(const CHorse& horse)
{
    QList<CKakoRace> runs;
    for (const CKakoRace& run : horse.kakoRaces()) {
        if (!run.unused())
            runs << run;
    }
    return runs;
}

QDate runDate(const CKakoRace& run)
{
    return QDate::fromString(run.date(), QStringLiteral("yyyyMMdd"));
}

// A runner of the day's race card: its horse, its race's class level and type, and its age today.
struct Runner {
    const CHorse* horse;
    Level today;
    int syubetu;
    int age;
};

std::vector<Runner> runnersOf(const CRaceCardFile& card, const CHorseFile& horses)
{
    std::vector<Runner> runners;
    for (const CKaisai& kaisai : card.kaisai()) {
        for (const CRace& race : kaisai.races()) {
            const auto& conditions = race.jyoken();
            const Level today = levelOf(*std::max_element(conditions.begin(), conditions.end()));
            for (const CRaceEntry& entry : race.entries()) {
                if (const CHorse* horse = horses.FindHorse(entry.ketto()))
                    runners.push_back({horse, today, race.syubetu(), kDay.year() - horse->birthDate().left(4).toInt()});
            }
        }
    }
    return runners;
}

class DemoDay : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const QByteArray json = testsupport::readFile(QStringLiteral(PERTN_SOURCE_DIR "/samples/demo-day.json"));
        ASSERT_FALSE(json.isEmpty());
        s_dir = new QTemporaryDir;
        ASSERT_EQ(datagen::writeDay(QJsonDocument::fromJson(json).object(), s_dir->path()), "");
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }

    static QString path(const QString& name) { return QDir(s_dir->path()).filePath(name); }

    // The day's runners, read from the written race card and horse master into card and horses.
    static std::vector<Runner> loadRunners(CRaceCardFile& card, CHorseFile& horses)
    {
        if (!card.LoadRaceCard(path(CRaceCardFile::fileName())) || !horses.LoadHorses(path(CHorseFile::fileName())))
            return {};
        return runnersOf(card, horses);
    }

    static QTemporaryDir* s_dir;
};

QTemporaryDir* DemoDay::s_dir = nullptr;

int tenths(const QString& mssd)
{
    return mssd.left(1).toInt() * 600 + mssd.mid(1).toInt();
}

}  // namespace

TEST_F(DemoDay, EveryRunnerHasItsHorseAndEveryRunItsStandardTime)
{
    CRaceCardFile card;
    CHorseFile horses;
    ASSERT_TRUE(card.LoadRaceCard(path(CRaceCardFile::fileName())));
    ASSERT_TRUE(horses.LoadHorses(path(CHorseFile::fileName())));
    CKijyunTime kijyun;
    ASSERT_TRUE(kijyun.LoadKijyunTime(QStringLiteral(PERTN_SOURCE_DIR "/forms/KijyunTime.csv")));

    ASSERT_EQ(card.getKaisaiCount(), 3);
    int runs = 0;
    for (const CKaisai& kaisai : card.kaisai()) {
        ASSERT_EQ(kaisai.getRaceCount(), 12);
        for (qsizetype n = 0; n < 12; ++n) {
            const CRace& race = kaisai.GetRaceByNumber(n);
            EXPECT_EQ(race.raceNum(), n + 1);
            EXPECT_GT(kijyun.GetKijyunTime(race.track(), race.kyori(), race.jyoCode()), 0);
            ASSERT_GE(race.getEntryCount(), 10);
            ASSERT_LE(race.getEntryCount(), 18);
            EXPECT_EQ(race.tosu(), race.getEntryCount());
            for (const CRaceEntry& entry : race.entries()) {
                const CHorse* horse = horses.FindHorse(entry.ketto());
                ASSERT_NE(horse, nullptr) << entry.ketto().toStdString();
                for (const CKakoRace& kako : horse->kakoRaces()) {
                    if (kako.year() == "    " || kako.ijyo() != 0)
                        continue;
                    const int standard = kijyun.GetKijyunTime(kako.track(), kako.kyori(), kako.jyoCode());
                    ASSERT_GT(standard, 0) << kako.jyoCode() << " " << kako.kyori();
                    const int time = kako.time().toInt();
                    // At most 4 s faster than the standard (an open field); slower by at most 4 s per 1000 m for a
                    // low class on heavy ground, and 3.5 s more for the back of the field.
                    EXPECT_GE(time, standard - 40);
                    EXPECT_LE(time, standard + kako.kyori() * 4 / 100 + 35);
                    ++runs;
                }
            }
        }
    }
    EXPECT_GT(runs, 1500);
}

TEST_F(DemoDay, ResultsHaveTheirFinishersAndPayouts)
{
    CSeisekiFile results;
    CHaraiFile harai;
    ASSERT_TRUE(results.LoadSeiseki(path(CSeisekiFile::fileName())));
    ASSERT_TRUE(harai.LoadHarai(path(CHaraiFile::fileName())));
    ASSERT_EQ(results.getKaisaiCount(), 3);
    EXPECT_EQ(harai.getRecordCount(), 36);
    for (const CKaisai& kaisai : results.kaisai()) {
        for (const CRace& race : kaisai.races()) {
            ASSERT_TRUE(race.Top3Time().has_value());
            int winnerTime = 0;
            for (const CSeisekiEntry& result : race.results()) {
                if (result.tyakujun() == "01")
                    winnerTime = tenths(result.time());
            }
            EXPECT_GE(*race.Top3Time(), winnerTime);
            EXPECT_LE(*race.Top3Time(), winnerTime + 10);
            EXPECT_EQ(race.tansyo().size(), 1);
            EXPECT_EQ(race.fukusyo().size(), 3);
            EXPECT_EQ(race.wide().size(), 3);
            EXPECT_EQ(race.GetTansyo(0).left(2), race.GetFukusyo(0).left(2));
        }
    }
}

TEST_F(DemoDay, PastRunsAreAtCoursesRacingOnTheirDates)
{
    CRaceCardFile card;
    CHorseFile horses;
    const std::vector<Runner> runners = loadRunners(card, horses);
    ASSERT_GT(runners.size(), 360u);
    // The days of a meeting (year, course, kai) by date: one day number a date, rising with the dates.
    std::map<std::tuple<QString, int, QString>, std::map<QDate, QSet<QString>>> meetings;
    int runs = 0;
    for (const Runner& runner : runners) {
        for (const CKakoRace& run : runsOf(*runner.horse)) {
            const QDate date = runDate(run);
            ASSERT_TRUE(date.isValid()) << run.date().toStdString();
            EXPECT_TRUE(inSeason(run.jyoCode(), date)) << run.jyoCode() << " " << run.date().toStdString();
            EXPECT_GE(date.dayOfWeek(), Qt::Saturday) << run.date().toStdString();
            meetings[{run.year(), run.jyoCode(), run.kai()}][date] << run.nichi();
            ++runs;
        }
    }
    EXPECT_GT(runs, 1500);
    for (const auto& [meeting, days] : meetings) {
        SCOPED_TRACE(std::get<0>(meeting).toStdString() + " " + std::to_string(std::get<1>(meeting)) + " "
                     + std::get<2>(meeting).toStdString());
        EXPECT_LE(days.begin()->first.daysTo(days.rbegin()->first), 42);  // a meeting is up to six weekends
        int previous = 0;
        for (const auto& [date, nichi] : days) {
            ASSERT_EQ(nichi.size(), 1) << date.toString(Qt::ISODate).toStdString();
            const int day = nichi.begin()->toInt();
            EXPECT_GT(day, previous) << date.toString(Qt::ISODate).toStdString();
            previous = day;
        }
    }
}

TEST_F(DemoDay, FavouritesWinAboutAThirdAndPayoutsFollowTheOdds)
{
    CSeisekiFile results;
    ASSERT_TRUE(results.LoadSeiseki(path(CSeisekiFile::fileName())));
    int favourites = 0;
    int longShots = 0;
    QSet<int> placePopularities;
    for (const CKaisai& kaisai : results.kaisai()) {
        for (const CRace& race : kaisai.races()) {
            SCOPED_TRACE(std::to_string(kaisai.jyoCode()) + " " + std::to_string(race.raceNum()));
            const auto [yen, popularity] = yenAndPopularity(race.GetTansyo(0), 2, 7);
            for (const CSeisekiEntry& result : race.results()) {
                if (result.tyakujun() == QStringLiteral("01")) {
                    EXPECT_EQ(result.ninki().toInt(), popularity);
                }
            }
            favourites += popularity == 1;
            longShots += popularity >= 6;
            if (popularity == 1) {
                EXPECT_GE(yen, 110);
                EXPECT_LE(yen, 400);
            }
            if (popularity >= 10) {
                EXPECT_GE(yen, 1500);
            }
            // Place (horse, yen, popularity) and wide (two horses, yen, popularity): of two winning
            // combinations the more popular pays less.
            for (const auto& [group, yenAt, yenWidth] :
                 {std::tuple{race.fukusyo(), 2, 7}, std::tuple{race.wide(), 4, 8}}) {
                ASSERT_EQ(group.size(), 3);
                for (const QString& a : group) {
                    for (const QString& b : group) {
                        const auto [yenA, popularityA] = yenAndPopularity(a, yenAt, yenWidth);
                        const auto [yenB, popularityB] = yenAndPopularity(b, yenAt, yenWidth);
                        if (popularityA < popularityB) {
                            EXPECT_LE(yenA, yenB) << a.toStdString() << " " << b.toStdString();
                        }
                    }
                }
            }
            for (const QString& place : race.fukusyo())
                placePopularities << yenAndPopularity(place, 2, 7).second;
        }
    }
    // Of 36 races the favourite wins about a third (a quarter to a half); long shots now and then.
    EXPECT_GE(favourites, 8);
    EXPECT_LE(favourites, 17);
    EXPECT_GE(longShots, 1);
    EXPECT_GE(placePopularities.size(), 8);
}

TEST_F(DemoDay, SirePairsAreSharedByAHandfulOfHorsesAtMost)
{
    CRaceCardFile card;
    CHorseFile horses;
    const std::vector<Runner> runners = loadRunners(card, horses);
    ASSERT_GT(runners.size(), 360u);
    QMap<QString, int> pairs;
    QSet<QString> sires;
    for (const Runner& runner : runners) {
        const CHorse& horse = *runner.horse;
        const QString sire = horse.titi().trimmed();  // the full-width blanks that pad the field go
        const QString damSire = horse.hahaTiti().trimmed();
        ASSERT_FALSE(sire.isEmpty());
        ASSERT_FALSE(damSire.isEmpty());
        EXPECT_LE(sire.size(), 9);
        ++pairs[sire + QLatin1Char('/') + damSire];
        sires << sire;
    }
    EXPECT_GE(sires.size(), 40);
    const auto most = std::max_element(pairs.begin(), pairs.end());
    EXPECT_LE(*most, 5) << most.key().toStdString();
}

TEST_F(DemoDay, PastRunsFitTheHorsesAgesAndClasses)
{
    CRaceCardFile card;
    CHorseFile horses;
    const std::vector<Runner> runners = loadRunners(card, horses);
    ASSERT_GT(runners.size(), 360u);

    int gaps = 0;
    int shortGaps = 0;
    int twoYearOldRuns = 0;
    int threeYearOldMaidenWins = 0;
    for (const Runner& runner : runners) {
        SCOPED_TRACE(runner.horse->ketto().toStdString());
        EXPECT_EQ(runner.age == 2, runner.syubetu == 11);
        const int born = kDay.year() - runner.age;
        const QDate debutFrom(born + 2, 6, 1);
        QDate later = kDay;
        Level after = runner.today;
        const QList<CKakoRace> runs = runsOf(*runner.horse);
        for (qsizetype i = 0; i < runs.size(); ++i) {
            const CKakoRace& run = runs[i];
            const QDate date = runDate(run);
            const Level level = levelOf(run.jyoken());
            const bool won = run.tyakujun().toInt() == 1;  // " 1": a leading zero reads as a blank
            // The latest first, a week apart at least, all within the horse's racing life.
            EXPECT_GE(date.daysTo(later), 13) << run.date().toStdString();
            ++gaps;
            shortGaps += date.daysTo(later) <= 71;
            EXPECT_GE(date, debutFrom) << run.date().toStdString();
            // The class of every run leads to the one after it, and the last to today's.
            EXPECT_EQ(nextLevel(level, won), after) << run.date().toStdString();
            // Newcomer races are a debut until March of the three-year-old season, maiden races
            // last until early September of it, and the better classes are for three-year-olds up.
            if (level == Newcomer) {
                EXPECT_EQ(i, runs.size() - 1) << run.date().toStdString();
                EXPECT_LE(date, QDate(born + 3, 3, 31)) << run.date().toStdString();
            }
            if (level == Maiden) {
                EXPECT_LE(date, QDate(born + 3, 9, 10)) << run.date().toStdString();
            }
            if (level > Won1) {
                EXPECT_GE(date.year(), born + 3) << run.date().toStdString();
            }
            twoYearOldRuns += runner.age == 2;
            threeYearOldMaidenWins += runner.age == 3 && level <= Maiden && won;
            later = date;
            after = level;
        }
        if (runner.age == 2 && !runs.isEmpty()) {
            EXPECT_EQ(levelOf(runs.back().jyoken()), Newcomer);
        }
    }
    EXPECT_GE(shortGaps * 10, gaps * 8);  // mostly two to ten weeks apart
    EXPECT_GT(twoYearOldRuns, 100);
    EXPECT_GT(threeYearOldMaidenWins, 10);
}
