#include "platform/spooler/CupsHandles.h"

namespace spooler {
namespace {

constexpr int kConnectTimeoutMs = 30000;

}  // namespace

Http connectToServer()
{
    return Http(
        httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectTimeoutMs, nullptr));
}

DestList::DestList(http_t* http)
{
    m_count = cupsGetDests2(http, &m_dests);
}

DestList::~DestList()
{
    cupsFreeDests(m_count, m_dests);
}

cups_dest_t* DestList::find(const char* name) const
{
    return cupsGetDest(name, nullptr, m_count, m_dests);
}

cups_dest_t* DestList::defaultDest() const
{
    for (int i = 0; i < m_count; ++i) {
        if (m_dests[i].is_default && !m_dests[i].instance)
            return m_dests + i;
    }
    return nullptr;
}

QueueOnServer openQueue(const QString& name)
{
    QueueOnServer queue;
    queue.http = connectToServer();
    if (!queue.http) {
        queue.error = Error::ServerUnavailable;
        return queue;
    }
    queue.dests = std::make_unique<DestList>(queue.http.get());
    queue.dest = name.isEmpty() ? nullptr : queue.dests->find(name.toUtf8().constData());
    if (!queue.dest)
        queue.error = Error::UnknownPrinter;
    return queue;
}

}  // namespace spooler
