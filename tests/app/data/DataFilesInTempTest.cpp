/*
 * Checks how the race card, horse, result and payout stores of a started CRaceApp deal with their
 * files in the temporary directory. The fixture builds a fresh installation for each test, and
 * kLoaders lets both tests run the four stores through one loop. The first test loads while no
 * files exist and watches the scripted user interface for the message. The second writes matching
 * files with the datagen builders, loads them, removes them from disk and finally clears the
 * stores.
 */
#include "app/data/DataVersionMessage.h"
#include "app/shell/RaceApp.h"
#include "platform/profile/Profile.h"
#include "platform/ui/ScriptedUserInterface.h"
#include "tools/datagen/HaraiBuilder.h"
#include "tools/datagen/HorseBuilder.h"
#include "tools/datagen/RaceCardBuilder.h"
#include "tools/datagen/SeisekiBuilder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// An installation with the shipped tables in bin/ and an empty Temp/.
class DataFilesInTemp : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT here ends SetUp, and GoogleTest then skips the test body, so no test
        // runs with a null m_app.
        ASSERT_TRUE(m_dir.isValid());
        const QDir root(m_dir.path());
        ASSERT_TRUE(root.mkpath("bin") && root.mkpath("Temp"));
        for (const char* table : {"KijyunTime.csv", "BabaSisu.csv"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(PERTN_SOURCE_DIR "/forms/") + table, root.filePath("bin/") + table));
        m_profile = std::make_unique<Profile>(root.filePath("profile.ini"));
        m_app = std::make_unique<CRaceApp>(*m_profile);
        ASSERT_TRUE(m_app->startup(root.filePath("bin")));
    }

    QString temp(const QString& name) const { return m_app->tempDir() + name; }

    // Members are destroyed in reverse order: m_app goes before the profile it was built on, then
    // the directory is deleted, and the scripted interface goes last.
    ui::ScopedScriptedUi m_ui;
    QTemporaryDir m_dir;
    std::unique_ptr<Profile> m_profile;
    std::unique_ptr<CRaceApp> m_app;
};

struct Loader {
    const char* name;
    std::function<bool(CRaceApp&)> load;
    std::function<QString(CRaceApp&)> path;
};

// The order matters: the missing-file test pairs entry i with the i-th name in its own list, so a
// new store needs its place in both.
const Loader kLoaders[] = {
    {"race card", [](CRaceApp& a) { return a.raceCardFile().LoadRaceCard(a.tempDir() + CRaceCardFile::FileName()); },
     [](CRaceApp& a) { return a.raceCardFile().GetPath(); }},
    {"horses", [](CRaceApp& a) { return a.horseFile().LoadHorses(a.tempDir() + CHorseFile::FileName()); },
     [](CRaceApp& a) { return a.horseFile().GetPath(); }},
    {"results", [](CRaceApp& a) { return a.seisekiFile().LoadSeiseki(a.tempDir() + CSeisekiFile::FileName()); },
     [](CRaceApp& a) { return a.seisekiFile().GetPath(); }},
    {"payouts", [](CRaceApp& a) { return a.haraiFile().LoadHarai(a.tempDir() + CHaraiFile::FileName()); },
     [](CRaceApp& a) { return a.haraiFile().GetPath(); }},
};

}  // namespace

TEST_F(DataFilesInTemp, AMissingFileShowsTheDataVersionMessage)
{
    const QStringList names{"JRACDEN1.DAT", "JRACUMAJ.DAT", "JRACSEI1.DAT", "JRACSEIH.DAT"};
    for (qsizetype i = 0; i < names.size(); ++i) {
        const Loader& loader = kLoaders[i];
        // Messages accumulate over the loop, so each loader is measured against the count before
        // it: the first must take it from 0 to 1, the second from 1 to 2.
        const qsizetype shown = m_ui->messages().size();
        EXPECT_FALSE(loader.load(*m_app)) << loader.name;
        ASSERT_EQ(m_ui->messages().size(), shown + 1) << loader.name;
        const auto& message = m_ui->messages().last();
        EXPECT_EQ(message.text, DataVersionMessage());
        EXPECT_EQ(message.buttons, ui::Buttons::Ok);
        // The path is expected to be set even though the load failed.
        EXPECT_EQ(loader.path(*m_app), temp(names[i])) << loader.name;
    }
    EXPECT_TRUE(DataVersionMessage().startsWith("JRA-VANからダウンロードしたデータのバージョンと"));
    EXPECT_EQ(DataVersionMessage().count('\n'), 1);
}

TEST_F(DataFilesInTemp, TheStoresLoadFromTempAndRemoveTheirFiles)
{
    // Race card, results and payouts share this key and so describe one race, while the ketto
    // number ties the card's entry to the horse file.
    const QJsonObject key{{"year", 2026}, {"monthDay", 1220}, {"jyoCode", 5}, {"raceNum", 1}};
    ASSERT_TRUE(datagen::RaceCardBuilder().race(key).entry({{"ketto", "2022100001"}}).write(temp("JRACDEN1.DAT")));
    ASSERT_TRUE(datagen::HorseBuilder().horse({{"ketto", "2022100001"}}).write(temp("JRACUMAJ.DAT")));
    ASSERT_TRUE(datagen::SeisekiBuilder().race(key).write(temp("JRACSEI1.DAT")));
    ASSERT_TRUE(datagen::HaraiBuilder().record(key).write(temp("JRACSEIH.DAT")));
    for (const Loader& loader : kLoaders)
        EXPECT_TRUE(loader.load(*m_app)) << loader.name;
    EXPECT_TRUE(m_ui->messages().isEmpty());

    const CRaceEntry& entry = m_app->raceCardFile().GetKaisai(0).GetRace(0).GetEntry(0);
    EXPECT_NE(m_app->horseFile().FindHorse(entry.ketto()), nullptr);
    EXPECT_EQ(m_app->seisekiFile().GetKaisai(0).GetRace(0).GetResultCount(), 18);
    EXPECT_EQ(m_app->haraiFile().GetRecordCount(), 1);

    // The main window deletes the files; the races, results and payouts stay loaded.
    EXPECT_TRUE(m_app->raceCardFile().RemoveFile());
    // Unlike the other three stores, this one drops its records together with the file, hence the
    // horse count of 0 below.
    EXPECT_TRUE(m_app->horseFile().ClearAndRemove());
    EXPECT_TRUE(m_app->seisekiFile().RemoveFile());
    EXPECT_TRUE(m_app->haraiFile().RemoveFile());
    EXPECT_TRUE(QDir(m_app->tempDir()).isEmpty());
    EXPECT_EQ(m_app->raceCardFile().GetKaisaiCount(), 1);
    EXPECT_EQ(m_app->horseFile().GetHorseCount(), 0);
    EXPECT_EQ(m_app->seisekiFile().GetKaisaiCount(), 1);
    EXPECT_EQ(m_app->haraiFile().GetRecordCount(), 1);

    // RemoveFile left these three stores filled, so emptying them takes a separate Clear.
    m_app->raceCardFile().Clear();
    m_app->seisekiFile().Clear();
    m_app->haraiFile().Clear();
    EXPECT_EQ(m_app->raceCardFile().GetKaisaiCount(), 0);
    EXPECT_EQ(m_app->seisekiFile().GetKaisaiCount(), 0);
    EXPECT_EQ(m_app->haraiFile().GetRecordCount(), 0);
}
