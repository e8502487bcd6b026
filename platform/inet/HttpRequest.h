#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QString>
#include <QUrl>

#include <memory>

class QNetworkReply;
class QNetworkRequest;
class QWidget;

namespace inet {

// One HTTP GET, run synchronously: send() waits for the reply's status and headers, read()
// for the body. It goes through the proxy of the system's settings; while that proxy answers
// 407, the user is asked for a login (platform/ui) and the request is sent again with it,
// until the proxy takes it or the user cancels.
class HttpRequest {
public:
    // agent: the User-Agent; owner: the window that owns the proxy login.
    HttpRequest(const QByteArray& agent, QWidget* owner);
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // A request header, added only when it is not present yet.
    void addHeader(const QByteArray& name, const QByteArray& value);
    // Sends the request past every cache. False when no reply came (see errorString()).
    bool send(const QUrl& url);
    int status() const;
    // A reply header's text cut at maxBytes; empty when the reply has none.
    QByteArray header(const QByteArray& name, qsizetype maxBytes) const;
    // Up to maxBytes of the body in one read, fewer only when the body ends first.
    QByteArray read(qsizetype maxBytes);
    QString errorString() const { return m_error; }

private:
    struct ReplyDeleter {
        void operator()(QNetworkReply* reply) const;
    };

    QNetworkRequest makeRequest(const QUrl& url) const;
    bool sendOnce(const QNetworkRequest& request, const QNetworkProxy& proxy);
    bool proxyRefused(const QString& proxyRealm, bool loginSent) const;

    QByteArray m_agent;
    QWidget* m_owner;
    QList<std::pair<QByteArray, QByteArray>> m_headers;
    std::unique_ptr<QNetworkAccessManager> m_manager;
    std::unique_ptr<QNetworkReply, ReplyDeleter> m_reply;
    QString m_error;
};

// The proxy the system's settings give for an address (no proxy when there is none).
QNetworkProxy systemProxyFor(const QUrl& url);

}  // namespace inet
