/*
 * Starts small servers on the loopback address and changes environment variables for the lifetime
 * of an object. Two of the servers are child processes, set up through files in a temporary
 * folder; the third is a thread that drives its sockets with blocking calls. Each constructor
 * returns once its server is ready or has failed, so callers ask isRunning() before they use the
 * port. The destructors end the process or thread.
 */
#include "support/LoopbackServers.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <algorithm>

namespace testing_support {
namespace {

// Used twice for a child process, once for its start and once for its readiness, so a constructor
// can block for about 20 s.
constexpr int kStartTimeoutMs = 10000;
// How often the raw reply server looks whether it should stop.
constexpr std::chrono::milliseconds kPollInterval{50};
// Limits one wait without progress, not the whole of writeAll.
constexpr int kWriteTimeoutMs = 3000;

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool acceptsConnections(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(200);
}

// Asks the process to end and kills it if it is still there after 3 s. One that never started is
// left alone.
void stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}

bool writeAll(QTcpSocket& socket, const QByteArray& bytes)
{
    if (socket.state() != QAbstractSocket::ConnectedState)
        return false;
    socket.write(bytes);
    // The waiting call itself pushes the data out, so this also works in a thread without an event
    // loop.
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(kWriteTimeoutMs))
            return false;
    }
    return true;
}

}  // namespace

quint16 freeLoopbackPort()
{
    QTcpServer server;
    // Port 0 lets the system choose. A return of 0 means that listening failed, which AuthProxy
    // checks for.
    if (!server.listen(QHostAddress::LocalHost, 0))
        return 0;
    return server.serverPort();
}

// Only the pointer to the name is kept, so the name must outlive the object, as a string literal
// does.
ScopedEnv::ScopedEnv(const char* name, const std::optional<QByteArray>& value) : m_name(name)
{
    // A variable that is set but empty is stored as an empty value, so it comes back as set and
    // not as removed.
    if (qEnvironmentVariableIsSet(name))
        m_old = qgetenv(name);
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}

ScopedEnv::~ScopedEnv()
{
    if (m_old)
        qputenv(m_name, *m_old);
    else
        qunsetenv(m_name);
}

// Each early return leaves m_port at 0, which isRunning() reports as not running.
VersionServer::VersionServer(const QList<std::pair<QString, Route>>& routes)
{
    QJsonObject table;
    for (const auto& [path, route] : routes) {
        QJsonObject entry{{QStringLiteral("status"), route.status},
                          {QStringLiteral("body"), QString::fromUtf8(route.body)}};
        // No length leaves the key out, a negative one is written as null, and another is written
        // as the number, even if it differs from the body's size.
        if (route.length)
            entry.insert(QStringLiteral("length"), *route.length < 0 ? QJsonValue() : QJsonValue(*route.length));
        table.insert(path, entry);
    }
    const QString routesFile = m_dir.filePath(QStringLiteral("routes.json"));
    if (!writeFile(routesFile, QJsonDocument(table).toJson()))
        return;
    // The script sits beside this file.
    const QString script = QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("version_server.py"));
    m_process.start(QStringLiteral("python3"), {script, routesFile, m_dir.filePath(QStringLiteral("requests.log"))});
    if (!m_process.waitForStarted(kStartTimeoutMs))
        return;
    const QDeadlineTimer deadline(kStartTimeoutMs);
    // The script reports its port as the first line of its output. Waiting for a whole line avoids
    // reading half a number; if the script ends without one, the empty text converts to 0.
    while (!m_process.canReadLine() && !deadline.hasExpired() && m_process.state() == QProcess::Running)
        m_process.waitForReadyRead(100);
    m_port = static_cast<quint16>(m_process.readLine().trimmed().toUInt());
}

VersionServer::~VersionServer()
{
    // Closing the script's standard input comes first and leaves it 3 s to end by itself before it
    // is stopped.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(3000))
        stop(m_process);
}

QString VersionServer::baseAddress(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path);
}

