/*
 * Drives the main window as a user would, by buttons, menu entries, keys or a direct call of its
 * command handler, and checks which windows, messages, files and profile entries come of it. Each
 * test gets a fresh profile in a temporary folder and a scripted user interface that takes file
 * choices and answers from a queue. The data command tests add an installation folder with a
 * started application, and the help test adds a desktop environment. Where a command opens a modal
 * window, a watch is set first, because the command returns only after that window has closed.
 */
#include "app/windows/MainDlg.h"

#include "app/data/DataMember.h"
#include "app/data/DataVersionMessage.h"
#include "app/screens/BabaSisuDlg.h"
#include "app/screens/ControlId.h"
#include "app/screens/LinkStatic.h"
#include "app/screens/SeasonDlg.h"
#include "app/screens/SpeedSisuDlg.h"
#include "app/screens/VersionInfoDlg.h"
#include "app/shell/RaceApp.h"
#include "app/shell/TempFolderLock.h"
#include "app/windows/SettingDlg.h"
#include "app/windows/VersionCheckDlg.h"
#include "app/windows/WindowRect.h"
#include "platform/profile/Profile.h"
#include "platform/ui/ScriptedUserInterface.h"
#include "support/LoopbackServers.h"
#include "support/ModalDialog.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

using testing_support::ScopedEnv;

namespace {

const QString kSection = QStringLiteral("ぺるたん");
const QString kWindowRect = QStringLiteral("Windows Rect");

class MainDlgTest : public testing::Test {
protected:
    // Nothing has written to the file yet, so a test sees the defaults unless it stores entries
    // itself before building the application.
    void SetUp() override { profile = std::make_unique<Profile>(m_dir.filePath(QStringLiteral("profile.ini"))); }

