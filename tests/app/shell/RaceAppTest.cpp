/*
 * Drives the life of CRaceApp without a real window: start-up from a working directory, a callback
 * in place of the main window, and the saving at exit. Each test has a small installation with two
 * tables and its own profile, and a scripted user interface collects the messages. The tests
 * follow what reaches the table file and the profile, and check that a failed start leaves both as
 * they were. One test goes further and follows a registered track index into a speed figure.
 */
#include "app/shell/RaceApp.h"

#include "app/figures/RaceEvaluation.h"
#include "app/figures/SpeedSisu.h"
#include "platform/profile/Profile.h"
#include "platform/ui/ScriptedUserInterface.h"
#include "support/TestFiles.h"
#include "tools/datagen/HorseBuilder.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testsupport::readFile;
using testsupport::writeFile;

const QString kSection = QStringLiteral("ぺるたん");

class RaceAppStartup : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        install = m_dir.filePath(QStringLiteral("install"));
        // The least the app needs to start: one track index row, and one standard time for 1600 on
        // turf. Tests of a failed start delete one of the two files.
        ASSERT_TRUE(writeFile(install + "/bin/BabaSisu.csv", "04061205,-12,*\r\nEND\r\n"));
        ASSERT_TRUE(writeFile(install + "/bin/KijyunTime.csv", "TURF\r\n1600,1335\r\nEND\r\n"));
        profile = std::make_unique<Profile>(m_dir.filePath(QStringLiteral("profile.ini")));
    }

    // Runs the whole start-up and tells whether the main window was run.
    bool run(CRaceApp& app)
    {
        bool shown = false;
        // The callback also registers an index, so a table that was saved at exit differs from the
        // one written in SetUp.
        app.InitInstance(install + "/bin", [&] {
            shown = true;
            app.SetBabaSisu(QStringLiteral("040613"), QStringLiteral("05"), QStringLiteral("3"), QStringLiteral("*"));
        });
        return shown;
    }

    QTemporaryDir m_dir;
    QString install;
    // Like ui below, this outlives the app, which each test creates as a local of its body.
    std::unique_ptr<Profile> profile;
    ui::ScopedScriptedUi ui;
};

