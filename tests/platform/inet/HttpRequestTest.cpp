/*
 * Runs inet::HttpRequest against local servers that send raw replies, to see how it ends when the
 * answer is slow and how it deals with a proxy that refuses its logins. The first test lets bytes
 * trickle out and expects a result soon after the deadline, with timers still firing meanwhile.
 * The second queues wrong passwords in a scripted user interface and compares them with the logins
 * the proxy received. The fixture keeps the environment's proxy away and collects Qt's warnings,
 * of which both tests expect none.
 */
#include "platform/inet/HttpRequest.h"
#include "platform/ui/ScriptedUserInterface.h"
#include "support/LoopbackServers.h"
#include "support/QtPrinters.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <mutex>

using namespace std::chrono_literals;
using testing_support::RawReplyServer;
using testing_support::ScopedEnv;

namespace {

// The warnings and errors Qt prints while the object lives, from any thread.
class QtWarningLog {
public:
    // The handler is in place before the list and the mutex are built. Until the body sets
    // s_active, record() sees null and drops the message, so it never touches a member that does
    // not exist yet.
    QtWarningLog() : m_previous(qInstallMessageHandler(&QtWarningLog::record)) { s_active = this; }
    ~QtWarningLog()
    {
        // The previous handler goes back first, so that later messages no longer come here once
        // the pointer is cleared.
        qInstallMessageHandler(m_previous);
        s_active = nullptr;
    }
    // The handler is global and finds its object through one static pointer, so one log may live
    // at a time, and a copy would restore the handler twice.
    QtWarningLog(const QtWarningLog&) = delete;
    QtWarningLog& operator=(const QtWarningLog&) = delete;

    // One message a line.
    std::string text() const
    {
        const std::lock_guard lock(m_mutex);
        return m_messages.join(QLatin1Char('\n')).toStdString();
    }

private:
    // Static, because Qt takes a plain function. The previous handler is not called, so a warning
    // is kept here instead of being printed.
    static void record(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type == QtDebugMsg || type == QtInfoMsg || !s_active)
            return;
        const std::lock_guard lock(s_active->m_mutex);
        s_active->m_messages.append(message);
    }

    static inline QtWarningLog* s_active = nullptr;
    QtMessageHandler m_previous;
    mutable std::mutex m_mutex;
    QStringList m_messages;
};

// No proxy from the environment unless a test sets one.
class HttpRequestTest : public ::testing::Test {
protected:
    testing_support::NoProxyFromEnvironment m_noProxy;
    ui::ScopedScriptedUi m_ui;
    // Declared last, so it is built after the other two members and destroyed before them: it
    // hears the test itself, not their setting up.
    QtWarningLog m_warnings;
};

// 4 characters and 36 blanks make 40 bytes, long enough for the trickle to outlast the deadline.
// The head below takes its length from this value, so this definition has to stay above it.
const QByteArray kVersionBody = "2.28" + QByteArray(36, ' ');
const QByteArray kVersionHead = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: "
    + QByteArray::number(kVersionBody.size()) + "\r\n\r\n";

struct TrickleCase {
    const char* name;
    qsizetype burst;  // bytes of head and body sent at once, before the trickle
    bool answered;  // whether the status and headers come within the deadline
};

TEST_F(HttpRequestTest, ATrickleEndsAtTheDeadline)
{
    constexpr auto kDeadline = 2s;
    // Far less than the trickle would take (a byte a second), yet room for a slow machine.
    constexpr qint64 kBoundMs = 6000;
    // Ten bytes stop inside the status line, at "HTTP/1.1 2". The other case sends the 65 bytes of
    // the head and "2.", which leaves 38 bytes and so about 38 seconds of trickle against a
    // deadline of 2.
    const QList<TrickleCase> cases{
        {"before_the_headers", 10, false},
        {"in_the_body", kVersionHead.size() + 2, true},
    };
    for (const TrickleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RawReplyServer server(kVersionHead + kVersionBody, c.burst, 1s);
        ASSERT_TRUE(server.isRunning());
        // Timers of the window keep running while the request waits.
        int ticks = 0;
        // If the request blocked the thread instead of running an event loop, no timeout would
        // arrive and ticks would stay 0.
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
        ticker.start(100ms);

        QElapsedTimer elapsed;
        elapsed.start();
        inet::HttpRequest request("pertn", nullptr, kDeadline);
        const bool sent = request.send(QUrl(server.baseAddress(QStringLiteral("/2x/versioninfo.txt"))));
        // Read only after a successful send; otherwise the body is empty. The time limit below
        // covers send and read together.
        const QByteArray body = sent ? request.read(kVersionBody.size()) : QByteArray();

        EXPECT_LT(elapsed.elapsed(), kBoundMs);
        EXPECT_GT(ticks, 0);
        const std::string error = request.errorString().toStdString();
        EXPECT_EQ(sent, c.answered) << error;
        if (c.answered) {
            EXPECT_EQ(request.status(), 200);
            // At the deadline read() hands over what has come so far: fewer bytes than asked for,
            // and the beginning of the body.
            EXPECT_LT(body.size(), kVersionBody.size());
            EXPECT_TRUE(kVersionBody.startsWith(body)) << body.toStdString();
        } else {
            EXPECT_EQ(error, "The server did not answer in time");
        }
    }
    EXPECT_EQ(m_warnings.text(), "");
}

