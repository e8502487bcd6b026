#pragma once

#include "platform/spooler/SpoolerError.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace spooler {

enum class JobState { Pending, Held, Processing, Stopped, Cancelled, Aborted, Completed };

struct JobInfo {
    int id = 0;
    QString printer;
    QString title;
    QString user;
    JobState state = JobState::Pending;
    int sizeKb = 0;
    QDateTime created;
};

enum class JobSelection { Active, Completed, All };

// The jobs of one queue (every queue when `printer` is empty), oldest first.
Result<QList<JobInfo>> jobs(const QString& printer, JobSelection which);
// Cancels a job of a queue; UnknownJob when the queue has no such job.
Error cancelJob(const QString& printer, int jobId);

}  // namespace spooler
