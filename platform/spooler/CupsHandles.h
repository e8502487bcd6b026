#pragma once

#include "platform/spooler/SpoolerError.h"

#include <QString>

#include <cups/cups.h>

#include <memory>

namespace spooler {

struct HttpClose {
    void operator()(http_t* http) const { httpClose(http); }
};
struct DestInfoFree {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};

// A connection of our own to the print server named by CUPS_SERVER (or the system's).
using Http = std::unique_ptr<http_t, HttpClose>;
using DestInfo = std::unique_ptr<cups_dinfo_t, DestInfoFree>;

// Null when the server cannot be reached. Connecting and every request on the connection are
// bounded: a server that takes the connection and then leaves a request unanswered for
// kAnswerBoundSeconds is given up (serverStoppedAnswering), the request failing.
inline constexpr int kAnswerBoundSeconds = 10;
Http connectToServer();

// The destination list of the server; frees itself.
class DestList {
public:
    explicit DestList(http_t* http);
    ~DestList();
    DestList(const DestList&) = delete;
    DestList& operator=(const DestList&) = delete;

    int count() const { return m_count; }
    cups_dest_t* at(int i) const { return m_dests + i; }
    // The queue itself (not one of its instances) of that name, or null.
    cups_dest_t* find(const char* name) const;

private:
    int m_count = 0;
    cups_dest_t* m_dests = nullptr;
};

class QueueAnswer;

// A connection to the server and what it says of one queue. Without a server or without a queue of
// that name the queue is null and the error says which.
struct QueueOnServer {
    Http http;
    std::shared_ptr<const QueueAnswer> answer;
    cups_dest_t* dest = nullptr;
    Error error = Error::None;

    // The queue's detailed information; null when the server would not tell.
    cups_dinfo_t* info() const;
};
QueueOnServer openQueue(const QString& name);
// The same for the default destination; NoDefaultPrinter when there is none.
QueueOnServer openDefaultQueue();

}  // namespace spooler