    // Declared before the profile and so destroyed after it: the folder has to outlast the object
    // that works on a file inside it.
    QTemporaryDir m_dir;
    std::unique_ptr<Profile> profile;
    // A file choice with no path queued comes back as cancelled, which several tests rely on. The
    // recorded messages and folders add up over a whole test, so later counts include earlier
    // commands.
    ui::ScopedScriptedUi ui;
};

// Separators have no text of their own to compare, so they become "-" and their place in a menu
// can be checked along with the entries.
QStringList actionTexts(const QList<QAction*>& actions)
{
    QStringList texts;
    for (const QAction* action : actions)
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

TEST_F(MainDlgTest, ButtonsMenuAndSystemMenu)
{
    CRaceApp app(*profile);
    CMainDlg dialog(app);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ぺるたん"));
    const struct {
        int id;
        const char* text;
    } buttons[] = {
        {CMainDlg::IdSpeedSisu, "ｽﾋﾟｰﾄﾞ指数の計算(&S)"},
        {CMainDlg::IdBabaSisu, "馬場指数の計算(&B)"},
        {CMainDlg::IdDentaku, "電卓(&A)"},
        {CMainDlg::IdExit, "終了(&E)"},
    };
    // The texts are compared with their "&" marks, so a changed Alt key fails here as well as a
    // changed label.
    for (const auto& b : buttons) {
        const auto* button = findControl<QPushButton>(dialog, b.id);
        ASSERT_NE(button, nullptr) << b.id;
        EXPECT_EQ(button->text(), QString::fromUtf8(b.text));
    }
    // The default button is the one Enter presses in a dialog, so Enter on a freshly opened main
    // window means exit.
    EXPECT_TRUE(findControl<QPushButton>(dialog, CMainDlg::IdExit)->isDefault());
    EXPECT_FALSE(findControl<QLabel>(dialog, CMainDlg::IdIcon)->pixmap().isNull());

    // The positions matter below: entry 0 is the function menu and entry 3 the help menu.
    EXPECT_EQ(actionTexts(dialog.menuBar()->actions()), (QStringList{"機能(&F)", "設定(&I)", "終了(&E)", "ﾍﾙﾌﾟ(&H)"}));
    EXPECT_EQ(actionTexts(dialog.menuBar()->actions().at(0)->menu()->actions()),
              (QStringList{"ｽﾋﾟｰﾄﾞ指数の計算(&S)", "馬場指数の計算(&B)", "電卓(&A)", "成績集計(&K)..."}));
    EXPECT_EQ(actionTexts(dialog.menuBar()->actions().at(3)->menu()->actions()),
              (QStringList{"ﾍﾙﾌﾟ(&H)", "ﾊﾞｰｼﾞｮﾝﾁｪｯｸ(&V)", "-", "ﾊﾞｰｼﾞｮﾝ情報(&A)..."}));
    const QStringList system = actionTexts(dialog.systemMenu()->actions());
    // Keeps the start index of the slice below from going negative when the menu is shorter than
    // expected.
    ASSERT_GE(system.size(), 2);
    // Only the tail is compared, so whatever stands before these two entries in the system menu is
    // left open.
    EXPECT_EQ(system.mid(system.size() - 2), (QStringList{"-", "ﾊﾞｰｼﾞｮﾝ情報(ぺるたん) (&A)..."}));
    // Command actions are found by object name, "cmd_" followed by the command number; the season
    // test builds the same pattern from its id.
    EXPECT_NE(dialog.findChild<QAction*>(QStringLiteral("cmd_16")), nullptr);
    EXPECT_FALSE(dialog.windowIcon().isNull());
}

TEST_F(MainDlgTest, TheHelpMenuOpensTheAboutBox)
{
    CRaceApp app(*profile);
    CMainDlg dialog(app);
    auto* about = dialog.findChild<QAction*>(QStringLiteral("aboutAction"));
    ASSERT_NE(about, nullptr);
    bool shown = false;
    // Has to be in place before the trigger: the box runs its own event loop, and the trigger
    // comes back only once this handler has accepted it. If no box opens, the flag stays false and
    // the test fails.
    const auto watch = testing_support::whenModalShown<CVersionInfoDlg>([&](CVersionInfoDlg* box) {
        shown = true;
        box->accept();
    });
    about->trigger();
    EXPECT_TRUE(shown);
}

TEST_F(MainDlgTest, TheFunctionMenuOpensTheSeasonReview)
{
    CRaceApp app(*profile);
    CMainDlg dialog(app);
    // With the id put in for %1 this gives the object name of the menu entry, so the test follows
    // the id if its number changes.
    auto* season = dialog.findChild<QAction*>(QStringLiteral("cmd_%1").arg(CMainDlg::IdSeason));
    ASSERT_NE(season, nullptr);
    QString title;
    const auto watch = testing_support::whenModalShown<SeasonDlg>([&](SeasonDlg* window) {
        title = window->windowTitle();
        // Without this the modal window would stay open and the trigger below would not return.
        window->reject();
    });
    season->trigger();
    EXPECT_EQ(title, QStringLiteral("成績集計"));
}

TEST_F(MainDlgTest, OnePressOfAltEEndsTheProgram)
{
    CRaceApp app(*profile);
    CMainDlg dialog(app);
    dialog.show();
    dialog.activateWindow();
    // Qt delivers Alt shortcuts only to the active window, so being merely visible is not enough
    // here.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // Both the exit button and the exit entry of the menu bar carry "&E". Were both registered for
    // the same key, Qt would treat the press as ambiguous and start neither action, so a single
    // press has to be enough to close the window.
    QTest::keyClick(&dialog, Qt::Key_E, Qt::AltModifier);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The profile started without a rectangle, so a value here shows that leaving by the keyboard
    // saves the position too.
    EXPECT_FALSE(profile->getString(kSection, kWindowRect).isEmpty());
}

TEST_F(MainDlgTest, AStoredRectanglePlacesTheWindowAtAFixedSize)
{
    // The right and bottom edges, 50 and 60, lie before the left and top ones, 100 and 200. Only
    // the corner can be taken from such an entry; the size has to come from the window itself.
    profile->writeString(kSection, kWindowRect, QStringLiteral("100,200,50,60"));
    CRaceApp app(*profile);
    CMainDlg dialog(app);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.frameGeometry().topLeft(), QPoint(100, 200));
    // Measured with the frame: the stored edges would give a width of 50 - 100 = -50, yet the
    // window keeps its 230 x 170.
    EXPECT_EQ(dialog.frameGeometry().size(), QSize(230, 170));
}

TEST_F(MainDlgTest, AnIncompleteRectangleLeavesTheTemplatePosition)
{
    // Four numbers are the least that counts. Two numbers, an empty text or letters give no
    // rectangle, while blanks before a number and a fifth number after the fourth do no harm.
    const struct {
        const char* stored;
        bool used;
    } cases[] = {{"100,200", false}, {"", false}, {"a,b,c,d", false}, {" 1, 2, 3, 4", true}, {"1,2,3,4,5", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(parseWindowRect(QString::fromLatin1(c.stored)).has_value(), c.used);
    }
    // One of the rejected texts again, now through the window: it must open as if nothing were
    // stored.
    profile->writeString(kSection, kWindowRect, QStringLiteral("100,200"));
    CRaceApp app(*profile);
    CMainDlg dialog(app);
    // Taken before the window is shown, so that it holds the layout's own size and not one that
    // placing the window has already changed.
    const QSize natural = dialog.sizeHint();
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.size(), natural);
}

TEST_F(MainDlgTest, ExitSavesTheRestoredRectangleEvenWhenMinimised)
{
    CRaceApp app(*profile);
    CMainDlg dialog(app);
    dialog.move(40, 50);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Must be read before the window is minimised, as this is the rectangle the profile is
    // expected to hold afterwards.
    const QRect normal = dialog.frameGeometry();
    dialog.showMinimized();
    // QTest hands the click straight to the button, so it works although the window is minimised.
    QTest::mouseClick(findControl<QPushButton>(dialog, CMainDlg::IdExit), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(profile->getString(kSection, kWindowRect), formatWindowRect(normal));
    // The text holds left, top, right and bottom, the last two being position plus size: 40 + 230
    // = 270 and 50 + 170 = 220. QRect::right() would give 269, one less.
    EXPECT_EQ(formatWindowRect(QRect(40, 50, 230, 170)), QStringLiteral("40,50,270,220"));
}

// An installation with the shipped tables, started as the program starts.
class DataCommandTest : public MainDlgTest {
protected:
    void SetUp() override
    {
        // The base class has to run first, as it creates the profile that the application below is
        // built on.
        MainDlgTest::SetUp();
        install = m_dir.filePath(QStringLiteral("install"));
        // "bin" and "Temp" are neighbours: the application is told only the path of "bin" and
        // finds its other folders beside it.
        ASSERT_TRUE(QDir().mkpath(install + "/bin") && QDir().mkpath(install + "/Temp"));
        for (const char* table : {"KijyunTime.csv", "BabaSisu.csv"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(PERTN_SOURCE_DIR "/forms/") + table, install + "/bin/" + table));
        app = std::make_unique<CRaceApp>(*profile);
        // The tables must already lie in "bin" at this point, and startup has to succeed before a
        // test may use the data commands.
        ASSERT_TRUE(app->startup(install + "/bin"));
    }

    // Lists plain files in name order. Folders are left out, so a folder standing in Temp does not
    // count as a leftover.
    QStringList tempFiles() const { return QDir(install + "/Temp").entryList(QDir::Files); }

    QString install;
    // As a member of the derived class it is destroyed before the profile in the base class, on
    // which it was built.
    std::unique_ptr<CRaceApp> app;
};

TEST_F(DataCommandTest, SpeedSisuCommandLoadsTheDayAndCleansUp)
{
    CMainDlg dialog(*app);
    dialog.onCommand(CMainDlg::IdSpeedSisu);  // cancelled: nothing happens
    EXPECT_TRUE(ui->messages().isEmpty());
    // The folder is recorded even when the choice is cancelled, so this shows where the file
    // dialog would have opened.
    EXPECT_EQ(ui->dialogFolders(), QStringList{install + "/Race"});

    ui->queuePath(QStringLiteral(PERTN_SOURCE_DIR "/samples/Race/DEN20261219.lzh"));
    // The window runs on the loaded day, with the horses still there, and is closed by its button.
    // The archive's files reach the Temp folder while it runs, the day having been read from memory.
    int courses = -1;
    // Starts at a value no loaded day can give, so the test also fails if the window never opens
    // and the handler never runs.
    qsizetype horses = -1;
    // In name order, because the list is compared as a whole with the sorted one from the Temp
    // folder.
    const QStringList dataFiles{"JRACDEN1.DAT", "JRACUMAJ.DAT"};
    bool extracted = false;
    QByteArray raceCard;
    const auto watch = testing_support::whenModalShown<CSpeedSisuDlg>([&](CSpeedSisuDlg* window) {
        courses = window->tree()->topLevelItem(0)->childCount();
        horses = app->horseFile().getHorseCount();
        // Waits in an event loop for up to 5 seconds, since the window may be open before the
        // files have been written. Comparing the whole list means that an extra file fails it too.
        extracted = QTest::qWaitFor([&] { return tempFiles() == dataFiles; }, 5000);
        QFile file(install + "/Temp/JRACDEN1.DAT");
        // Must be read while the window is still open: the command empties the Temp folder once
        // the window has closed. The limit of 1 << 24 bytes is 16 MiB, and a longer file would
        // fail the comparison below.
        if (file.open(QIODevice::ReadOnly))
            raceCard = file.read(1 << 24);
        findControl<QPushButton>(*window, CSpeedSisuDlg::IdBack)->click();
    });
    dialog.onCommand(CMainDlg::IdSpeedSisu);
    EXPECT_EQ(courses, 3);
    EXPECT_GT(horses, 0);
    EXPECT_TRUE(extracted) << tempFiles().join(u' ').toStdString();
    // The file is the archive's own, whole.
    const unlha32::MemoryExtraction archive = unlha32::extractToMemory(
        QStringLiteral(PERTN_SOURCE_DIR "/samples/Race/DEN20261219.lzh"));
    const QByteArray* member = findDataMember(archive.members, QStringLiteral("JRACDEN1.DAT"));
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(raceCard, *member);
    EXPECT_TRUE(ui->messages().isEmpty());
    // Zero means that each wait cursor set by the command has been taken back, including the one
    // for loading.
    EXPECT_EQ(ui->waitCursorDepth(), 0);
    EXPECT_TRUE(tempFiles().isEmpty());
    EXPECT_EQ(app->raceCardFile().getKaisaiCount(), 3);  // the races stay, the horses go
    EXPECT_EQ(app->horseFile().getHorseCount(), 0);

    dialog.onCommand(CMainDlg::IdSpeedSisu);  // cancelled again: the loaded races stay
    EXPECT_EQ(app->raceCardFile().getKaisaiCount(), 3);
}

TEST_F(DataCommandTest, BabaSisuCommandLoadsResultsAndPayouts)
{
    CMainDlg dialog(*app);
    ui->queuePath(QStringLiteral(PERTN_SOURCE_DIR "/samples/Seiseki/SEI20261219.lzh"));
    int courses = -1;
    QByteArray firstCourse;  // its key in the track index table
    // Starts as true so that the check below fails if the handler never runs.
    bool registeredBefore = true;
    const auto watch = testing_support::whenModalShown<CBabaSisuDlg>([&](CBabaSisuDlg* window) {
        courses = window->tree()->topLevelItem(0)->childCount();
        const int jyoCode = app->seisekiFile().getKaisai(0).jyoCode();
        // The key is the day as yymmdd followed by the course code in two digits, padded with a
        // zero: code 5 would give "26121905".
        firstCourse = QStringLiteral("261219%1").arg(jyoCode, 2, 10, QLatin1Char('0')).toLatin1();
        // Has to be asked before the registration below, otherwise it could not show that the
        // entry is new.
        registeredBefore = app->babaSisuTable().entries().contains(firstCourse);
        window->onNext();
        // Registering puts the entry into the application's table at once, so closing the window
        // by reject() afterwards does not take it back.
        window->onToroku();
        window->reject();
    });
    dialog.onCommand(CMainDlg::IdBabaSisu);
    EXPECT_EQ(ui->dialogFolders(), QStringList{install + "/Seiseki"});
    EXPECT_EQ(courses, 3);  // the window ran on the loaded day
    EXPECT_TRUE(ui->messages().isEmpty());
    EXPECT_EQ(ui->waitCursorDepth(), 0);
    // The results command must clean up the Temp folder just as the race card command does.
    EXPECT_TRUE(tempFiles().isEmpty());
    EXPECT_EQ(app->seisekiFile().getKaisaiCount(), 3);
    // The first course's indexes went into the application's table, for the save at the end.
    EXPECT_FALSE(registeredBefore);
    EXPECT_TRUE(app->babaSisuTable().entries().contains(firstCourse));
}

TEST_F(DataCommandTest, AWrongArchiveStopsAtTheMissingFile)
{
    CMainDlg dialog(*app);
    ui->queuePath(QStringLiteral(PERTN_SOURCE_DIR "/samples/Seiseki/SEI20261219.lzh"));
    dialog.onCommand(CMainDlg::IdSpeedSisu);  // a results archive where a race card is wanted
    // A single message: the archive itself extracts without an error, and only the expected file
    // is missing from it.
    ASSERT_EQ(ui->messages().size(), 1);
    EXPECT_EQ(ui->messages().front().text, DataVersionMessage());
    // The failing path has to give back the wait cursor as well, or it would stay on after the
    // message.
    EXPECT_EQ(ui->waitCursorDepth(), 0);
    EXPECT_TRUE(tempFiles().isEmpty());  // nothing of it is left for the next command to read
}

// An archive that does not decode whole is extracted as far as it goes, its code shown, and the
// day read from the Temp folder: here the race card is whole and the horses' file is cut.
TEST_F(DataCommandTest, ACutArchiveIsExtractedAsFarAsItGoes)
{
    QFile sample(QStringLiteral(PERTN_SOURCE_DIR "/samples/Race/DEN20261219.lzh"));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QString cut = m_dir.filePath(QStringLiteral("cut.lzh"));
    QFile file(cut);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Also proves that the sample is longer than the cut, as a shorter one would give fewer bytes
    // and stop the test here.
    ASSERT_EQ(file.write(sample.read(70000)), 70000);
    // Closed before the command runs, so that all 70000 bytes are on disk when the archive is
    // opened by name.
    file.close();

    CMainDlg dialog(*app);
    ui->queuePath(cut);
    dialog.onCommand(CMainDlg::IdSpeedSisu);
    // The order counts: first the extraction reports its code, then reading the day stumbles over
    // the damaged horse file.
    ASSERT_EQ(ui->messages().size(), 2);
    EXPECT_TRUE(ui->messages()[0].text.startsWith(QStringLiteral("解凍に失敗しました Code = ")));
    EXPECT_EQ(ui->messages()[1].text, DataVersionMessage());
    EXPECT_EQ(app->raceCardFile().getKaisaiCount(), 3);  // read from the extracted race card
    EXPECT_EQ(ui->waitCursorDepth(), 0);
    EXPECT_TRUE(tempFiles().isEmpty());
}

// The day is read from memory and its window runs; that a file could not reach the Temp folder
// (a folder of its name is in the way) is told with the archiver's code once the command ends.
TEST_F(DataCommandTest, AFileThatCannotReachTheTempFolderIsToldAtTheEnd)
{
    // A folder with the name of the horse file makes writing that one file fail, while the race
    // card can still be extracted.
    ASSERT_TRUE(QDir().mkpath(install + "/Temp/JRACUMAJ.DAT"));
    CMainDlg dialog(*app);
    ui->queuePath(QStringLiteral(PERTN_SOURCE_DIR "/samples/Race/DEN20261219.lzh"));
    qsizetype horses = -1;
    const auto watch = testing_support::whenModalShown<CSpeedSisuDlg>([&](CSpeedSisuDlg* window) {
        horses = app->horseFile().getHorseCount();
        findControl<QPushButton>(*window, CSpeedSisuDlg::IdBack)->click();
    });
    dialog.onCommand(CMainDlg::IdSpeedSisu);
    EXPECT_GT(horses, 0);
    // Reading from memory succeeded, so the failed write must be the only thing reported, without
    // a message about the data version.
    ASSERT_EQ(ui->messages().size(), 1);
    EXPECT_EQ(ui->messages()[0].text, QStringLiteral("解凍に失敗しました Code = 7"));
    // The blocking folder is not counted here, as only files are listed; the extracted race card
    // has to be gone.
    EXPECT_EQ(tempFiles(), QStringList());
}

// Another program holds the Temp folder: the command asks before waiting for it.
TEST_F(DataCommandTest, ACommandWaitsForTheTempFolderWhenTheUserSaysSo)
{
    CMainDlg dialog(*app);
    // Held by pointer so that the timer below can release the lock in the middle of a running
    // command.
    auto held = std::make_unique<files::FileLock>(TempFolderLock::lockFilePath(install + "/Temp/"));
    ASSERT_EQ(held->tryLock(), files::FileLock::Result::Locked);
    // Answers the question whether to wait. Cancel must end the command before it reaches the file
    // dialog.
    ui->queueAnswer(ui::Answer::Cancel);
    dialog.onCommand(CMainDlg::IdSpeedSisu);
    ASSERT_EQ(ui->messages().size(), 1);
    EXPECT_TRUE(ui->messages().front().text.startsWith(QStringLiteral("他のぺるたんが一時ﾌｫﾙﾀﾞを使用中です。")));
    EXPECT_EQ(ui->messages().front().buttons, ui::Buttons::OkCancel);
    EXPECT_TRUE(ui->dialogFolders().isEmpty());  // given up: no archive asked for

    ui->queueAnswer(ui::Answer::Ok);
    // The timer fires only while events are processed, so the command has to keep the event loop
    // going as it waits. If it blocked instead, the lock would not be released and the wait could
    // not succeed.
    QTimer::singleShot(2000, [&held] { held.reset(); });
    dialog.onCommand(CMainDlg::IdBabaSisu);
    // One question per command makes two in all; a command that asked again during its wait would
    // raise the count.
    EXPECT_EQ(ui->messages().size(), 2);
    EXPECT_EQ(ui->dialogFolders(), QStringList{install + "/Seiseki"});  // the folder came free
    // An empty pointer shows that the timer ran during the command and that the folder was not
    // taken while still locked.
    EXPECT_FALSE(held);
}

// The settings window opens on the application's folders, which change on OK only and reach the
// profile only at the end of the program.
TEST_F(MainDlgTest, TheSettingCommandGivesTheChosenFoldersToTheApplicationOnOk)
{
    const QString oldRace = m_dir.filePath(QStringLiteral("old/race"));
    const QString oldSeiseki = m_dir.filePath(QStringLiteral("old/seiseki"));
    const QString newRace = m_dir.filePath(QStringLiteral("new/race"));
    const QString newSeiseki = m_dir.filePath(QStringLiteral("new/seiseki"));
    const QString gone = m_dir.filePath(QStringLiteral("gone"));
    // The folder "gone" is left out on purpose: it is the one that makes OK refuse.
    for (const QString& folder : {oldRace, oldSeiseki, newRace, newSeiseki})
        ASSERT_TRUE(QDir().mkpath(folder));
    CRaceApp app(*profile);
    app.SetRaceFolder(oldRace);
    app.SetSeisekiFolder(oldSeiseki);
    CMainDlg dialog(app);

    const struct {
        const char* name;
        QString race;  // typed into the fields
        QString seiseki;
        bool ok;  // OK pressed, else Cancel; a refused OK is followed by Cancel
        QStringList after;  // the application's folders then
    } steps[] = {
        {"cancelled", newRace, newSeiseki, false, {oldRace, oldSeiseki}},
        {"OK refused: no such results folder", newRace, gone, true, {oldRace, oldSeiseki}},
        {"OK", newRace, newSeiseki, true, {newRace, newSeiseki}},
        {"OK on the new folders", oldRace, newSeiseki, true, {oldRace, newSeiseki}},
    };
    // The steps build on each other, since the application keeps its folders from one step to the
    // next.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        const QStringList before{app.GetRaceFolder(), app.GetSeisekiFolder()};
        QStringList shown;
        const auto watch = testing_support::whenModalShown<CSettingDlg>([&](CSettingDlg* settings) {
            shown = QStringList{settings->raceFolderEdit()->text(), settings->seisekiFolderEdit()->text()};
            settings->raceFolderEdit()->setText(step.race);
            settings->seisekiFolderEdit()->setText(step.seiseki);
            if (step.ok)
                findControl<QPushButton>(*settings, CSettingDlg::IdOk)->click();
            // Still visible after OK means that it was refused. Cancel then closes the window, as
            // the command would not return otherwise.
            if (settings->isVisible())
                findControl<QPushButton>(*settings, CSettingDlg::IdCancel)->click();
        });
        dialog.onCommand(CMainDlg::IdSetting);
        // The fields must open on the folders in force now, and not on what was typed and dropped
        // in the step before.
        EXPECT_EQ(shown, before);
        // In the refused step the race folder was a good one, yet neither folder changes: OK takes
        // both or none.
        EXPECT_EQ((QStringList{app.GetRaceFolder(), app.GetSeisekiFolder()}), step.after);
    }
    // Covers all four steps together, so only the refused OK may have shown a message.
    ASSERT_EQ(ui->messageTexts(), QStringList{QStringLiteral("指定されたﾌｫﾙﾀﾞが存在しません。")});
    EXPECT_EQ(profile->getString(kSection, QStringLiteral("Race Folder")), QString());
    EXPECT_EQ(profile->getString(kSection, QStringLiteral("Seiseki Folder")), QString());
}

// The version check asks the server the application's profile names, with the application's version.
TEST_F(MainDlgTest, TheVersionCheckComparesTheApplicationsVersionWithTheProfilesServer)
{
    // A proxy named in the environment could receive the request instead of the local test server.
    const testing_support::ScopedEnv noProxies[] = {{"http_proxy", std::nullopt},
                                                    {"HTTP_PROXY", std::nullopt},
                                                    {"no_proxy", std::nullopt},
                                                    {"NO_PROXY", std::nullopt}};
    // Only the version file below "/maker" is served, so the program has to add
    // "2x/versioninfo.txt" to the base address itself.
    testing_support::VersionServer server({{QStringLiteral("/maker/2x/versioninfo.txt"), {200, "999.9", {}}}});
    ASSERT_TRUE(server.isRunning());
    // Stored before the command runs, which has to take its server from the profile and not from
    // the built-in address.
    profile->writeString(QStringLiteral("Product"), QStringLiteral("Base Address"),
                         server.baseAddress(QStringLiteral("/maker")));
    CRaceApp app(*profile);
    // With an empty version the expected ending below would not show that the application's own
    // version reached the message.
    ASSERT_FALSE(app.GetProductVersion().isEmpty());
    CMainDlg dialog(app);

    QString message;
    QString link;
    const auto watch = testing_support::whenModalShown<CVersionCheckDlg>([&](CVersionCheckDlg* answer) {
        message = findControl<QLabel>(*answer, CVersionCheckDlg::IdMessage)->text();
        link = findControl<CLinkStatic>(*answer, CVersionCheckDlg::IdLink)->linkTarget();
        findControl<QPushButton>(*answer, CVersionCheckDlg::IdOk)->click();
    });
    dialog.onCommand(CMainDlg::IdVersionCheck);
    const QString versions = QStringLiteral("(現在:Ver.%1 , 最新:Ver.999.9)").arg(app.GetProductVersion());
    EXPECT_TRUE(message.endsWith(versions)) << message.toStdString();
    EXPECT_EQ(link, server.baseAddress(QStringLiteral("/maker/2x/pertn.lzh")));
    // The result appears in a window of its own, so no plain message box may come on top of it.
    EXPECT_TRUE(ui->messages().isEmpty());
}

// A desktop of the test's own: its only application is an HTML viewer that records what it opens.
class HelpViewerTest : public MainDlgTest {
protected:
    void SetUp() override
    {
        MainDlgTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(m_desktop.filePath(QStringLiteral("data/applications"))));
        ASSERT_TRUE(QDir().mkpath(m_desktop.filePath(QStringLiteral("config"))));
        // The system's MIME types, without the system's applications.
        ASSERT_TRUE(QDir().mkpath(m_desktop.filePath(QStringLiteral("share"))));
        // Without the type database a file ending in .html could not be recognised as text/html,
        // and the viewer would not be found.
        ASSERT_TRUE(QFile::link(QStringLiteral("/usr/share/mime"), m_desktop.filePath(QStringLiteral("share/mime"))));
    }