QString VersionServer::requestLog() const
{
    QFile file(m_dir.filePath(QStringLiteral("requests.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The port is chosen before the start, because tinyproxy has to be told it in its configuration.
AuthProxy::AuthProxy(const QString& user, const QString& password) : m_port(freeLoopbackPort())
{
    const QString config = QStringLiteral("Port %1\n"
                                          "Listen 127.0.0.1\n"
                                          "Timeout 30\n"
                                          "MaxClients 10\n"
                                          "Allow 127.0.0.1\n"
                                          "BasicAuth %2 %3\n"
                                          "LogLevel Connect\n"
                                          "LogFile \"%4\"\n")
                               .arg(m_port)
                               .arg(user, password, m_dir.filePath(QStringLiteral("tinyproxy.log")));
    const QString configFile = m_dir.filePath(QStringLiteral("tinyproxy.conf"));
    if (m_port == 0 || !writeFile(configFile, config.toUtf8()))
        return;
    m_process.start(QStringLiteral("tinyproxy"), {QStringLiteral("-d"), QStringLiteral("-c"), configFile});
    if (!m_process.waitForStarted(kStartTimeoutMs))
        return;
    const QDeadlineTimer deadline(kStartTimeoutMs);
    // A started process may not be listening yet, so connections are tried, 50 ms apart, until one
    // succeeds. If the process exits or the time runs out, m_running stays false.
    while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
        if (acceptsConnections(m_port)) {
            m_running = true;
            return;
        }
        QThread::msleep(50);
    }
}

AuthProxy::~AuthProxy()
{
    stop(m_process);
}

QByteArray AuthProxy::address() const
{
    return QByteArrayLiteral("http://127.0.0.1:") + QByteArray::number(m_port);
}

// The burst is cut to the reply's size, so a larger value sends everything at once and leaves
// nothing to trickle.
RawReplyServer::RawReplyServer(const QByteArray& reply, qsizetype burst, std::chrono::milliseconds interval)
    : m_reply(reply), m_burst(std::min(burst, reply.size())), m_interval(interval)
{
    std::promise<quint16> listening;
    std::future<quint16> port = listening.get_future();
    m_thread.reset(QThread::create([this, &listening] { run(listening); }));
    m_thread->start();
    // Blocks until the thread has reported its port, or 0 when it could not listen.
    m_port = port.get();
}

RawReplyServer::~RawReplyServer()
{
    m_stop = true;
    // The thread uses the members, so it has to end before they are destroyed. It sees m_stop
    // between its waits.
    m_thread->wait();
}

QString RawReplyServer::baseAddress(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path);
}

QList<QByteArray> RawReplyServer::requests() const
{
    const std::lock_guard lock(m_mutex);
    return m_requests;
}

void RawReplyServer::run(std::promise<quint16>& listening)
{
    // Made in this thread and driven by its blocking calls, so the client's event loop never
    // serves the connection for it.
    QTcpServer server;
    const bool listens = server.listen(QHostAddress::LocalHost, 0);
    listening.set_value(listens ? server.serverPort() : 0);
    if (!listens)
        return;
    while (!m_stop) {
        // The wait is short so that m_stop is looked at again even when no client comes.
        if (!server.waitForNewConnection(static_cast<int>(kPollInterval.count())))
            continue;
        const std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
        serve(*socket);
    }
}

void RawReplyServer::serve(QTcpSocket& socket)
{
    // The whole head first: closing on an unread request would reset the connection and lose
    // the reply on the client's side.
    QByteArray head;
    while (!head.contains("\r\n\r\n")) {
        if (m_stop || socket.state() != QAbstractSocket::ConnectedState)
            return;
        if (socket.waitForReadyRead(static_cast<int>(kPollInterval.count())))
            head += socket.readAll();
    }
    {
        // The head is stored before the reply is sent, so a client that has its reply finds its
        // request in requests().
        const std::lock_guard lock(m_mutex);
        m_requests.append(head.left(head.indexOf("\r\n\r\n")));
    }
    if (!writeAll(socket, m_reply.left(m_burst)))
        return;
    // With a reply of 10 bytes, a burst of 4 and an interval of 1 s, four bytes go at once and the
    // other six follow singly, each after a second.
    for (qsizetype at = m_burst; at < m_reply.size(); ++at) {
        if (closedWithin(socket, m_interval) || !writeAll(socket, m_reply.mid(at, 1)))
            return;
    }
    socket.disconnectFromHost();
    if (socket.state() != QAbstractSocket::UnconnectedState)
        socket.waitForDisconnected(kWriteTimeoutMs);
}

bool RawReplyServer::closedWithin(QTcpSocket& socket, std::chrono::milliseconds time) const
{
    const QDeadlineTimer deadline(time);
    while (!deadline.hasExpired()) {
        if (m_stop || socket.state() != QAbstractSocket::ConnectedState)
            return true;
        // Waits in slices to notice m_stop: 120 ms become about 50, 50 and 20. Rounding up keeps a
        // rest below 1 ms from becoming a wait of 0.
        const auto wait = std::min(kPollInterval,
                                   std::chrono::ceil<std::chrono::milliseconds>(deadline.remainingTimeAsDuration()));
        if (socket.waitForDisconnected(static_cast<int>(wait.count())))
            return true;
    }
    return false;
}

}  // namespace testing_support