// The empty body and the closed connection finish each refusal at once, so the next login has to
// come as a request of its own.
const QByteArray kProxyRefusal = "HTTP/1.1 407 Proxy Authentication Required\r\n"
                                 "Proxy-Authenticate: Basic realm=\"loopback\"\r\n"
                                 "Content-Length: 0\r\n"
                                 "Connection: close\r\n\r\n";

QByteArray proxyLogin(const QByteArray& requestHead)
{
    for (const QByteArray& line : requestHead.split('\n')) {
        // Header names ignore case but Base64 does not, so the lower-case copy serves the
        // comparison alone and the value comes from the original line. trimmed() also takes off
        // the carriage return that splitting at line feeds leaves. Without such a header the
        // result is empty.
        if (line.toLower().startsWith("proxy-authorization:"))
            return line.mid(line.indexOf(':') + 1).trimmed();
    }
    return {};
}

TEST_F(HttpRequestTest, RefusedLoginsAreReleasedQuietlyAndNeverSentAgain)
{
    constexpr int kRefusals = 6;
    const RawReplyServer proxy(kProxyRefusal, kProxyRefusal.size(), 0ms);
    ASSERT_TRUE(proxy.isRunning());
    // A plain http request hands its whole address to the proxy, so the host named below need not
    // exist.
    const ScopedEnv proxyEnv("http_proxy", proxy.baseAddress(QString()).toUtf8());
    QList<QByteArray> logins;
    for (int i = 0; i < kRefusals; ++i) {
        // Each password differs, so a login sent twice can be told from the next one in the queue.
        const QString password = QStringLiteral("wrong%1").arg(i);
        m_ui->queueCredentials(ui::Credentials{QStringLiteral("pertn"), password});
        logins.append("Basic " + QByteArray("pertn:" + password.toLatin1()).toBase64());
    }

    // From a running event loop, as the menu command runs: a reply deleted later would stay.
    inet::HttpRequest request("pertn", nullptr);
    bool sent = false;
    QEventLoop command;
    // Fires once exec() runs, which puts send() inside a running loop. The locals captured by
    // reference outlive it, because exec() returns only after quit().
    QTimer::singleShot(0, &command, [&] {
        sent = request.send(QUrl(QStringLiteral("http://example.test/2x/versioninfo.txt")));
        command.quit();
    });
    command.exec();

    // The last prompt found the queue empty: cancelled, with the refusal as the answer.
    ASSERT_TRUE(sent) << request.errorString().toStdString();
    EXPECT_EQ(request.status(), 407);
    // Six queued logins were refused and a seventh prompt found nothing: 6 + 1.
    EXPECT_EQ(m_ui->proxyPrompts().size(), kRefusals + 1);
    EXPECT_EQ(request.repliesAlive(), 1);
    EXPECT_EQ(m_warnings.text(), "");

    const QList<QByteArray> requests = proxy.requests();
    ASSERT_FALSE(requests.isEmpty());
    // The first request goes out without a login; credentials follow only when the proxy has
    // asked.
    EXPECT_EQ(proxyLogin(requests.first()), QByteArray());
    QList<QByteArray> sentLogins;
    for (const QByteArray& head : requests) {
        if (const QByteArray login = proxyLogin(head); !login.isEmpty())
            sentLogins.append(login);
    }
    // Same logins, same order, each once: one that was repeated or skipped would change the joined
    // text.
    EXPECT_EQ(sentLogins.join('\n').toStdString(), logins.join('\n').toStdString());
}

}  // namespace
