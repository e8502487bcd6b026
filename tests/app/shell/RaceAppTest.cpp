#include "app/shell/RaceApp.h"

#include "platform/profile/Profile.h"
#include "platform/ui/ScriptedUserInterface.h"
#include "support/TestFiles.h"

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
        ASSERT_TRUE(writeFile(install + "/bin/BabaSisu.csv", "04061205,-12,*\r\nEND\r\n"));
        ASSERT_TRUE(writeFile(install + "/bin/KijyunTime.csv", "TURF\r\n1600,1335\r\nEND\r\n"));
        profile = std::make_unique<Profile>(m_dir.filePath(QStringLiteral("profile.ini")));
    }

    // Runs the whole start-up and tells whether the main window was run.
    bool run(CRaceApp& app)
    {
        bool shown = false;
        app.InitInstance(install + "/bin", [&] {
            shown = true;
            app.SetBabaSisu(QStringLiteral("040613"), QStringLiteral("05"), QStringLiteral("3"), QStringLiteral("*"));
        });
        return shown;
    }

    QTemporaryDir m_dir;
    QString install;
    std::unique_ptr<Profile> profile;
    ui::ScopedScriptedUi ui;
};

TEST(RaceAppInstallDir, IsTheParentOfTheWorkingDirectory)
{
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
        EXPECT_EQ(CRaceApp::InstallDirOf(QString::fromUtf8(c.workingDirectory)), QString::fromUtf8(c.installDir))
            << c.workingDirectory;
}

TEST_F(RaceAppStartup, RunsTheMainWindowAndSavesAtExit)
{
    CRaceApp app(*profile);
    EXPECT_EQ(CRaceApp::current(), &app);
    EXPECT_TRUE(run(app));
    EXPECT_TRUE(ui->messages().isEmpty());
    EXPECT_EQ(app.GetInstallDir(), install);
    EXPECT_EQ(app.GetKijyunTime(0, 1600, 1), 935);
    EXPECT_EQ(readFile(install + "/bin/BabaSisu.csv"), QByteArray("04061205,-12,*\r\n04061305,3,*\r\nEND\r\n"));
    EXPECT_EQ(profile->getString(kSection, QStringLiteral("Race Folder")), install + "/Race");
    EXPECT_EQ(profile->getString(kSection, QStringLiteral("Seiseki Folder")), install + "/Seiseki");
    EXPECT_TRUE(profile->getString(kSection, QStringLiteral("Windows Rect")).isEmpty());
}

TEST_F(RaceAppStartup, StoredFoldersAreKeptAsTheyAreWhileTheyExist)
{
    const QString race = m_dir.filePath(QStringLiteral("races"));
    ASSERT_TRUE(QDir().mkpath(race));
    profile->writeString(kSection, QStringLiteral("Race Folder"), race);
    profile->writeString(kSection, QStringLiteral("Seiseki Folder"), m_dir.filePath(QStringLiteral("deleted")));
    CRaceApp app(*profile);
    ASSERT_TRUE(app.Startup(install + "/bin"));
    EXPECT_EQ(app.GetRaceFolder(), race);
    EXPECT_EQ(app.GetSeisekiFolder(), install + "/Seiseki");  // a folder deleted since the last run
    app.Shutdown();
    EXPECT_EQ(profile->getString(kSection, QStringLiteral("Seiseki Folder")), install + "/Seiseki");
}

TEST_F(RaceAppStartup, AMissingTrackIndexTableEndsTheProgramAfterItsMessage)
{
    ASSERT_TRUE(QFile::remove(install + "/bin/BabaSisu.csv"));
    CRaceApp app(*profile);
    EXPECT_FALSE(run(app));
    // The standard time table is not even read: only the track index message is shown.
    EXPECT_EQ(ui->messageTexts(), QStringList{QStringLiteral("馬場指数ﾌｧｲﾙのｵｰﾌﾟﾝに失敗しました。")});
    EXPECT_EQ(app.GetKijyunTime(0, 1600, 1), 0);
    EXPECT_FALSE(QFile::exists(install + "/bin/BabaSisu.csv"));
    EXPECT_TRUE(profile->getString(kSection, QStringLiteral("Race Folder")).isEmpty());
}

TEST_F(RaceAppStartup, AMissingStandardTimeTableEndsTheProgramAfterItsMessage)
{
    ASSERT_TRUE(QFile::remove(install + "/bin/KijyunTime.csv"));
    CRaceApp app(*profile);
    EXPECT_FALSE(run(app));
    EXPECT_EQ(ui->messageTexts(), QStringList{QStringLiteral("基準ﾀｲﾑﾌｧｲﾙのｵｰﾌﾟﾝに失敗しました。")});
    EXPECT_EQ(readFile(install + "/bin/BabaSisu.csv"), QByteArray("04061205,-12,*\r\nEND\r\n"));
    EXPECT_TRUE(profile->getString(kSection, QStringLiteral("Race Folder")).isEmpty());
}

TEST_F(RaceAppStartup, AWorkingDirectoryAtTheRootGivesFoldersAtTheRoot)
{
    CRaceApp app(*profile);
    app.Startup(QStringLiteral("/bin"));  // no tables there: only the folders matter here
    EXPECT_EQ(app.GetInstallDir(), QString());
    EXPECT_EQ(app.GetRaceFolder(), QStringLiteral("/Race"));
    EXPECT_EQ(app.GetSeisekiFolder(), QStringLiteral("/Seiseki"));
}

}  // namespace