    // Registers a viewer in three parts: a script to run, a desktop entry that names the script,
    // and a list that makes this entry the default for HTML.
    void installViewer()
    {
        const QString script = m_desktop.filePath(QStringLiteral("viewer.sh"));
        QFile program(script);
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        // Writes its first argument to a file beside itself, "viewer.sh.args", which viewed()
        // reads back.
        program.write("#!/bin/sh\necho \"$1\" > \"$0.args\"\n");
        program.close();
        // The script has to be executable, or the desktop entry could not start it.
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile entry(m_desktop.filePath(QStringLiteral("data/applications/viewer.desktop")));
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        // "%f" is replaced by the path of the opened file, which becomes the script's first
        // argument.
        entry.write("[Desktop Entry]\nType=Application\nName=Viewer\nExec=" + script.toUtf8() + " %f\n");
        entry.close();
        QFile list(m_desktop.filePath(QStringLiteral("config/mimeapps.list")));
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write("[Default Applications]\ntext/html=viewer.desktop;\n");
    }

    // Gives an empty text if the viewer has not run; trimming removes the line end that echo adds.
    QString viewed() const
    {
        QFile args(m_desktop.filePath(QStringLiteral("viewer.sh.args")));
        return args.open(QIODevice::ReadOnly) ? QString::fromUtf8(args.readAll()).trimmed() : QString();
    }

