#include "platform/inet/HttpRequest.h"

#include "platform/ui/UserInterface.h"

#include <QAuthenticator>
#include <QEventLoop>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>

namespace inet {
namespace {

// A server that sends nothing for this long counts as not replying.
constexpr int kTransferTimeoutMs = 30000;
// Bytes the reply buffers ahead of read(); the body is never taken past what read() asks for.
constexpr qint64 kReadBufferSize = 4096;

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

HttpRequest::HttpRequest(const QByteArray& agent, QWidget* owner) : m_agent(agent), m_owner(owner)
{
    QObject::connect(&m_manager, &QNetworkAccessManager::proxyAuthenticationRequired, &m_manager,
                     [this](const QNetworkProxy& proxy, QAuthenticator* authenticator) {
                         askProxyLogin(proxy, authenticator);
                     });
}

HttpRequest::~HttpRequest() = default;

void HttpRequest::addHeader(const QByteArray& name, const QByteArray& value)
{
    for (const auto& header : m_headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return;
    }
    m_headers.append({name, value});
}

void HttpRequest::askProxyLogin(const QNetworkProxy& proxy, QAuthenticator* authenticator)
{
    const QString name = QStringLiteral("%1:%2").arg(proxy.hostName()).arg(proxy.port());
    const auto login = ui::current().proxyCredentials(m_owner, name, authenticator->realm());
    // Left empty, the authenticator makes the reply end with the proxy's refusal.
    if (login) {
        authenticator->setUser(login->user);
        authenticator->setPassword(login->password);
    }
}

bool HttpRequest::send(const QUrl& url)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, m_agent);
    for (const auto& [name, value] : m_headers)
        request.setRawHeader(name, value);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setTransferTimeout(kTransferTimeoutMs);
    // The proxy is set on the manager itself, so a loopback address is not exempted from it.
    m_manager.setProxy(systemProxyFor(url));

    m_reply.reset(m_manager.get(request));
    m_reply->setReadBufferSize(kReadBufferSize);
    QNetworkReply* reply = m_reply.get();
    waitUntil(reply, [reply] { return hasStatus(reply); });
    if (hasStatus(reply))
        return true;
    m_error = reply->errorString();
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
