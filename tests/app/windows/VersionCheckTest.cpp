/*
 * Exercises the version check over real HTTP on the loopback interface, from the request to the
 * message and link it ends in. A local server plays the version site and a scripted user interface
 * records message boxes, login prompts and the wait cursor. A fetch has three results that matter
 * here: a version text, an empty text that counts as up to date, and no value when the connection
 * fails. The proxy tests add an authenticating proxy, with the login answers queued before the
 * fetch.
 */
#include "app/windows/VersionCheck.h"
#include "app/screens/LinkStatic.h"
#include "app/windows/VersionCheckDlg.h"
#include "platform/ui/ScriptedUserInterface.h"
#include "support/LoopbackServers.h"
#include "support/ModalDialog.h"
#include "support/QtPrinters.h"

#include <QLabel>

#include <gtest/gtest.h>

using testing_support::AuthProxy;
using testing_support::ScopedEnv;
using testing_support::VersionServer;

namespace {

const QString kVersionPath = QStringLiteral("/base/2x/versioninfo.txt");
// The fetched text goes into %1 untouched, so a line break after the version number appears in the
// message too.
const QString kUpdateMessage = QStringLiteral("サーバに新しいバージョンのプログラムがあります。\n"
                                              "以下のURLより最新版を取得してアップデートしてください。\n"
                                              "(現在:Ver.2.27 , 最新:Ver.%1)");
const QString kUpToDateMessage = QStringLiteral("現在お使いのプログラムは最新です。(Ver.2.27)\n");

ProductSettings settingsFor(const QString& baseAddress)
{
    // Only the base address differs between tests; the check derives both the version file's
    // address and the download link from it.
    return {QStringLiteral("notice"), QStringLiteral("mail@example.test"), QStringLiteral("http://example.test/"),
            QUrl(baseAddress)};
}

// No proxy from the environment unless a test sets one.
class VersionCheckTest : public ::testing::Test {
protected:
    testing_support::NoProxyFromEnvironment m_noProxy;
    ui::ScopedScriptedUi m_ui;
};

struct ServerCase {
    const char* name;
    // Status, body and declared length; the length can disagree with the body, as in the case that
    // declares 3 for the four bytes of 2.28.
    VersionServer::Route route;
    QString latest;  // the version text the check takes
    bool newer;  // whether it is newer than 2.27
};

TEST_F(VersionCheckTest, ComparesTheServedVersionAsADecimalNumber)
{
    // 4 + 1496 = 1500 bytes, beyond the limit of 1000. The part that is kept, 2.28 and 996 spaces,
    // still reads as 2.28 and so is newer.
    const QByteArray padded = QByteArray("2.28") + QByteArray(1496, ' ');
    // As decimals 2.3 is above 2.27 and 2.100 is below it, being 2.1. Text that is no number, and
    // the empty text that a 404 or a missing or zero length gives, count as not newer.
    const QList<ServerCase> cases{
        {"newer", {200, "2.28", {}}, QStringLiteral("2.28"), true},
        {"one_decimal", {200, "2.3", {}}, QStringLiteral("2.3"), true},
        {"hundred_is_older", {200, "2.100", {}}, QStringLiteral("2.100"), false},
        {"same", {200, "2.27", {}}, QStringLiteral("2.27"), false},
        {"line_break", {200, "2.28\n", {}}, QStringLiteral("2.28\n"), true},
        {"not_a_number", {200, "version", {}}, QStringLiteral("version"), false},
        {"no_length", {200, "2.28", -1}, QString(), false},
        {"zero_length", {200, "2.28", 0}, QString(), false},
        {"not_found", {404, "2.28", {}}, QString(), false},
        // The body is taken only up to Content-Length: "2.2" is older.
        {"body_past_length", {200, "2.28", 3}, QStringLiteral("2.2"), false},
        // ... and never past 1000 bytes, whatever the length says.
        {"body_past_limit", {200, padded, padded.size()}, QString::fromLatin1(padded.left(1000)), true},
    };
    QList<std::pair<QString, VersionServer::Route>> routes;
    // Each case gets a base path of its own, so one server can answer them all and the path picks
    // the reply.
    for (const ServerCase& c : cases)
        routes.append({QStringLiteral("/%1/2x/versioninfo.txt").arg(QLatin1String(c.name)), c.route});
    VersionServer server(routes);
    ASSERT_TRUE(server.isRunning());

    for (const ServerCase& c : cases) {
        SCOPED_TRACE(c.name);
        const VersionCheck check(settingsFor(server.baseAddress(QStringLiteral("/") + QLatin1String(c.name))), nullptr);
        const std::optional<QString> latest = check.fetchLatestVersion();
        // Even the 404 must give a value, since having none is kept for a connection that failed.
        ASSERT_TRUE(latest.has_value());
        EXPECT_EQ(*latest, c.latest);
        const VersionCheck::Outcome outcome = check.compare(QStringLiteral("2.27"), *latest);
        const QString base = server.baseAddress(QStringLiteral("/") + QLatin1String(c.name));
        if (c.newer) {
            EXPECT_EQ(outcome.message, kUpdateMessage.arg(c.latest));
            EXPECT_EQ(outcome.url, base + QStringLiteral("/2x/pertn.lzh"));
        } else {
            EXPECT_EQ(outcome.message, kUpToDateMessage);
            // An up-to-date program gets the base address itself as its link, with the slash that
            // the settings left out.
            EXPECT_EQ(outcome.url, base + QStringLiteral("/"));
        }
    }
    EXPECT_TRUE(m_ui->messages().isEmpty());
}

TEST_F(VersionCheckTest, AsksWithTheAgentAndNoCacheHeaders)
{
    VersionServer server({{kVersionPath, {200, "2.28", {}}}});
    ASSERT_TRUE(server.isRunning());
    // The base ends in a slash here and has none in the other tests; the request path must hold a
    // single slash either way.
    VersionCheck(settingsFor(server.baseAddress(QStringLiteral("/base/"))), nullptr).fetchLatestVersion();

    const QString log = server.requestLog();
    EXPECT_TRUE(log.startsWith(QStringLiteral("GET /base/2x/versioninfo.txt HTTP/1.1\n"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("User-Agent: pertn\n"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Pragma: no-cache\n")));
    EXPECT_TRUE(log.contains(QStringLiteral("Cache-Control: no-cache\n")));
}

TEST_F(VersionCheckTest, RunShowsTheMessageAndTheLinkInTheVersionWindow)
{
    VersionServer server({{kVersionPath, {200, "2.28", {}}}});
    ASSERT_TRUE(server.isRunning());
    QString shownMessage;
    QString shownLink;
    // Must be in place before run(), which does not return until the window closes. The callback
    // copies the texts while the dialog exists and then accepts it, or the test would hang.
    const auto watch = testing_support::whenModalShown<CVersionCheckDlg>([&](CVersionCheckDlg* dialog) {
        shownMessage = dialog->messageLabel()->text();
        shownLink = dialog->link()->linkTarget();
        dialog->accept();
    });
    VersionCheck(settingsFor(server.baseAddress(QStringLiteral("/base"))), nullptr).run(QStringLiteral("2.27"));

    EXPECT_EQ(shownMessage, kUpdateMessage.arg(QStringLiteral("2.28")));
    EXPECT_EQ(shownLink, server.baseAddress(QStringLiteral("/base/2x/pertn.lzh")));
    EXPECT_EQ(m_ui->waitCursorShown(), 1);
    // Depth zero means that the wait cursor shown for the fetch was taken back by the time run()
    // returned.
    EXPECT_EQ(m_ui->waitCursorDepth(), 0);
}

TEST_F(VersionCheckTest, RefusedConnectionEndsWithAMessageAndNoWindow)
{
    // Nothing listens on this port, so the connection is refused at once and needs no outside
    // network.
    const quint16 closedPort = testing_support::freeLoopbackPort();
    const QString base = QStringLiteral("http://127.0.0.1:%1/base").arg(closedPort);
    VersionCheck check(settingsFor(base), nullptr);
    EXPECT_FALSE(check.fetchLatestVersion().has_value());
    check.run(QStringLiteral("2.27"));  // returns without a window to close

    // One message comes from the direct fetch and one from run(), so the fetch itself reports the
    // failure and run() adds nothing to it.
    ASSERT_EQ(m_ui->messages().size(), 2);
    const QString expected = QStringLiteral("ｻｰﾊﾞに接続できませんでした。\n%1/2x/versioninfo.txt").arg(base);
    EXPECT_EQ(m_ui->messages()[0].text, expected);
    EXPECT_EQ(m_ui->messages()[0].icon, ui::Icon::Warning);
    EXPECT_EQ(m_ui->waitCursorDepth(), 0);
}

class VersionCheckProxyTest : public VersionCheckTest {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so a helper that did not
        // start is reported here and not as a wrong version.
        ASSERT_TRUE(m_server.isRunning());
        ASSERT_TRUE(m_proxy.isRunning()) << "tinyproxy did not start";
    }

    std::optional<QString> fetch()
    {
        // The proxy variable is set for this one fetch only and is put back when the function
        // returns.
        ScopedEnv proxy("http_proxy", m_proxy.address());
        return VersionCheck(settingsFor(m_server.baseAddress(QStringLiteral("/base"))), nullptr).fetchLatestVersion();
    }

    VersionServer m_server{{{kVersionPath, {200, "2.28", {}}}}};
    // The tests' right answer must repeat this name and password.
    AuthProxy m_proxy{QStringLiteral("pertn"), QStringLiteral("s3cret")};
};

TEST_F(VersionCheckProxyTest, WrongPasswordAsksAgainAndTheRightOneGetsTheVersion)
{
    // The answers are used up in order, one for each prompt: the proxy refuses the first, which
    // brings the second prompt.
    m_ui->queueCredentials(ui::Credentials{QStringLiteral("pertn"), QStringLiteral("wrong")});
    m_ui->queueCredentials(ui::Credentials{QStringLiteral("pertn"), QStringLiteral("s3cret")});

    EXPECT_EQ(fetch(), QStringLiteral("2.28"));
    const QString proxy = QStringLiteral("127.0.0.1:%1").arg(m_proxy.port());
    EXPECT_EQ(m_ui->proxyPrompts(), QStringList({proxy, proxy}));
    EXPECT_EQ(m_ui->proxyRealms(), QStringList(2, QStringLiteral("Tinyproxy")));
    // The request reached the version server with its agent header intact, so the text came
    // through the proxy.
    EXPECT_TRUE(m_server.requestLog().contains(QStringLiteral("User-Agent: pertn")));
}

TEST_F(VersionCheckProxyTest, CancelledLoginGivesNoLatestVersion)
{
    // An empty optional plays the user who cancels the login.
    m_ui->queueCredentials(std::nullopt);

    const std::optional<QString> latest = fetch();
    // Cancelling gives an empty text and not a missing value, so it is treated as up to date and
    // not as a failed connection.
    ASSERT_TRUE(latest.has_value());
    EXPECT_EQ(*latest, QString());
    EXPECT_EQ(m_ui->proxyPrompts().size(), 1);
    // The proxy let nothing through without a login, so the server saw no request.
    EXPECT_TRUE(m_server.requestLog().isEmpty());
    EXPECT_EQ(VersionCheck(settingsFor(QStringLiteral("http://example.test")), nullptr)
                  .compare(QStringLiteral("2.27"), *latest)
                  .message,
              kUpToDateMessage);
}

}  // namespace
