#include "platform/inet/HttpRequest.h"

#include "platform/ui/UserInterface.h"

#include <QEventLoop>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>

namespace inet {
namespace {

// Bytes the reply buffers ahead of read(); the body is never taken past what read() asks for.
constexpr qint64 kReadBufferSize = 4096;
constexpr int kUnauthorized = 401;
constexpr int kProxyAuthenticationRequired = 407;

// Waits until done(), the end of the reply or the deadline. The loop paints the windows meanwhile
// but takes no input.
template <typename Done> void waitUntil(QNetworkReply* reply, const QDeadlineTimer& deadline, Done done)
{
    if (done() || reply->isFinished() || deadline.hasExpired())
        return;
    QEventLoop loop;
    auto check = [&] {
        if (done())
            loop.quit();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, check);
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, check);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(std::chrono::ceil<std::chrono::milliseconds>(deadline.remainingTimeAsDuration()));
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
    // At once, not later: a retry runs in a nested loop, which would keep a deferred delete
    // (and its connection) until the command returns to the main loop.
    reply->abort();
    delete reply;
}

HttpRequest::HttpRequest(const QByteArray& agent, QWidget* owner, std::chrono::milliseconds deadline)
    : m_agent(agent), m_owner(owner), m_timeLimit(deadline)
{ }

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
    return request;
}

bool HttpRequest::sendOnce(const QNetworkRequest& request, const QNetworkProxy& proxy)
{
    // The last attempt's reply goes first, then every connection and login the manager keeps:
    // the login just given is the only one sent. The proxy is set on the manager directly, so a
    // loopback address is not exempted from it.
    m_reply.reset();
    m_manager.clearAccessCache();
    m_manager.setProxy(proxy);
    m_deadline.setRemainingTime(m_timeLimit);
    m_reply.reset(m_manager.get(request));
    m_reply->setReadBufferSize(kReadBufferSize);
    QNetworkReply* reply = m_reply.get();
    waitUntil(reply, m_deadline, [reply] { return hasStatus(reply); });
    if (hasStatus(reply))
        return true;
    m_error = reply->isFinished() ? reply->errorString() : QStringLiteral("The server did not answer in time");
    reply->abort();
    return false;
}

bool HttpRequest::proxyRefused(const QString& proxyRealm, bool loginSent) const
{
    if (status() == kProxyAuthenticationRequired)
        return true;
    // Some proxies (tinyproxy) refuse a wrong login with 401 and their own realm, not with 407.
    return loginSent && status() == kUnauthorized && !proxyRealm.isEmpty()
        && challengeRealm(*m_reply, "WWW-Authenticate") == proxyRealm;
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
        // The refusal is let finish before it goes: aborting it while the proxy closes the
        // connection would race Qt's own report of the close.
        QNetworkReply* refusal = m_reply.get();
        waitUntil(refusal, m_deadline, [refusal] { return refusal->isFinished(); });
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
    waitUntil(reply, m_deadline, [reply, maxBytes] { return reply->bytesAvailable() >= maxBytes; });
    const QByteArray body = reply->read(maxBytes);
    // Short of the body's end, the deadline has passed: what came is all there is.
    if (body.size() < maxBytes && !reply->isFinished())
        reply->abort();
    return body;
}

qsizetype HttpRequest::repliesAlive() const
{
    return m_manager.findChildren<QNetworkReply*>(Qt::FindDirectChildrenOnly).size();
}

}  // namespace inet
