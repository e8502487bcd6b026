#pragma once

#include "platform/spooler/SpoolerError.h"

#include <QByteArrayList>
#include <QString>

namespace spooler {

// What the server says now of a queue before a job goes to it: whether it is stopped or refuses
// jobs, and the media it takes and prints on by default.
struct QueueReadiness {
    QString name;
    bool stopped = false;
    bool acceptingJobs = true;
    QByteArrayList media;  // PWG names; empty when the queue does not tell
    QByteArray defaultMedia;  // the paper it prints on unless told, the one loaded; empty when unknown
};

// The default destination's; NoDefaultPrinter without one, ServerUnavailable without a server,
// ServerNotAnswering when it took the connection and did not answer.
Result<QueueReadiness> defaultQueueReadiness();

}  // namespace spooler
