#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <optional>

namespace testing_support {

// A free TCP port on the loopback address at the time of the call.
quint16 freeLoopbackPort();

// Sets an environment variable (or removes it, for nothing) and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<QByteArray>& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    std::optional<QByteArray> m_old;
};

// tests/support/version_server.py on a free loopback port, for the lifetime of the object.
class VersionServer {
public:
    struct Route {
        int status = 200;
        QByteArray body;
        // The Content-Length sent: the body's size when unset, no header for -1.
        std::optional<qint64> length;
    };

    explicit VersionServer(const QList<std::pair<QString, Route>>& routes);
    ~VersionServer();

    bool isRunning() const { return m_port != 0; }
    quint16 port() const { return m_port; }
    QString baseAddress(const QString& path) const;
    // Request lines and headers as the server received them.
    QString requestLog() const;

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
};

// tinyproxy with Basic authentication on a free loopback port.
class AuthProxy {
public:
    AuthProxy(const QString& user, const QString& password);
    ~AuthProxy();

    bool isRunning() const { return m_running; }
    quint16 port() const { return m_port; }
    QByteArray address() const;

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
    bool m_running = false;
};

}  // namespace testing_support
