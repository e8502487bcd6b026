/*
 * Checks ExtractArchive, which asks for an archive in a file dialog and unpacks it into the
 * installation's Temp folder. A scripted user interface stands in for the user: a test queues the
 * path to be chosen, calls the function, then reads back the dialog folders and messages recorded.
 * The return value is 0 when the dialog is cancelled and 1 once a path was chosen, even if
 * unpacking it failed.
 */
#include "app/windows/ExtractArchive.h"

#include "app/shell/RaceApp.h"
#include "platform/profile/Profile.h"
#include "platform/ui/ScriptedUserInterface.h"
#include "support/LhaArchives.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testsupport::makeLhaArchive;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

class ExtractArchiveTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The blank and the Japanese letters in the path make every test run with a folder name
        // that needs care when it is passed on.
        install = m_dir.filePath(QStringLiteral("ぺるたん install"));
        ASSERT_TRUE(writeFile(install + "/bin/BabaSisu.csv", "END\r\n"));
        ASSERT_TRUE(writeFile(install + "/bin/KijyunTime.csv", "TURF\r\n1600,1335\r\nEND\r\n"));
        ASSERT_TRUE(QDir().mkpath(install + "/Temp"));
        profile = std::make_unique<Profile>(m_dir.filePath(QStringLiteral("profile.ini")));
        app = std::make_unique<CRaceApp>(*profile);
        ASSERT_TRUE(app->startup(install + "/bin"));
        app->SetRaceFolder(m_dir.filePath(QStringLiteral("Race")));
        app->SetSeisekiFolder(m_dir.filePath(QStringLiteral("Seiseki")));
    }

    QTemporaryDir m_dir;
    QString install;
    // Declared before app, which is built on a reference to it: members are destroyed in reverse
    // order, so the profile outlives the app.
    std::unique_ptr<Profile> profile;
    std::unique_ptr<CRaceApp> app;
    ui::ScopedScriptedUi ui;
};

TEST_F(ExtractArchiveTest, CancelGivesZeroAndTheDialogStartsInTheKindsFolder)
{
    // No path is queued, so each dialog counts as cancelled. Kind 1 starts in the race folder,
    // kind 2 in the results folder.
    EXPECT_EQ(ExtractArchive(*app, 1), 0);
    EXPECT_EQ(ExtractArchive(*app, 2), 0);
    EXPECT_EQ(ExtractArchive(*app, 7), 0);  // any other kind: the results folder
    EXPECT_EQ(ui->dialogFolders(),
              (QStringList{app->GetRaceFolder(), app->GetSeisekiFolder(), app->GetSeisekiFolder()}));
    EXPECT_TRUE(ui->messages().isEmpty());
    EXPECT_TRUE(QDir(install + "/Temp").isEmpty());
}

TEST_F(ExtractArchiveTest, ExtractsTheChosenArchiveIntoTheTempFolder)
{
    const QString race = m_dir.filePath(QStringLiteral("Race data"));
    // The contents differ in text and length, 3200 bytes here and 3000 in the next file, so
    // swapped or cut output would show in the comparison below.
    ASSERT_TRUE(writeFile(race + "/JRACDEN1.DAT", QByteArray("2004061205030111").repeated(200)));
    ASSERT_TRUE(writeFile(race + "/JRACUMAJ.DAT", QByteArray("2001104526").repeated(300)));
    const QString archive = race + "/JRA 0612.lzh";  // blanks in both paths
    ASSERT_TRUE(makeLhaArchive(archive, race, {QStringLiteral("JRACDEN1.DAT"), QStringLiteral("JRACUMAJ.DAT")}));

    ui->queuePath(archive);
    EXPECT_EQ(ExtractArchive(*app, 1), 1);
    EXPECT_TRUE(ui->messages().isEmpty());
    EXPECT_EQ(readFile(install + "/Temp/JRACDEN1.DAT"), readFile(race + "/JRACDEN1.DAT"));
    EXPECT_EQ(readFile(install + "/Temp/JRACUMAJ.DAT"), readFile(race + "/JRACUMAJ.DAT"));
}

TEST_F(ExtractArchiveTest, AnArchiverFailureIsShownWithItsCodeAndStillGivesOne)
{
    const QString notAnArchive = m_dir.filePath(QStringLiteral("JRACSEI1.lzh"));
    ASSERT_TRUE(writeFile(notAnArchive, "not an archive at all"));
    // The first file exists but holds no archive, which gives code 3; the second was never
    // created, which gives code 2.
    const struct {
        QString path;
        const char* message;
    } cases[] = {
        {notAnArchive, "解凍に失敗しました Code = 3"},
        {m_dir.filePath(QStringLiteral("gone.lzh")), "解凍に失敗しました Code = 2"},
    };
    for (const auto& c : cases) {
        ui->queuePath(c.path);
        EXPECT_EQ(ExtractArchive(*app, 2), 1);
    }
    // Fatal on a wrong count, because the loop indexes both messages. One message per failed call
    // also shows that the first failure did not block the second call.
    ASSERT_EQ(ui->messages().size(), 2);
    for (qsizetype i = 0; i < 2; ++i) {
        EXPECT_EQ(ui->messages()[i].text, QString::fromUtf8(cases[i].message));
        EXPECT_EQ(ui->messages()[i].icon, ui::Icon::Information);
        EXPECT_EQ(ui->messages()[i].buttons, ui::Buttons::Ok);
    }
}

}  // namespace
