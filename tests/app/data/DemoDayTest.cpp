#include "app/data/HaraiFile.h"
#include "app/data/HorseFile.h"
#include "app/data/RaceCardFile.h"
#include "app/data/SeisekiFile.h"
#include "app/figures/KijyunTime.h"
#include "tools/datagen/DayWriter.h"

#include "support/TestFiles.h"

#include <QBuffer>
#include <QDir>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The demo race day of samples/: its description through the generator and the readers,
// checked for what the program relies on and for times that fit the shipped standard times.
namespace {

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
    ASSERT_TRUE(card.LoadRaceCard(path(CRaceCardFile::FileName())));
    ASSERT_TRUE(horses.LoadHorses(path(CHorseFile::FileName())));
    CKijyunTime kijyun;
    ASSERT_TRUE(kijyun.LoadKijyunTime(QStringLiteral(PERTN_SOURCE_DIR "/forms/KijyunTime.csv")));

    ASSERT_EQ(card.GetKaisaiCount(), 3);
    int runs = 0;
    for (const CKaisai& kaisai : card.kaisai()) {
        ASSERT_EQ(kaisai.GetRaceCount(), 12);
        for (qsizetype n = 0; n < 12; ++n) {
            const CRace& race = kaisai.GetRaceByNumber(n);
            EXPECT_EQ(race.raceNum(), n + 1);
            EXPECT_GT(kijyun.GetKijyunTime(race.track(), race.kyori(), race.jyoCode()), 0);
            ASSERT_GE(race.GetEntryCount(), 10);
            ASSERT_LE(race.GetEntryCount(), 18);
            EXPECT_EQ(race.tosu(), race.GetEntryCount());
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
    ASSERT_TRUE(results.LoadSeiseki(path(CSeisekiFile::FileName())));
    ASSERT_TRUE(harai.LoadHarai(path(CHaraiFile::FileName())));
    ASSERT_EQ(results.GetKaisaiCount(), 3);
    EXPECT_EQ(harai.GetRecordCount(), 36);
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
