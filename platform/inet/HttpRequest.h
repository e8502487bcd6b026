#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QString>
#include <QUrl>

#include <chrono>
#include <memory>

class QNetworkReply;
class QNetworkRequest;
class QWidget;

namespace inet {

// How long a request may take in all: connecting, the status and headers, and the body.
inline constexpr std::chrono::milliseconds kRequestDeadline{30000};

// One HTTP GET, run synchronously: send() waits for the reply's status and headers, read()
// for the body, both within one deadline from the start of the attempt, whatever trickles in.
// It goes through the proxy of the system's settings; while that proxy answers 407, the user
// is asked for a login (platform/ui) and the request is sent again with it, until the proxy
// takes it or the user cancels. Each attempt has the whole deadline: the time the user spends
// at the login is not the server's.
class HttpRequest {
public:
    // agent: the User-Agent; owner: the window that owns the proxy login.
    HttpRequest(const QByteArray& agent, QWidget* owner, std::chrono::milliseconds deadline = kRequestDeadline);
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // A request header, added only when it is not present yet.
    void addHeader(const QByteArray& name, const QByteArray& value);
    // Sends the request past every cache. False when no status came by the deadline or the
    // connection failed (see errorString()).
    bool send(const QUrl& url);
    int status() const;
    // A reply header's text cut at maxBytes; empty when the reply has none.
    QByteArray header(const QByteArray& name, qsizetype maxBytes) const;
    // Up to maxBytes of the body in one read, fewer only when the body ends or the deadline
    // passes first.
    QByteArray read(qsizetype maxBytes);
    QString errorString() const { return m_error; }
    // The replies alive on this request: the last attempt's alone, however many the proxy
    // refused before it.
    qsizetype repliesAlive() const;

private:
    struct ReplyDeleter {
        void operator()(QNetworkReply* reply) const;
    };

    QNetworkRequest makeRequest(const QUrl& url) const;
    bool sendOnce(const QNetworkRequest& request, const QNetworkProxy& proxy);
    bool proxyRefused(const QString& proxyRealm, bool loginSent) const;

    QByteArray m_agent;
    QWidget* m_owner;
    std::chrono::milliseconds m_timeLimit;
    QList<std::pair<QByteArray, QByteArray>> m_headers;
    // Declared before the reply, which must go first.
    QNetworkAccessManager m_manager;
    std::unique_ptr<QNetworkReply, ReplyDeleter> m_reply;
    QDeadlineTimer m_deadline;
    QString m_error;
};

// The proxy the system's settings give for an address (no proxy when there is none).
QNetworkProxy systemProxyFor(const QUrl& url);

}  // namespace inet
