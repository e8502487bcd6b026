/*
 * Starts the application on a temporary installation and checks how its four data stores load
 * files from Temp, report a missing one and let go of their data. The fixture builds the folders
 * and starts the application anew for each test, with a scripted user interface that records
 * messages. A table of loaders lets both tests treat the stores alike; the second test first
 * writes matching files with the generators, then loads, removes the files and clears the memory,
 * in that order.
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
    // A failed assertion here ends the setup, and the test body is then not run, so the tests can
    // rely on a started application. The folders and tables are in place before startup is given
    // the bin folder.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QDir root(m_dir.path());
        ASSERT_TRUE(root.mkpath("bin") && root.mkpath("Temp"));
        for (const char* table : {"KijyunTime.csv", "BabaSisu.csv"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(PERTN_SOURCE_DIR "/forms/") + table, root.filePath("bin/") + table));
        m_profile = std::make_unique<Profile>(root.filePath("profile.ini"));
        m_app = std::make_unique<CRaceApp>(*m_profile);
        ASSERT_TRUE(m_app->startup(root.filePath("bin")));
    }

    // The two parts are joined as they are, so tempDir() has to end with a separator.
    QString temp(const QString& name) const { return m_app->tempDir() + name; }

    // Members are destroyed in reverse order, so the application goes first, while its profile,
    // the folder and the scripted interface still exist. Keep m_app last, since it is built on a
    // reference to the profile.
    ui::ScopedScriptedUi m_ui;
    QTemporaryDir m_dir;
    std::unique_ptr<Profile> m_profile;
    std::unique_ptr<CRaceApp> m_app;
};

// Wraps the differently named load functions of the stores in one signature; the name only labels
// failures.
struct Loader {
    const char* name;
    std::function<bool(CRaceApp&)> load;
    std::function<QString(CRaceApp&)> path;
};

// The order matters: the test for missing files pairs these rows by index with its list of file
// names.
const Loader kLoaders[] = {
    {"race card", [](CRaceApp& a) { return a.raceCardFile().LoadRaceCard(a.tempDir() + CRaceCardFile::fileName()); },
     [](CRaceApp& a) { return a.raceCardFile().getPath(); }},
    {"horses", [](CRaceApp& a) { return a.horseFile().LoadHorses(a.tempDir() + CHorseFile::fileName()); },
     [](CRaceApp& a) { return a.horseFile().getPath(); }},
    {"results", [](CRaceApp& a) { return a.seisekiFile().LoadSeiseki(a.tempDir() + CSeisekiFile::fileName()); },
     [](CRaceApp& a) { return a.seisekiFile().getPath(); }},
    {"payouts", [](CRaceApp& a) { return a.haraiFile().LoadHarai(a.tempDir() + CHaraiFile::fileName()); },
     [](CRaceApp& a) { return a.haraiFile().getPath(); }},
};

}  // namespace

TEST_F(DataFilesInTemp, AMissingFileShowsTheDataVersionMessage)
{
    // Written out instead of taken from fileName(), so that a changed file name in a store shows
    // up as a failure.
    const QStringList names{"JRACDEN1.DAT", "JRACUMAJ.DAT", "JRACSEI1.DAT", "JRACSEIH.DAT"};
    for (qsizetype i = 0; i < names.size(); ++i) {
        const Loader& loader = kLoaders[i];
        const qsizetype shown = m_ui->messages().size();
        EXPECT_FALSE(loader.load(*m_app)) << loader.name;
        // Has to be an assertion: if no message was added, last() below would read an old message
        // or an empty list.
        ASSERT_EQ(m_ui->messages().size(), shown + 1) << loader.name;
        const auto& message = m_ui->messages().last();
        EXPECT_EQ(message.text, DataVersionMessage());
        EXPECT_EQ(message.buttons, ui::Buttons::Ok);
        // The store keeps the path it tried even though the load failed.
        EXPECT_EQ(loader.path(*m_app), temp(names[i])) << loader.name;
    }
    EXPECT_TRUE(DataVersionMessage().startsWith("JRA-VANからダウンロードしたデータのバージョンと"));
    EXPECT_EQ(DataVersionMessage().count('\n'), 1);
}

TEST_F(DataFilesInTemp, TheStoresLoadFromTempAndRemoveTheirFiles)
{
    // Race card, results and payouts all get the same race; the horse is tied to the card by its
    // ketto value instead.
    const QJsonObject key{{"year", 2026}, {"monthDay", 1220}, {"jyoCode", 5}, {"raceNum", 1}};
    ASSERT_TRUE(datagen::RaceCardBuilder().race(key).entry({{"ketto", "2022100001"}}).write(temp("JRACDEN1.DAT")));
    ASSERT_TRUE(datagen::HorseBuilder().horse({{"ketto", "2022100001"}}).write(temp("JRACUMAJ.DAT")));
    ASSERT_TRUE(datagen::SeisekiBuilder().race(key).write(temp("JRACSEI1.DAT")));
    ASSERT_TRUE(datagen::HaraiBuilder().record(key).write(temp("JRACSEIH.DAT")));
    for (const Loader& loader : kLoaders)
        EXPECT_TRUE(loader.load(*m_app)) << loader.name;
    EXPECT_TRUE(m_ui->messages().isEmpty());

    const CRaceEntry& entry = m_app->raceCardFile().getKaisai(0).getRace(0).getEntry(0);
    EXPECT_NE(m_app->horseFile().FindHorse(entry.ketto()), nullptr);
    // The builder was given no results, yet the race reads back with 18 of them.
    EXPECT_EQ(m_app->seisekiFile().getKaisai(0).getRace(0).getResultCount(), 18);
    EXPECT_EQ(m_app->haraiFile().getRecordCount(), 1);

    // The main window deletes the files; the races, results and payouts stay loaded.
    EXPECT_TRUE(m_app->raceCardFile().removeFile());
    // Unlike the other three calls, this one also empties the store, hence the horse count of 0
    // below.
    EXPECT_TRUE(m_app->horseFile().clearAndRemove());
    EXPECT_TRUE(m_app->seisekiFile().removeFile());
    EXPECT_TRUE(m_app->haraiFile().removeFile());
    EXPECT_TRUE(QDir(m_app->tempDir()).isEmpty());
    EXPECT_EQ(m_app->raceCardFile().getKaisaiCount(), 1);
    EXPECT_EQ(m_app->horseFile().getHorseCount(), 0);
    EXPECT_EQ(m_app->seisekiFile().getKaisaiCount(), 1);
    EXPECT_EQ(m_app->haraiFile().getRecordCount(), 1);

    // Clearing works on memory alone, as the files are already gone.
    m_app->raceCardFile().clear();
    m_app->seisekiFile().clear();
    m_app->haraiFile().clear();
    EXPECT_EQ(m_app->raceCardFile().getKaisaiCount(), 0);
    EXPECT_EQ(m_app->seisekiFile().getKaisaiCount(), 0);
    EXPECT_EQ(m_app->haraiFile().getRecordCount(), 0);
}
