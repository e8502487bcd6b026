#include "platform/inet/HttpRequest.h"

#include "platform/ui/UserInterface.h"

#include <QEventLoop>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>

#include <algorithm>

namespace inet {
namespace {

// A server that sends nothing for this long counts as not replying.
constexpr int kTransferTimeoutMs = 30000;
// Bytes the reply buffers ahead of read(); the body is never taken past what read() asks for.
constexpr qint64 kReadBufferSize = 4096;
constexpr int kUnauthorized = 401;
constexpr int kProxyAuthenticationRequired = 407;

template <typename Done>
void waitUntil(QNetworkReply* reply, Done done)
{
    QEventLoop loop;
    auto check = [&] {
        if (done())
            loop.quit();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, check);
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, check);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!done() && !reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// The realm of a Basic or Digest challenge; empty when the reply names none.
QString challengeRealm(const QNetworkReply& reply, const QByteArray& header)
{
    static const QRegularExpression realm(QStringLiteral("realm=\"([^\"]*)\""),
                                          QRegularExpression::CaseInsensitiveOption);
    return realm.match(QString::fromLatin1(reply.rawHeader(header))).captured(1);
}

bool hasStatus(const QNetworkReply* reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
}

}  // namespace

QNetworkProxy systemProxyFor(const QUrl& url)
{
    const QList<QNetworkProxy> proxies = QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url));
    return proxies.isEmpty() ? QNetworkProxy(QNetworkProxy::NoProxy) : proxies.first();
}

void HttpRequest::ReplyDeleter::operator()(QNetworkReply* reply) const
{
    reply->abort();
    reply->deleteLater();
}

HttpRequest::HttpRequest(const QByteArray& agent, QWidget* owner) : m_agent(agent), m_owner(owner) {}

HttpRequest::~HttpRequest() = default;

void HttpRequest::addHeader(const QByteArray& name, const QByteArray& value)
{
    for (const auto& header : m_headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return;
    }
    m_headers.append({name, value});
}

QNetworkRequest HttpRequest::makeRequest(const QUrl& url) const
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, m_agent);
    for (const auto& [name, value] : m_headers)
        request.setRawHeader(name, value);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setTransferTimeout(kTransferTimeoutMs);
    return request;
}

bool HttpRequest::sendOnce(const QNetworkRequest& request, const QNetworkProxy& proxy)
{
    // A manager of its own for each attempt: no connection or login is kept from the last one.
    // The proxy is set on it directly, so a loopback address is not exempted from it.
    m_reply.reset();
    m_manager = std::make_unique<QNetworkAccessManager>();
    m_manager->setProxy(proxy);
    m_reply.reset(m_manager->get(request));
    m_reply->setReadBufferSize(kReadBufferSize);
    QNetworkReply* reply = m_reply.get();
    waitUntil(reply, [reply] { return hasStatus(reply); });
    if (hasStatus(reply))
        return true;
    m_error = reply->errorString();
    return false;
}

bool HttpRequest::proxyRefused(const QString& proxyRealm, bool loginSent) const
{
    if (status() == kProxyAuthenticationRequired)
        return true;
    // Some proxies (tinyproxy) refuse a wrong login with 401 and their own realm, not with 407.
    return loginSent && status() == kUnauthorized && !proxyRealm.isEmpty() &&
           challengeRealm(*m_reply, "WWW-Authenticate") == proxyRealm;
}

bool HttpRequest::send(const QUrl& url)
{
    const QNetworkRequest request = makeRequest(url);
    QNetworkProxy proxy = systemProxyFor(url);
    if (proxy.type() == QNetworkProxy::NoProxy)
        return sendOnce(request, proxy);
    QString realm;
    bool loginSent = false;
    while (sendOnce(request, proxy)) {
        if (!proxyRefused(realm, loginSent))
            return true;
        if (status() == kProxyAuthenticationRequired)
            realm = challengeRealm(*m_reply, "Proxy-Authenticate");
        const QString name = QStringLiteral("%1:%2").arg(proxy.hostName()).arg(proxy.port());
        const auto login = ui::current().proxyCredentials(m_owner, name, realm);
        if (!login)
            return true;
        proxy.setUser(login->user);
        proxy.setPassword(login->password);
        loginSent = true;
    }
    return false;
}

int HttpRequest::status() const
{
    return m_reply ? m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
}

QByteArray HttpRequest::header(const QByteArray& name, qsizetype maxBytes) const
{
    if (!m_reply || !m_reply->hasRawHeader(name))
        return {};
    return m_reply->rawHeader(name).left(maxBytes);
}

QByteArray HttpRequest::read(qsizetype maxBytes)
{
    if (!m_reply || maxBytes <= 0)
        return {};
    QNetworkReply* reply = m_reply.get();
    reply->setReadBufferSize(std::max(kReadBufferSize, qint64(maxBytes)));
    waitUntil(reply, [reply, maxBytes] { return reply->bytesAvailable() >= maxBytes; });
    return reply->read(maxBytes);
}

}  // namespace inet
