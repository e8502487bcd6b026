#pragma once

#include "platform/spooler/CupsHandles.h"

#include <QString>

#include <memory>

namespace spooler {

// One queue as the server described it: its destination with the user's options and, once asked
// for, its detailed information (media, resolutions and their defaults).
class QueueAnswer {
public:
    // Takes the destination libcups allocated for one queue.
    explicit QueueAnswer(cups_dest_t* dest);
    ~QueueAnswer();
    QueueAnswer(const QueueAnswer&) = delete;
    QueueAnswer& operator=(const QueueAnswer&) = delete;

    cups_dest_t* dest() const { return m_dest; }
    // Null when the server would not tell.
    cups_dinfo_t* info(http_t* http) const;

private:
    cups_dest_t* m_dest;
    mutable DestInfo m_info;
    mutable bool m_infoAsked = false;
};

// The answer about the queue of that name, or the one about the default destination. Each thread
// keeps the answers it was given and uses one again only when the server says the queue's
// configuration has not changed since, the user's and the system's options files are as they
// were and, for the default, the server's default and the user's choice of it are the same: a
// question of two attributes in place of the queue's hundreds.
Result<std::shared_ptr<const QueueAnswer>> queueAnswer(http_t* http, const QString& name);
Result<std::shared_ptr<const QueueAnswer>> defaultQueueAnswer(http_t* http);

}  // namespace spooler
