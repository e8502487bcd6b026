#include "app/shell/RaceApp.h"
#include "app/windows/WindowRect.h"
#include "platform/profile/Profile.h"
#include "support/TestInstallation.h"
#include "support/WindowManagerDisplay.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

const QString kWindowRect = QStringLiteral("Windows Rect");

// The program as a user starts it, on a display with a window manager's frames.
class MainWindowPlacementTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (display.display().isEmpty())
            GTEST_SKIP() << display.failure().toStdString();
        ASSERT_TRUE(install.valid());
    }

    QString profilePath() const
    {
        return install.environment().value(QStringLiteral("XDG_CONFIG_HOME")) + QLatin1Char('/')
            + Profile::organization() + QLatin1Char('/') + Profile::application() + QStringLiteral(".conf");
    }

    QString storedRect() const { return Profile(profilePath()).getString(CRaceApp::profileSection(), kWindowRect); }

    // One start: the main window appears, the window manager closes it as its close box would.
    bool startAndClose()
    {
        QProcess pertn;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.insert(install.environment());
        environment.insert(QStringLiteral("DISPLAY"), display.display());
        pertn.setProcessEnvironment(environment);
        pertn.setWorkingDirectory(install.dir() + QStringLiteral("/bin"));
        pertn.start(QStringLiteral(PERTN_STAGE_DIR "/bin/pertn"), {});
        const auto window = display.xdotool(
            {"search", "--sync", "--onlyvisible", "--pid", QString::number(pertn.processId()), "--name", "^ぺるたん$"});
        // A window manager that has just started may not hold its key bindings yet when the first
        // window appears, so a close key that went nowhere is pressed again.
        bool ended = false;
        for (int press = 0; window && !ended && press < 4; ++press) {
            const bool pressed
                = display.xdotool({"windowactivate", "--sync", window->trimmed(), "key", "--clearmodifiers", "alt+F4"})
                      .has_value();
            ended = pertn.waitForFinished(5000);
            if (!pressed)
                break;
        }
        if (!ended) {
            pertn.kill();
            pertn.waitForFinished();
            return false;
        }
        return pertn.exitStatus() == QProcess::NormalExit && pertn.exitCode() == 0;
    }

    testsupport::WindowManagerDisplay display;
    testsupport::TestInstallation install;
};

TEST_F(MainWindowPlacementTest, TheStoredFrameComesBackUnchangedOverRepeatedStarts)
{
    ASSERT_TRUE(
        Profile(profilePath()).writeString(CRaceApp::profileSection(), kWindowRect, QStringLiteral("100,200,50,60")));
    for (int start = 1; start <= 5; ++start) {
        SCOPED_TRACE(start);
        ASSERT_TRUE(startAndClose());
        // The frame at (100, 200), 230 x 170 with the frame included.
        EXPECT_EQ(storedRect(), QStringLiteral("100,200,330,370"));
    }
}

TEST_F(MainWindowPlacementTest, TheTemplatePositionOfTheFirstStartIsKept)
{
    ASSERT_TRUE(startAndClose());
    const auto first = parseWindowRect(storedRect());
    ASSERT_TRUE(first.has_value());
    for (int start = 2; start <= 4; ++start) {
        SCOPED_TRACE(start);
        ASSERT_TRUE(startAndClose());
        const auto stored = parseWindowRect(storedRect());
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(stored->topLeft(), first->topLeft());
        EXPECT_EQ(stored->size(), QSize(230, 170));
    }
}

}  // namespace