TEST(RaceAppInstallDir, IsTheParentOfTheWorkingDirectory)
{
    // The last part of the path is dropped together with its slash. The result never ends in a
    // slash, so appending "/Race" works at the root too, where the folder is empty.
    const struct {
        const char* workingDirectory;
        const char* installDir;
    } cases[] = {
        {"/opt/pertn/bin", "/opt/pertn"},
        {"/bin", ""},  // the root: an empty install folder, as C:\ gives C:
        {"/", ""},
        {"C:/Prog/bin", "C:/Prog"},
        {"C:/", "C:"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CRaceApp::installDirOf(QString::fromUtf8(c.workingDirectory)), QString::fromUtf8(c.installDir))
            << c.workingDirectory;
}

TEST_F(RaceAppStartup, RunsTheMainWindowAndSavesAtExit)
{
    CRaceApp app(*profile);
    EXPECT_EQ(CRaceApp::current(), &app);
    EXPECT_TRUE(run(app));
    EXPECT_TRUE(ui->messages().isEmpty());
    EXPECT_EQ(app.GetInstallDir(), install);
    // The table's 1335 is 1 minute 33.5 seconds, and the app returns tenths of a second: 600 + 335
    // = 935.
    EXPECT_EQ(app.GetKijyunTime(0, 1600, 1), 935);
    // The callback's date 040613 and course 05 become the key 04061305, saved after the older row
    // and before END.
    EXPECT_EQ(readFile(install + "/bin/BabaSisu.csv"), QByteArray("04061205,-12,*\r\n04061305,3,*\r\nEND\r\n"));
    EXPECT_EQ(profile->getString(kSection, QStringLiteral("Race Folder")), install + "/Race");
    EXPECT_EQ(profile->getString(kSection, QStringLiteral("Seiseki Folder")), install + "/Seiseki");
    EXPECT_TRUE(profile->getString(kSection, QStringLiteral("Windows Rect")).isEmpty());
}

TEST_F(RaceAppStartup, ARegisteredTrackIndexReachesTheNextSpeedFigures)
{
    CRaceApp app(*profile);
    ASSERT_TRUE(app.startup(install + "/bin"));
    // A run at 札幌 on turf on 19 December 2026, a day the table does not know yet.
    QByteArray bytes = datagen::HorseBuilder()
                           .horse({{"ketto", "2022100001"}})
                           .kako({{"year", 2026},
                                  {"monthDay", 1219},
                                  {"jyoCode", 1},
                                  {"kyori", 1600},
                                  {"track", 17},
                                  {"kinryo", 560},
                                  {"time", 1342},
                                  {"ijyo", 0}})
                           .bytes();
    // The buffer reads straight from bytes without copying it, so bytes must outlive the loading.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CHorseFile horses;
    ASSERT_TRUE(horses.LoadHorses(buffer));
    const CHorse* horse = horses.FindHorse(QStringLiteral("2022100001"));
    ASSERT_NE(horse, nullptr);
    // Built once, before the registration, and used again after it: the second figure can change
    // only if these refer to the app's live tables.
    const FigureTables tables{app.kijyunTimeTable(), app.babaSisuTable()};
    const auto figure = [&] {
        const KakoCell cell = evaluateKakoRaces(*horse, QStringLiteral("20261226"), tables)[0];
        // Only an EXPECT works here, since an ASSERT returns without a value and the lambda
        // returns a number.
        EXPECT_EQ(cell.kind, KakoCell::Kind::Figure);
        return cell.figure;
    };
    const int unregistered = figure();  // computed with a track index of 0

    // The key matches the run above: 2026 and 1219 give 261219, and course 1 gives 01. The two
    // values differ, so taking 7 instead of the turf index -12 would not give the expected shift.
    app.SetBabaSisu(QStringLiteral("261219"), QStringLiteral("01"), QStringLiteral("-12"), QStringLiteral("7"));
    // The turf index enters the figure as it does in the formula.
    const int kijyun = app.GetKijyunTime(17, 1600, 1);
    // Both calls differ only in the index, so the difference is its share of the figure. The time
    // 9000 is not the horse's own; the test relies on the index shifting the figure equally at any
    // time.
    const int shift = CalcSpeedSisu(kijyun, 9000, 1600, 560, -12) - CalcSpeedSisu(kijyun, 9000, 1600, 560, 0);
    // With a shift of 0 the last check would pass even if the index were ignored.
    ASSERT_NE(shift, 0);
    EXPECT_EQ(figure(), unregistered + shift);
}

TEST_F(RaceAppStartup, StoredFoldersAreKeptAsTheyAreWhileTheyExist)
{
    const QString race = m_dir.filePath(QStringLiteral("races"));
    ASSERT_TRUE(QDir().mkpath(race));
    profile->writeString(kSection, QStringLiteral("Race Folder"), race);
    // This folder is never created, so start-up has to replace it with the default under the
    // installation, and shutdown stores that replacement in the profile.
    profile->writeString(kSection, QStringLiteral("Seiseki Folder"), m_dir.filePath(QStringLiteral("deleted")));
    CRaceApp app(*profile);
    ASSERT_TRUE(app.startup(install + "/bin"));
    EXPECT_EQ(app.GetRaceFolder(), race);
    EXPECT_EQ(app.GetSeisekiFolder(), install + "/Seiseki");  // a folder deleted since the last run
    app.shutdown();
    EXPECT_EQ(profile->getString(kSection, QStringLiteral("Seiseki Folder")), install + "/Seiseki");
}

TEST_F(RaceAppStartup, AMissingTrackIndexTableEndsTheProgramAfterItsMessage)
{
    ASSERT_TRUE(QFile::remove(install + "/bin/BabaSisu.csv"));
    CRaceApp app(*profile);
    EXPECT_FALSE(run(app));
    // The standard time table is not even read: only the track index message is shown.
    EXPECT_EQ(ui->messageTexts(), QStringList{QStringLiteral("馬場指数ﾌｧｲﾙのｵｰﾌﾟﾝに失敗しました。")});
    // With no standard times loaded, the lookup gives 0 rather than the 935 of a normal start.
    EXPECT_EQ(app.GetKijyunTime(0, 1600, 1), 0);
    // A save at exit would have created the file again, so its absence shows that nothing was
    // saved after the failed start.
    EXPECT_FALSE(QFile::exists(install + "/bin/BabaSisu.csv"));
    EXPECT_TRUE(profile->getString(kSection, QStringLiteral("Race Folder")).isEmpty());
}

TEST_F(RaceAppStartup, AMissingStandardTimeTableEndsTheProgramAfterItsMessage)
{
    ASSERT_TRUE(QFile::remove(install + "/bin/KijyunTime.csv"));
    CRaceApp app(*profile);
    EXPECT_FALSE(run(app));
    EXPECT_EQ(ui->messageTexts(), QStringList{QStringLiteral("基準ﾀｲﾑﾌｧｲﾙのｵｰﾌﾟﾝに失敗しました。")});
    // Neither the callback's row 04061305 nor any other change may appear, although this table
    // itself was readable.
    EXPECT_EQ(readFile(install + "/bin/BabaSisu.csv"), QByteArray("04061205,-12,*\r\nEND\r\n"));
    EXPECT_TRUE(profile->getString(kSection, QStringLiteral("Race Folder")).isEmpty());
}

TEST_F(RaceAppStartup, AWorkingDirectoryAtTheRootGivesFoldersAtTheRoot)
{
    CRaceApp app(*profile);
    app.startup(QStringLiteral("/bin"));  // no tables there: only the folders matter here
    // An empty install folder is valid here: with "/Race" appended it gives a path at the root.
    EXPECT_EQ(app.GetInstallDir(), QString());
    EXPECT_EQ(app.GetRaceFolder(), QStringLiteral("/Race"));
    EXPECT_EQ(app.GetSeisekiFolder(), QStringLiteral("/Seiseki"));
}

}  // namespace
