#pragma once

#include "platform/spooler/SpoolerError.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>

namespace spooler {

// A job as the system's level-1 job record describes it.
struct JobRecord {
    int id = 0;
    QString printer;
    QString machine;  // the host the job came from
    QString user;
    QString document;  // the job's name
    QString dataType;  // the document format, a MIME type
    QString statusText;  // what the queue last said while printing it
    std::uint32_t status = 0;  // jobstatus bits (JobStatusBits.h)
    int priority = 0;
    int position = 0;  // 1 for the next job of the queue; 0 once the job has left it
    int totalPages = 0;
    int pagesPrinted = 0;
    QDateTime submitted;
};

// The job of that identifier on that queue; UnknownJob when the queue has no such job (a job of
// another queue included), ServerUnavailable when the server cannot be asked.
Result<JobRecord> jobRecord(const QString& printer, int jobId);
// Up to `count` of the queue's jobs that are still waiting or printing, in queue order, from the
// `first` (1 for the head of the queue) on. Fewer than `count` means the queue has no more.
Result<QList<JobRecord>> jobRecords(const QString& printer, int first, int count);

enum class JobCommand { Pause, Resume, Cancel, Restart };

// Holds, releases, cancels or restarts a job of the queue. UnknownJob for a job the queue does not
// have, JobRefused when the server will not do it (a restart of a job still waiting, a release of
// one that is not held); the server's status stays in lastServerStatus().
Error controlJob(const QString& printer, int jobId, JobCommand command);

}  // namespace spooler
