#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <optional>

class QTcpSocket;
class QThread;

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

// No proxy from the environment for its lifetime, unless a test sets one itself.
struct NoProxyFromEnvironment {
    ScopedEnv httpProxy{"http_proxy", std::nullopt};
    ScopedEnv httpProxyUpper{"HTTP_PROXY", std::nullopt};
    ScopedEnv noProxy{"no_proxy", std::nullopt};
    ScopedEnv noProxyUpper{"NO_PROXY", std::nullopt};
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

// A loopback server in a thread of its own that answers each connection, one at a time, with
// the same bytes once it has the request's head: the first `burst` bytes at once, the rest one
// byte per `interval`, then it closes the connection. A trickle shows a client that waits on
// a server that never quite stops sending; a full burst serves as a fixed-answer proxy.
class RawReplyServer {
public:
    RawReplyServer(const QByteArray& reply, qsizetype burst, std::chrono::milliseconds interval);
    ~RawReplyServer();
    RawReplyServer(const RawReplyServer&) = delete;
    RawReplyServer& operator=(const RawReplyServer&) = delete;

    bool isRunning() const { return m_port != 0; }
    QString baseAddress(const QString& path) const;
    // The request heads received so far, in order.
    QList<QByteArray> requests() const;

private:
    void run(std::promise<quint16>& listening);
    void serve(QTcpSocket& socket);
    // True when the peer has closed (or the server stops) before the time is up.
    bool closedWithin(QTcpSocket& socket, std::chrono::milliseconds time) const;

    const QByteArray m_reply;
    const qsizetype m_burst;
    const std::chrono::milliseconds m_interval;
    quint16 m_port = 0;
    std::atomic<bool> m_stop = false;
    mutable std::mutex m_mutex;
    QList<QByteArray> m_requests;
    std::unique_ptr<QThread> m_thread;
};

}  // namespace testing_support
