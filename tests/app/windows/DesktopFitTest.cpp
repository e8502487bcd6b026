#include "app/shell/RaceApp.h"
#include "platform/profile/Profile.h"
#include "support/DesktopApplication.h"
#include "support/TestInstallation.h"
#include "support/WindowManagerDisplay.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

namespace {

const QRect kScreen(0, 0, 1600, 1000);

// The program on a 1600 x 1000 screen under a window manager, driven by key strokes as a user
// drives it. Every widget is a window of its own (QT_USE_NATIVE_WINDOWS), so that where each
// button lies can be read from the display.
class DesktopFitTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (display.display().isEmpty())
            GTEST_SKIP() << display.failure().toStdString();
        for (const char* tool : {"xwininfo", "xprop"}) {
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                GTEST_SKIP() << tool << " is not installed";
        }
        ASSERT_TRUE(install.valid());
        for (const char* archive : {"Race/DEN20261219.lzh", "Seiseki/SEI20261219.lzh"}) {
            const QString target = install.dir() + QLatin1Char('/') + QLatin1String(archive);
            ASSERT_TRUE(QDir().mkpath(QFileInfo(target).path()));
            ASSERT_TRUE(QFile::copy(QStringLiteral(PERTN_SOURCE_DIR "/samples/") + QLatin1String(archive), target));
        }
    }

    void storeWindowRect(const QString& rect)
    {
        const QString path = install.environment().value(QStringLiteral("XDG_CONFIG_HOME")) + QLatin1Char('/')
            + Profile::organization() + QLatin1Char('/') + Profile::application() + QStringLiteral(".conf");
        ASSERT_TRUE(Profile(path).writeString(CRaceApp::profileSection(), QStringLiteral("Windows Rect"), rect));
    }

    void start(const QProcessEnvironment& extra)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.insert(install.environment());
        environment.insert(QStringLiteral("DISPLAY"), display.display());
        environment.insert(extra);
        pertn.setProcessEnvironment(environment);
        pertn.setWorkingDirectory(install.dir() + QStringLiteral("/bin"));
        pertn.start(QStringLiteral(PERTN_STAGE_DIR "/bin/pertn"), {});
        ASSERT_TRUE(pertn.waitForStarted());
        const auto main = window(QStringLiteral("ぺるたん"));
        ASSERT_TRUE(main.has_value());
        mainWindow = *main;
    }

    void TearDown() override
    {
        if (pertn.state() != QProcess::NotRunning) {
            pertn.kill();
            pertn.waitForFinished();
        }
    }

    // The newest visible window of the program with this title.
    std::optional<QString> window(const QString& title, const QString& besides = {}) const
    {
        const QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired()) {
            const auto found = display.xdotool({"search", "--all", "--onlyvisible", "--pid",
                                                QString::number(pertn.processId()), "--name",
                                                QLatin1Char('^') + title + QLatin1Char('$')});
            const QStringList ids = found ? found->split(QLatin1Char('\n'), Qt::SkipEmptyParts) : QStringList();
            for (auto id = ids.crbegin(); id != ids.crend(); ++id) {
                if (*id != besides && isTopLevel(*id))
                    return *id;
            }
            QThread::msleep(100);
        }
        return std::nullopt;
    }

    // The widgets' windows carry the title too; a window's own sits in the window manager's frame.
    bool isTopLevel(const QString& id) const
    {
        static const QRegularExpression framed(QStringLiteral(R"(Parent window id: 0x[0-9a-f]+ \(has no name\))"));
        return framed.match(display.run(QStringLiteral("xwininfo"), {"-tree", "-id", id}).value_or(QString()))
            .hasMatch();
    }

    // Key strokes to a window once it is the active one, as the keyboard gives them (xdotool would
    // send them to a window it is given as events of its own). A button's mnemonic clicks it a
    // tenth of a second later (Qt animates the click), and a press meanwhile is lost: keys in a
    // row come 400 ms apart.
    void keysTo(const QString& id, const QString& sequence) const
    {
        activate(id);
        const QStringList keys = sequence.split(QLatin1Char(' '));
        for (const QString& key : keys) {
            if (&key != &keys.front())
                QThread::msleep(400);
            ASSERT_TRUE(display.xdotool({"key", "--clearmodifiers", key}));
        }
    }

    void mainKeys(const QString& sequence) const { keysTo(mainWindow, sequence); }

    // A window closed by a key: the window manager gives the focus to the one below only once it
    // has gone.
    void closeWith(const QString& id, const QString& key) const
    {
        keysTo(id, key);
        const QDeadlineTimer deadline(20000);
        while (isViewable(id) && !deadline.hasExpired())
            QThread::msleep(50);
        EXPECT_FALSE(isViewable(id)) << id.toStdString();
    }

    bool isViewable(const QString& id) const
    {
        return display.run(QStringLiteral("xwininfo"), {"-id", id})
            .value_or(QString())
            .contains(QStringLiteral("IsViewable"));
    }

    // The window active and holding the keyboard's focus (the window manager sets the focus a
    // moment after it reports the window active).
    void activate(const QString& id) const
    {
        ASSERT_TRUE(display.xdotool({"windowactivate", "--sync", id}));
        const QDeadlineTimer deadline(10000);
        const auto focused = [&] { return display.xdotool({"getwindowfocus"}).value_or(QString()).trimmed(); };
        while (focused() != id && !deadline.hasExpired())
            QThread::msleep(20);
        EXPECT_EQ(focused(), id);
    }

    // A file name typed into a file dialog, then Return (xdotool types a line feed as no key the
    // dialog takes for Return).
    void typeTo(const QString& id, const QString& text) const
    {
        activate(id);
        ASSERT_TRUE(display.xdotool({"type", "--delay", "30", text}));
        ASSERT_TRUE(display.xdotool({"key", "Return"}));
    }

    // The window's rectangle on the root window, from xwininfo's output.
    static QRect rectOf(const QString& info)
    {
        const auto value = [&](const char* key) {
            const QRegularExpression line(QLatin1String(key) + QStringLiteral(R"(:\s*(-?\d+))"));
            return line.match(info).captured(1).toInt();
        };
        return {value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height")};
    }

    // The window's frame, once the window manager has framed it.
    std::optional<QRect> frameOf(const QString& id) const
    {
        const QString extents
            = display.run(QStringLiteral("xprop"), {"-id", id, "_NET_FRAME_EXTENTS"}).value_or(QString());
        const QRegularExpressionMatch m
            = QRegularExpression(QStringLiteral(R"(=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+))")).match(extents);
        if (!m.hasMatch())
            return std::nullopt;
        const QRect client = rectOf(display.run(QStringLiteral("xwininfo"), {"-id", id}).value_or(QString()));
        return client.adjusted(-m.captured(1).toInt(), -m.captured(3).toInt(), m.captured(2).toInt(),
                               m.captured(4).toInt());
    }

    // The frame once the program has fitted the framed window: on the screen and the same on two
    // looks a moment apart; the last frame seen when that never came.
    QRect fittedFrame(const QString& id) const
    {
        const QDeadlineTimer deadline(10000);
        std::optional<QRect> last;
        for (;;) {
            const std::optional<QRect> frame = frameOf(id);
            if ((frame && frame == last && kScreen.contains(*frame)) || deadline.hasExpired())
                return frame.value_or(QRect());
            last = frame;
            QThread::msleep(100);
        }
    }

    // Every widget the window shows (its buttons among them), as windows of the display.
    QList<QRect> shownWidgets(const QString& id) const
    {
        QList<QRect> shown;
        const QString tree = display.run(QStringLiteral("xwininfo"), {"-tree", "-id", id}).value_or(QString());
        static const QRegularExpression child(QStringLiteral(R"(^\s+(0x[0-9a-f]+) .*\s(\d+)x(\d+)[+-]\d+[+-]\d+\s+)"
                                                             R"(([+-]\d+)([+-]\d+)\s*$)"),
                                              QRegularExpression::MultilineOption);
        for (const QRegularExpressionMatch& m : child.globalMatch(tree)) {
            const QString state = display.run(QStringLiteral("xwininfo"), {"-id", m.captured(1)}).value_or(QString());
            if (state.contains(QStringLiteral("IsViewable")))
                shown << QRect(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(2).toInt(),
                               m.captured(3).toInt());
        }
        return shown;
    }

    // The window whole on the screen, and every widget of it; the window's id.
    QString expectOnScreen(const QString& title, const QString& besides = {})
    {
        SCOPED_TRACE(title.toStdString());
        const auto id = window(title, besides);
        EXPECT_TRUE(id.has_value());
        if (!id)
            return {};
        const QRect frame = fittedFrame(*id);
        EXPECT_TRUE(kScreen.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        const QList<QRect> widgets = shownWidgets(*id);
        EXPECT_FALSE(widgets.isEmpty());
        for (const QRect& widget : widgets) {
            EXPECT_TRUE(kScreen.contains(widget))
                << widget.x() << "," << widget.y() << " " << widget.width() << "x" << widget.height();
        }
        return *id;
    }

    testsupport::WindowManagerDisplay display{kScreen.size()};
    testsupport::TestInstallation install;
    QProcess pertn;
    QString mainWindow;
};

TEST_F(DesktopFitTest, EveryWindowAtTwiceTheScaleLiesOnTheScreenFromAPositionOffEveryScreen)
{
    // Saved on a screen to the right that is gone.
    storeWindowRect(QStringLiteral("3000,2000,3230,2170"));
    QProcessEnvironment scaled;
    scaled.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    scaled.insert(QStringLiteral("QT_USE_NATIVE_WINDOWS"), QStringLiteral("1"));
    start(scaled);
    expectOnScreen(QStringLiteral("ぺるたん"));

    mainKeys(QStringLiteral("alt+s"));
    typeTo(expectOnScreen(QStringLiteral("開く")), QStringLiteral("DEN20261219.lzh"));
    const QString speed = expectOnScreen(QStringLiteral("ｽﾋﾟｰﾄﾞ指数"));
    keysTo(speed, QStringLiteral("alt+n alt+n alt+i"));
    closeWith(expectOnScreen(QStringLiteral("馬情報")), QStringLiteral("Escape"));
    closeWith(speed, QStringLiteral("alt+t"));

    mainKeys(QStringLiteral("alt+a"));
    closeWith(expectOnScreen(QStringLiteral("電卓")), QStringLiteral("Escape"));
    mainKeys(QStringLiteral("alt+i"));
    const QString settings = expectOnScreen(QStringLiteral("設定"));
    keysTo(settings, QStringLiteral("alt+r"));
    closeWith(expectOnScreen(QStringLiteral("ﾃﾞｨﾚｸﾄﾘの選択")), QStringLiteral("Escape"));
    closeWith(settings, QStringLiteral("Escape"));
    mainKeys(QStringLiteral("alt+h a"));
    closeWith(expectOnScreen(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報")), QStringLiteral("Escape"));
    // No program opens the guide here: the message says so.
    mainKeys(QStringLiteral("alt+h h"));
    closeWith(expectOnScreen(QStringLiteral("ぺるたん"), mainWindow), QStringLiteral("Return"));

    mainKeys(QStringLiteral("alt+b"));
    const auto open = window(QStringLiteral("開く"));
    ASSERT_TRUE(open.has_value());
    typeTo(*open, QStringLiteral("SEI20261219.lzh"));
    const QString baba = expectOnScreen(QStringLiteral("馬場指数"));
    keysTo(baba, QStringLiteral("alt+n alt+k"));
    keysTo(expectOnScreen(QStringLiteral("ﾚｰｽ結果")), QStringLiteral("alt+h"));
    expectOnScreen(QStringLiteral("払い戻し"));
}

// The guide opens in a program that stays open, and 終了 comes at once: the program ends as
// soon as its window has gone, and what it leaves running holds none of its output.
TEST_F(DesktopFitTest, TheProgramEndsAtOnceAfterOpeningTheGuide)
{
    ASSERT_TRUE(testsupport::installDefaultApplication(
        install.scratch(QStringLiteral("data")), install.environment().value(QStringLiteral("XDG_CONFIG_HOME")),
        "text/html", install.scratch(QStringLiteral("browser.sh")), "echo opening \"$1\"\nexec sleep 30", "%f"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PERTN_STAGE_DIR "/bin/ぺるたん.html"),
                            install.bin(QStringLiteral("ぺるたん.html"))));

    QProcessEnvironment desktop;
    desktop.insert(QStringLiteral("XDG_DATA_HOME"), install.scratch(QStringLiteral("data")));
    start(desktop);
    mainKeys(QStringLiteral("alt+h h"));
    QElapsedTimer sinceKey;
    sinceKey.start();
    mainKeys(QStringLiteral("alt+e"));
    QElapsedTimer sinceGone;
    const QDeadlineTimer deadline(20000);
    while (display.xdotool(
               {"search", "--onlyvisible", "--pid", QString::number(pertn.processId()), "--name", "^ぺるたん$"})
           && !deadline.hasExpired()) {
    }
    sinceGone.start();
    ASSERT_TRUE(pertn.waitForFinished(20000));
    EXPECT_LT(sinceGone.elapsed(), 200);
    // The window waited for the guide's program no longer than the time it has to fail at once.
    EXPECT_LT(sinceKey.elapsed(), 1500);
    EXPECT_EQ(pertn.exitCode(), 0);
    // The output ends with the program, not with the browser half a minute later.
    EXPECT_FALSE(pertn.readAllStandardOutput().contains("opening"));
}

}  // namespace
