/*
 * Checks a hyperlink label: its colours, how it shrinks to its text, and what happens when it is
 * clicked. The base fixture shows one link on a white window. Derived fixtures redirect the
 * desktop's search paths into a temporary directory, where shell scripts play the browser or the
 * registered opener. A click travels from the link to such a script, which writes its arguments to
 * a file that the test reads back, while message boxes are captured by the scripted user
 * interface.
 */
#include "app/screens/LinkStatic.h"
#include "platform/shell/Shell.h"
#include "platform/ui/ScriptedUserInterface.h"
#include "support/DesktopApplication.h"
#include "support/LoopbackServers.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <signal.h>

using testing_support::ScopedEnv;

namespace {

// Counts exact matches only, so blended pixels at the edges of letters do not count for any
// colour.
int countPixels(const QImage& image, const QColor& color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == color;
    }
    return count;
}

const QColor kLinkColor(0, 0, 0xEE);
const QColor kVisitedColor(0x55, 0x1A, 0x8B);

// A link on a white window, shown, with the pointer away from it.
class LinkStaticTest : public ::testing::Test {
protected:
    // The white fill keeps the background from matching a link colour. Only the text is set here,
    // not a target, so that a test can see the target being taken from the text. The link is a
    // child of m_window and is destroyed with it.
    LinkStaticTest()
    {
        m_window.resize(320, 80);
        m_window.setAutoFillBackground(true);
        QPalette palette = m_window.palette();
        palette.setColor(QPalette::Window, Qt::white);
        m_window.setPalette(palette);
        m_link = new CLinkStatic(&m_window);
        m_link->setText(QStringLiteral("http://example.test/"));
        m_link->setGeometry(10, 10, 250, 20);
    }

    // ASSERT macros return from the function they stand in, so this has to be a void helper rather
    // than part of the constructor.
    void show()
    {
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }

    // grab() renders the widget at once, so no repaint has to be awaited. The RGB32 format makes
    // the pixels opaque, which QColor comparison needs because it includes alpha.
    QImage linkPixels() { return m_link->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    void pointAtLink() { QTest::mouseMove(m_link, m_link->rect().center()); }
    // The point lies inside the 320 x 80 window but outside the link, whose rectangle starts as x
    // 10 to 259 and y 10 to 29.
    void pointAway() { QTest::mouseMove(&m_window, QPoint(300, 70)); }

    QWidget m_window;
    CLinkStatic* m_link;
};

TEST_F(LinkStaticTest, PaintsLinkHoverAndVisitedColours)
{
    show();
    const QColor hover = QApplication::palette().color(QPalette::Highlight);
    // The highlight colour comes from the running style. If it equalled one of the fixed colours,
    // the steps below could not tell the states apart.
    ASSERT_NE(hover, kLinkColor);
    ASSERT_NE(hover, kVisitedColor);
    struct Step {
        const char* name;
        std::function<void()> act;
        QColor expected;
    };
    // The steps build on one another: the visited mark set in the fourth stays for the last two.
    // They show that hovering wins over visited and that leaving brings back the visited colour,
    // not the normal one.
    const QList<Step> steps{
        {"normal", [] {}, kLinkColor},
        {"hover", [this] { pointAtLink(); }, hover},
        {"off again", [this] { pointAway(); }, kLinkColor},
        {"visited", [this] { m_link->MarkVisited(true); }, kVisitedColor},
        {"hover while visited", [this] { pointAtLink(); }, hover},
        {"off a visited link", [this] { pointAway(); }, kVisitedColor},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        const QImage image = linkPixels();
        // The underline is drawn solid in the text colour; no other link colour shows.
        EXPECT_GT(countPixels(image, step.expected), m_link->width() / 2);
        for (const QColor& other : {kLinkColor, kVisitedColor, hover}) {
            if (other != step.expected) {
                EXPECT_EQ(countPixels(image, other), 0);
            }
        }
    }
}

TEST_F(LinkStaticTest, AttachingTakesTheTextAsTargetAndFitsTheControl)
{
    show();
    EXPECT_EQ(m_link->linkTarget(), QStringLiteral("http://example.test/"));
    EXPECT_EQ(m_link->toolTip(), m_link->linkTarget());
    EXPECT_TRUE(m_link->font().underline());
    EXPECT_EQ(m_link->cursor().shape(), Qt::PointingHandCursor);
    // The expected size is measured with the link's own font, since the underlined font is the one
    // in use. The spare height is split: text 16 high in the old height of 20 moves the top from
    // 10 to 12, while the left edge stays at 10.
    const QSize text = QFontMetrics(m_link->font()).size(Qt::TextSingleLine, m_link->text());
    EXPECT_EQ(m_link->geometry(), QRect(QPoint(10, 10 + (20 - text.height()) / 2), text));
}

TEST(LinkStaticFit, FollowsTheAlignmentWithinTheOldRectangle)
{
    struct Case {
        const char* name;
        Qt::Alignment alignment;
        int left;  // -1: centred, -2: ending at the old right edge
        bool vcentred;
    };
    const QList<Case> cases{
        {"left, top", Qt::AlignLeft | Qt::AlignTop, 20, false},
        {"centred", Qt::AlignHCenter | Qt::AlignVCenter, -1, true},
        {"right", Qt::AlignRight | Qt::AlignTop, -2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto* link = new CLinkStatic(&window);
        link->setAlignment(c.alignment);
        // No text is set, just the target, so the label has to fill itself. The rectangle is given
        // before showing because the fit is measured against it.
        link->SetLinkTarget(QStringLiteral("mailto:someone@example.test"));
        const QRect old(20, 30, 300, 40);
        link->setGeometry(old);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

        // The empty control shows its target.
        EXPECT_EQ(link->text(), QStringLiteral("mailto:someone@example.test"));
        const QSize text = QFontMetrics(link->font()).size(Qt::TextSingleLine, link->text());
        EXPECT_EQ(link->size(), text);
        // With text 200 wide in the old rectangle at x 20, width 300, centring gives 20 + 50 = 70.
        // Right alignment gives 319 - 200 + 1 = 120, because right() is the last column inside;
        // the text then ends at 319 as before.
        const int left = c.left == -1 ? old.left() + (old.width() - text.width()) / 2
            : c.left == -2            ? old.right() - text.width() + 1
                                      : c.left;
        EXPECT_EQ(link->x(), left);
        EXPECT_EQ(link->y(), c.vcentred ? old.top() + (old.height() - text.height()) / 2 : old.top());
    }
}

TEST(LinkStaticFailure, TextsForTheShellResults)
{
    // A code without a text of its own, negative ones included, is put into the generic message.
    // The trailing space after 26 and the line break in the text for 0 are part of what is
    // expected.
    const QList<std::pair<int, QString>> cases{
        {26, QStringLiteral("A sharing violation occurred. ")},
        {4, QStringLiteral("Unknown Error (4) occurred.")},
        {0, QStringLiteral("The operating system is out\nof memory or resources.")},
        {32, QStringLiteral("The specified dynamic-link library was not found.")},
        {-7, QStringLiteral("Unknown Error (-7) occurred.")},
    };
    for (const auto& [r, text] : cases)
        EXPECT_EQ(CLinkStatic::failureText(r), text) << r;
}

// A desktop with no opener and, unless a test writes one, no browser for HTML.
class LinkOpenTest : public LinkStaticTest {
protected:
    // PATH names an empty directory, so no helper program is found by name. The user directories
    // for data and configuration are private to the test, and the system ones point at "none",
    // which is not created, so applications installed on the machine stay out of the result.
    LinkOpenTest()
        : m_path("PATH", m_dir.filePath(QStringLiteral("bin")).toUtf8()), m_browser("BROWSER", std::nullopt),
          m_dataHome("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toUtf8()),
          m_dataDirs("XDG_DATA_DIRS", m_dir.filePath(QStringLiteral("none")).toUtf8()),
          m_configHome("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toUtf8()),
          m_configDirs("XDG_CONFIG_DIRS", m_dir.filePath(QStringLiteral("none")).toUtf8())
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("data/applications"));
        QDir(m_dir.path()).mkpath(QStringLiteral("config"));
        QDir(m_dir.path()).mkpath(QStringLiteral("bin"));
    }

    static void write(const QString& path, const QByteArray& text)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The data reaches the disk when the file object closes at the end of this function,
        // before the caller goes on.
        file.write(text);
    }

    // The default HTML application records its arguments, one a line.
    void installBrowser(const QByteArray& exec)
    {
        const QString script = m_dir.filePath(QStringLiteral("browser.sh"));
        // The script has to work with the empty PATH, hence the absolute /bin/sh and nothing
        // beyond the shell's own commands. "$0.args" puts the record beside the script, where
        // browserArguments() looks.
        write(script, "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"$0.args\"\n");
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The list holds two traps for the lookup: an added association that must not win over the
        // default, and a first default whose desktop file does not exist and must be passed over
        // for test-browser.desktop.
        write(m_dir.filePath(QStringLiteral("config/mimeapps.list")),
              "[Added Associations]\ntext/html=other.desktop;\n"
              "[Default Applications]\ntext/html=missing.desktop;test-browser.desktop;\n");
        // The second section has an Exec line of its own. If it were picked up, "--private" would
        // appear among the recorded arguments and the comparisons would fail.
        write(m_dir.filePath(QStringLiteral("data/applications/test-browser.desktop")),
              "[Desktop Entry]\nType=Application\nName=Test\nExec=\"" + script.toUtf8() + "\" " + exec
                  + "\n"
                    "[Desktop Action private]\nExec=\""
                  + script.toUtf8() + "\" --private %u\n");
    }

    QStringList browserArguments()
    {
        QFile file(m_dir.filePath(QStringLiteral("browser.sh.args")));
        // A missing file gives an empty list rather than a failure, so callers can poll until the
        // script has started and written its record.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // m_dir must stay declared before the environment members: members are initialised in
    // declaration order, and their paths are built from it. Destruction runs the other way, so the
    // directory outlives them.
    QTemporaryDir m_dir;
    ScopedEnv m_path, m_browser, m_dataHome, m_dataDirs, m_configHome, m_configDirs;
    ui::ScopedScriptedUi m_ui;
};

TEST_F(LinkOpenTest, FailedOpenBeepsAMessageAndLeavesTheLinkUnvisited)
{
    // Nothing is installed for this scheme and there is no browser either, so both ways of opening
    // come up empty and the outcome is code 31.
    m_link->SetLinkTarget(QStringLiteral("x-pertn-none:target"));
    show();
    QTest::mouseClick(m_link, Qt::LeftButton);

    ASSERT_EQ(m_ui->messages().size(), 1);
    EXPECT_EQ(m_ui->messages()[0].text, QStringLiteral("Unable to open hyperlink:\n\n") + CLinkStatic::failureText(31));
    EXPECT_EQ(m_ui->messages()[0].icon, ui::Icon::Warning);
    EXPECT_FALSE(m_link->isVisited());
}

TEST_F(LinkOpenTest, FallsBackOnTheBrowserCommandCutAtItsPlaceholder)
{
    // All three commands must lead to the same arguments. The first is cut at %u; the second at
    // the quoted %U, which also drops "--extra"; the third has no placeholder, so the target is
    // simply appended.
    const QList<QByteArray> execs{"--new-window %u", "--new-window \"%U\" --extra", "--new-window"};
    for (const QByteArray& exec : execs) {
        SCOPED_TRACE(exec.constData());
        // The expected arguments are identical in each round, so a record left from the previous
        // round would satisfy the check before the new browser had run.
        QFile::remove(m_dir.filePath(QStringLiteral("browser.sh.args")));
        installBrowser(exec);
        const QString target = QStringLiteral("x-pertn-test://example.test/page");
        const int r = m_link->OpenLink(target);
        // Results above 32 mean success, as with ShellExecute on Windows; the failure texts cover
        // the values up to 32.
        EXPECT_GT(r, 32);
        QTRY_COMPARE_WITH_TIMEOUT(browserArguments(), QStringList({QStringLiteral("--new-window"), target}), 5000);
    }
}

TEST_F(LinkOpenTest, ClickOpensThroughTheBrowserAndMarksTheLinkVisited)
{
    installBrowser("%u");
    m_link->SetLinkTarget(QStringLiteral("mailto:someone@example.test"));
    show();
    QTest::mouseClick(m_link, Qt::LeftButton);

    EXPECT_TRUE(m_ui->messages().isEmpty());
    EXPECT_TRUE(m_link->isVisited());
    // The visited mark is set by the time the click returns, but the browser runs as a separate
    // process, so its record is polled for.
    QTRY_COMPARE_WITH_TIMEOUT(browserArguments(), QStringList({QStringLiteral("mailto:someone@example.test")}), 5000);
}

// An opener of the desktop's own for one type: a script that records its arguments and ends
// with the given status, or keeps running.
void installOpener(const QString& dir, const QByteArray& type, const QByteArray& ending)
{
    // The data and configuration directories are the ones the fixture's environment points to. The
    // script records its arguments before it runs the given ending, so the record exists even when
    // the opener then fails or stays open.
    ASSERT_TRUE(testsupport::installDefaultApplication(
        dir + QStringLiteral("/data"), dir + QStringLiteral("/config"), type, dir + QStringLiteral("/opener.sh"),
        "for a in \"$@\"; do echo \"$a\"; done > \"$0.args\"\n" + ending));
}

// The desktop's opener on the path as on a real desktop, which starts for any address.
class LinkOpenerTest : public LinkOpenTest {
protected:
    // Initialised after the base class's m_path, so this PATH is the one in force during the test.
    // The redirected data and configuration directories remain, which keeps the set of registered
    // applications under the test's control.
    ScopedEnv m_systemPath{"PATH", QByteArray("/usr/local/bin:/usr/bin:/bin")};
};

TEST_F(LinkOpenerTest, OnlyAnOpenerThatExistsAndSucceedsMarksTheLinkVisited)
{
    const struct {
        const char* name;
        QByteArray type;  // empty: no application for the address at all
        QByteArray ending;
        int failure;  // 0: opened
    } cases[] = {
        {"no mail program", "", "", shell::kNoAssociation},
        {"an opener for another scheme", "x-scheme-handler/http", "exit 0", shell::kNoAssociation},
        {"an opener that fails", "x-scheme-handler/mailto", "exit 3", shell::kAssociationInvalid},
        {"an opener that succeeds", "x-scheme-handler/mailto", "exit 0", 0},
        // Past the wait for its verdict; ended by the test once it has counted as opened.
        {"an opener that stays open", "x-scheme-handler/mailto", "echo $$ > \"$0.pid\"; exec sleep 10", 0},
    };
    const QString target = QStringLiteral("mailto:someone@example.test");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Forgets the default application of the previous case; otherwise a case without an opener
        // of its own could still find the earlier one.
        QFile::remove(m_dir.filePath(QStringLiteral("config/mimeapps.list")));
        if (!c.type.isEmpty())
            installOpener(m_dir.path(), c.type, c.ending);
        // Messages pile up over the cases, so each case compares with the count at its start. The
        // visited mark is reset for the same reason.
        const qsizetype shown = m_ui->messages().size();
        m_link->MarkVisited(false);
        m_link->SetLinkTarget(target);
        show();
        QTest::mouseClick(m_link, Qt::LeftButton);
        if (c.failure == 0) {
            EXPECT_EQ(m_ui->messages().size(), shown);
            EXPECT_TRUE(m_link->isVisited());
            QFile args(m_dir.filePath(QStringLiteral("opener.sh.args")));
            ASSERT_TRUE(args.open(QIODevice::ReadOnly));
            EXPECT_EQ(QString::fromUtf8(args.readAll()).trimmed(), target);
            QFile running(m_dir.filePath(QStringLiteral("opener.sh.pid")));
            // The id file exists just for the opener that stays open; without it, or with
            // unreadable text, the value is 0. The guard matters because kill() with 0 would
            // signal the test's own process group, and 1 is the init process.
            const pid_t opener = running.open(QIODevice::ReadOnly) ? running.readAll().trimmed().toInt() : 0;
            if (opener > 1)
                ::kill(opener, SIGTERM);
        } else {
            ASSERT_EQ(m_ui->messages().size(), shown + 1);
            EXPECT_EQ(m_ui->messages().back().text,
                      QStringLiteral("Unable to open hyperlink:\n\n") + CLinkStatic::failureText(c.failure));
            EXPECT_FALSE(m_link->isVisited());
        }
    }
}

}  // namespace
