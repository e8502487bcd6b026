#include "platform/spooler/CupsHandles.h"

#include "platform/spooler/QueueAnswers.h"

#include <chrono>
#include <ctime>
#include <optional>

namespace spooler {
namespace {

constexpr int kConnectTimeoutMs = kAnswerBoundSeconds * 1000;
// How often a wait on the server looks at the time since the server last sent or took anything.
constexpr double kWaitSlice = 0.5;

using Clock = std::chrono::steady_clock;

// Whether the thread's last connection gave up, and when the thread last gave up on the server: a
// call of several requests (libcups' own list of destinations asks twice) waits out the bound
// once, later requests of the next bound's length are given up at their first silent slice.
thread_local bool t_gaveUp = false;
thread_local std::optional<Clock::time_point> t_lastGaveUp;

// libcups calls this each time a wait slice passes without the server answering: 0 gives up.
int keepWaiting(http_t* http, void*)
{
    const Clock::time_point now = Clock::now();
    const bool recently = t_lastGaveUp && now - *t_lastGaveUp < std::chrono::seconds(kAnswerBoundSeconds);
    if (!recently && std::time(nullptr) - httpGetActivity(http) < kAnswerBoundSeconds)
        return 1;
    t_gaveUp = true;
    t_lastGaveUp = now;
    return 0;
}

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
    queue.dest = queue.answer ? queue.answer->dest() : nullptr;
    queue.error = answer.error == Error::None ? answer.error : serverError(answer.error);
    return queue;
}

}  // namespace

Http connectToServer()
{
    t_gaveUp = false;
    Http http(
        httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectTimeoutMs, nullptr));
    if (http)
        httpSetTimeout(http.get(), kWaitSlice, keepWaiting, nullptr);
    return http;
}

bool serverStoppedAnswering()
{
    return t_gaveUp;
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