    // Must stay ahead of the variables below, whose values are built from its path when the
    // fixture is constructed, before SetUp() creates the folders.
    QTemporaryDir m_desktop;
    ScopedEnv m_dataHome{"XDG_DATA_HOME", m_desktop.filePath(QStringLiteral("data")).toUtf8()};
    ScopedEnv m_dataDirs{"XDG_DATA_DIRS", m_desktop.filePath(QStringLiteral("share")).toUtf8()};
    ScopedEnv m_configHome{"XDG_CONFIG_HOME", m_desktop.filePath(QStringLiteral("config")).toUtf8()};
    // This folder is never created, so no system-wide default application can get in.
    ScopedEnv m_configDirs{"XDG_CONFIG_DIRS", m_desktop.filePath(QStringLiteral("none")).toUtf8()};
};

TEST_F(HelpViewerTest, HelpOpensTheUserGuideBesideTheProgram)
{
    QTemporaryDir bin;
    // The working directory belongs to the whole process, so it is put back at the end for the
    // tests that follow.
    const QString previous = QDir::currentPath();
    // The guide is looked up here by its bare name, so the temporary folder plays the part of the
    // program's folder.
    ASSERT_TRUE(QDir::setCurrent(bin.path()));
    CRaceApp app(*profile);
    CMainDlg dialog(app);

    dialog.onCommand(CMainDlg::IdHelp);  // not there yet: the user is told
    ASSERT_EQ(ui->messages().size(), 1);
    EXPECT_TRUE(ui->messages().back().text.contains(CMainDlg::helpFileName()));

    // A relative name, so the file lands in the temporary folder. It can stay empty, as only its
    // path is handed on.
    QFile guide(CMainDlg::helpFileName());
    ASSERT_TRUE(guide.open(QIODevice::WriteOnly));
    guide.close();
    dialog.onCommand(CMainDlg::IdHelp);  // there, but nothing on the desktop shows HTML
    ASSERT_EQ(ui->messages().size(), 2);
    EXPECT_TRUE(ui->messages().back().text.contains(CMainDlg::helpFileName()));

    installViewer();
    dialog.onCommand(CMainDlg::IdHelp);
    // Read without waiting, so the viewer must have written its record by the time the command
    // returns. The path it got is absolute.
    EXPECT_EQ(viewed(), bin.filePath(CMainDlg::helpFileName()));
    EXPECT_EQ(ui->messages().size(), 2);

    QDir::setCurrent(previous);
}

}  // namespace
