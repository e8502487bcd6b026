/*
 * Lists the jobs of one queue or of all queues and cancels single jobs, using the CUPS job calls
 * instead of hand-built IPP requests. jobs() holds the C array in a JobList, copies each entry
 * into a JobInfo and sorts the copies. Both public functions open a connection of their own and
 * translate the CUPS status into an Error.
 */
#include "platform/spooler/Jobs.h"

#include "platform/spooler/CupsHandles.h"

#include <algorithm>
#include <array>

namespace spooler {
namespace {

struct StateEntry {
    ipp_jstate_t ipp;
    JobState state;
};

constexpr std::array<StateEntry, 7> kStates{{
    {IPP_JSTATE_PENDING, JobState::Pending},
    {IPP_JSTATE_HELD, JobState::Held},
    {IPP_JSTATE_PROCESSING, JobState::Processing},
    {IPP_JSTATE_STOPPED, JobState::Stopped},
    {IPP_JSTATE_CANCELED, JobState::Cancelled},
    {IPP_JSTATE_ABORTED, JobState::Aborted},
    {IPP_JSTATE_COMPLETED, JobState::Completed},
}};

JobState stateOf(ipp_jstate_t ipp)
{
    const auto* found = std::find_if(kStates.begin(), kStates.end(),
                                     [ipp](const StateEntry& e) { return e.ipp == ipp; });
    // A state that is not in the table is reported as Pending.
    return found == kStates.end() ? JobState::Pending : found->state;
}

int whichJobs(JobSelection which)
{
    switch (which) {
    case JobSelection::Active:
        return CUPS_WHICHJOBS_ACTIVE;
    case JobSelection::Completed:
        return CUPS_WHICHJOBS_COMPLETED;
    // All leaves the switch and shares the return below, which also serves a value outside the
    // enum.
    case JobSelection::All:
        break;
    }
    return CUPS_WHICHJOBS_ALL;
}

class JobList {
public:
    JobList(http_t* http, const QByteArray& printer, int which)
    {
        // An empty printer name is passed as null, which CUPS takes as all queues. The 0 asks for
        // the jobs of every user, not just the current one.
        m_count = cupsGetJobs2(http, &m_jobs, printer.isEmpty() ? nullptr : printer.constData(), 0, which);
    }
    // The count is -1 when the request failed, so it is raised to 0 before the array is freed.
    ~JobList() { cupsFreeJobs(std::max(m_count, 0), m_jobs); }
    JobList(const JobList&) = delete;
    JobList& operator=(const JobList&) = delete;

    int count() const { return m_count; }
    const cups_job_t& at(int i) const { return m_jobs[i]; }

private:
    cups_job_t* m_jobs = nullptr;
    int m_count = 0;
};

// The QStrings copy the text, so the result stays valid after the JobList has freed the array.
JobInfo infoOf(const cups_job_t& job)
{
    JobInfo info;
    info.id = job.id;
    info.printer = QString::fromUtf8(job.dest);
    info.title = QString::fromUtf8(job.title);
    info.user = QString::fromUtf8(job.user);
    info.state = stateOf(job.state);
    info.sizeKb = job.size;
    info.created = QDateTime::fromSecsSinceEpoch(job.creation_time);
    return info;
}

}  // namespace

Result<QList<JobInfo>> jobs(const QString& printer, JobSelection which)
{
    const Http http = connectToServer();
    if (!http)
        return {{}, Error::ServerUnavailable};
    const JobList list(http.get(), printer.toUtf8(), whichJobs(which));
    if (list.count() < 0)
        return {{}, Error::ServerUnavailable};
    // A queue without matching jobs also gives 0, so the status has to tell an empty queue from an
    // unknown one.
    if (list.count() == 0 && cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND)
        return {{}, Error::UnknownPrinter};
    QList<JobInfo> result;
    for (int i = 0; i < list.count(); ++i)
        result.append(infoOf(list.at(i)));
    // Orders by job number, lowest first, whatever order the server used.
    std::sort(result.begin(), result.end(), [](const JobInfo& a, const JobInfo& b) { return a.id < b.id; });
    return {result, Error::None};
}

Error cancelJob(const QString& printer, int jobId)
{
    if (jobId <= 0)
        return Error::UnknownJob;
    const Http http = connectToServer();
    if (!http)
        return Error::ServerUnavailable;
    // The final 0 cancels the job without purging its record and files from the server.
    if (cupsCancelJob2(http.get(), printer.toUtf8().constData(), jobId, 0) == IPP_STATUS_OK)
        return Error::None;
    return cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND ? Error::UnknownJob : Error::CancelFailed;
}

}  // namespace spooler
