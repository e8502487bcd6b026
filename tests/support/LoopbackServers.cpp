#include "support/LoopbackServers.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace testing_support {
namespace {

constexpr int kStartTimeoutMs = 10000;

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

}  // namespace

quint16 freeLoopbackPort()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        return 0;
    return server.serverPort();
}

ScopedEnv::ScopedEnv(const char* name, const std::optional<QByteArray>& value) : m_name(name)
{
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

VersionServer::VersionServer(const QList<std::pair<QString, Route>>& routes)
{
    QJsonObject table;
    for (const auto& [path, route] : routes) {
        QJsonObject entry{{QStringLiteral("status"), route.status},
                          {QStringLiteral("body"), QString::fromUtf8(route.body)}};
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
    while (!m_process.canReadLine() && !deadline.hasExpired() && m_process.state() == QProcess::Running)
        m_process.waitForReadyRead(100);
    m_port = static_cast<quint16>(m_process.readLine().trimmed().toUInt());
}

VersionServer::~VersionServer()
{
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

AuthProxy::AuthProxy(const QString& user, const QString& password) : m_port(freeLoopbackPort())
{
    const QString config = QStringLiteral(
                               "Port %1\n"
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

}  // namespace testing_support
