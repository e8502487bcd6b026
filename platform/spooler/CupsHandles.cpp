/*
 * Opens a connection to the CUPS server, asks one question about a queue over it, and hands back
 * connection, answer and error together in a QueueOnServer. openQueue and openDefaultQueue differ
 * only in the question they pass to openWith.
 */
#include "platform/spooler/CupsHandles.h"

#include "platform/spooler/QueueAnswers.h"

namespace spooler {
namespace {

constexpr int kConnectTimeoutMs = 30000;

template <typename Ask> QueueOnServer openWith(Ask ask)
{
    QueueOnServer queue;
    queue.http = connectToServer();
    if (!queue.http) {
        queue.error = Error::ServerUnavailable;
        return queue;
    }
    Result<std::shared_ptr<const QueueAnswer>> answer = ask(queue.http.get());
    queue.answer = std::move(answer.value);
    // dest is taken from the answer, which the same struct keeps, so it is null whenever there is
    // no answer.
    queue.dest = queue.answer ? queue.answer->dest() : nullptr;
    queue.error = answer.error;
    return queue;
}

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

cups_dinfo_t* QueueOnServer::info() const
{
    // Asks over the connection stored beside the answer, so http has to stay in place while info()
    // is used.
    return answer ? answer->info(http.get()) : nullptr;
}

QueueOnServer openQueue(const QString& name)
{
    return openWith([&](http_t* http) { return queueAnswer(http, name); });
}

QueueOnServer openDefaultQueue()
{
    return openWith([](http_t* http) { return defaultQueueAnswer(http); });
}

}  // namespace spooler
