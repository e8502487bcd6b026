/*
 * Reads print jobs from the server as JobRecord values and passes pause, resume, cancel and
 * restart commands on to it. Each public call works over a connection of its own, and the
 * attribute groups of an answer become records through the kReaders table. A command first goes
 * through lookUp, which makes sure that the job belongs to the named queue. The outcome of a
 * request is read from cupsLastError(), which tells of the thread's last request, so an answer
 * must be judged before the next request is sent.
 */
#include "platform/spooler/JobRecords.h"

#include "platform/spooler/CupsHandles.h"
#include "platform/spooler/IppRequest.h"
#include "platform/spooler/JobStatusBits.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace spooler {
namespace {

// What a record is made of; everything else the server knows of a job is left on the server.
const char* const kRecordAttributes[] = {
    "job-id",
    "job-printer-uri",
    "job-originating-host-name",
    "job-originating-user-name",
    "job-name",
    "document-format",
    "job-printer-state-message",
    "job-state",
    "job-state-reasons",
    "job-printer-state-reasons",
    "job-priority",
    "job-impressions",
    "job-impressions-completed",
    "time-at-creation",
};

// Adds to the operation group, so it is called after printerRequest or jobRequest has put the
// queue's URI there. A name in the list has an effect only with an entry in kReaders, and an entry
// there is filled only if its name is asked for here.
void requestRecordAttributes(ipp_t* request)
{
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  int(std::size(kRecordAttributes)), nullptr, kRecordAttributes);
}

// The server's words of one job before they become a record.
struct JobWords {
    JobRecord record;
    // The status depends on these three together and the page total on two counts. Attributes may
    // come in any order, so the parts are kept until the whole group has been read.
    QString state;
    QStringList reasons;
    QStringList printerReasons;
    int impressions = 0;
};

// Keeps the values apart, where textOf would join them, because jobStatusBits takes the reasons as
// lists.
QStringList keywordsOf(ipp_attribute_t* attr)
{
    QStringList keywords;
    for (int i = 0; i < ippGetCount(attr); ++i)
        keywords.append(QString::fromUtf8(ippGetString(attr, i, nullptr)));
    return keywords;
}

struct AttributeReader {
    const char* name;
    std::function<void(JobWords&, ipp_attribute_t*)> read;
};

// recordOf finds an entry by its exact attribute name, so the order of the entries does not
// matter.
const AttributeReader kReaders[] = {
    {"job-id", [](JobWords& w, ipp_attribute_t* a) { w.record.id = numberOf(a); }},
    {"job-printer-uri",
     [](JobWords& w, ipp_attribute_t* a) { w.record.printer = printerOfUri(ippGetString(a, 0, nullptr)); }},
    {"job-originating-host-name", [](JobWords& w, ipp_attribute_t* a) { w.record.machine = textOf(a); }},
    {"job-originating-user-name", [](JobWords& w, ipp_attribute_t* a) { w.record.user = textOf(a); }},
    {"job-name", [](JobWords& w, ipp_attribute_t* a) { w.record.document = textOf(a); }},
    {"document-format", [](JobWords& w, ipp_attribute_t* a) { w.record.dataType = textOf(a); }},
    {"job-printer-state-message", [](JobWords& w, ipp_attribute_t* a) { w.record.statusText = textOf(a); }},
    {"job-state",
     [](JobWords& w, ipp_attribute_t* a) { w.state = QString::fromLatin1(ippEnumString("job-state", numberOf(a))); }},
    {"job-state-reasons", [](JobWords& w, ipp_attribute_t* a) { w.reasons = keywordsOf(a); }},
    {"job-printer-state-reasons", [](JobWords& w, ipp_attribute_t* a) { w.printerReasons = keywordsOf(a); }},
    {"job-priority", [](JobWords& w, ipp_attribute_t* a) { w.record.priority = numberOf(a); }},
    {"job-impressions", [](JobWords& w, ipp_attribute_t* a) { w.impressions = numberOf(a); }},
    {"job-impressions-completed", [](JobWords& w, ipp_attribute_t* a) { w.record.pagesPrinted = numberOf(a); }},
    {"time-at-creation",
     [](JobWords& w, ipp_attribute_t* a) { w.record.submitted = QDateTime::fromSecsSinceEpoch(numberOf(a)); }},
};

JobRecord recordOf(const std::vector<ipp_attribute_t*>& attributes)
{
    // An attribute without a reader is passed over, and one the server leaves out keeps the
    // default of its field.
    JobWords words;
    for (ipp_attribute_t* attr : attributes) {
        const char* name = ippGetName(attr);
        const auto* reader = std::find_if(std::begin(kReaders), std::end(kReaders),
                                          [name](const AttributeReader& r) { return qstrcmp(r.name, name) == 0; });
        if (reader != std::end(kReaders))
            reader->read(words, attr);
    }
    // The combined values can be worked out only after the loop. With no announced count and 3
    // pages printed, the total is 3; with 10 announced and 3 printed, it is 10.
    JobRecord& record = words.record;
    record.status = jobStatusBits(words.state, words.reasons, words.printerReasons);
    // The server counts a document's pages only when the sender told it or as it prints them.
    record.totalPages = std::max(words.impressions, record.pagesPrinted);
    return record;
}

bool failed(const Ipp& answer)
{
    // An answer that reports an error is still a non-null message, so the status has to be checked
    // as well. The successful IPP codes end at IPP_STATUS_OK_EVENTS_COMPLETE.
    return !answer || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE;
}

Error failureOf(const Ipp& answer)
{
    // Only a not-found status in an actual answer means an unknown job; any other failure, a
    // refusal included, is reported as ServerUnavailable.
    return answer && cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND ? Error::UnknownJob : Error::ServerUnavailable;
}

// The queue's waiting and printing jobs up to the `last` (1 for the head of the queue). cupsd
// counts "first-index" over the jobs of every queue, so a batch further down is cut from the
// head of the queue here instead.
Ipp queueAnswer(http_t* http, const QString& printer, int last)
{
    Ipp request = printerRequest(IPP_OP_GET_JOBS, printer);
    // Finished jobs are kept out so that the n-th group of the answer is the n-th job still in the
    // queue, which jobRecords relies on for positions.
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "not-completed");
    ippAddInteger(request.get(), IPP_TAG_OPERATION, IPP_TAG_INTEGER, "limit", last);
    requestRecordAttributes(request.get());
    return send(http, std::move(request));
}

// Where a job stands in its queue: 1 for the head, 0 when it is no longer in it.
int positionOf(http_t* http, const QString& printer, int jobId)
{
    // Asking for the number alone keeps the answer small. No limit is set, since the job may stand
    // at any depth of the queue.
    Ipp request = printerRequest(IPP_OP_GET_JOBS, printer);
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "not-completed");
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "job-id");
    const Ipp answer = send(http, std::move(request));
    if (failed(answer))
        return 0;
    // With jobs 7, 9 and 12 in the queue, looking for 9 gives 2. A failed request gives 0, the
    // same as a job that has left the queue.
    int position = 0;
    for (const std::vector<ipp_attribute_t*>& job : jobGroups(answer.get())) {
        ++position;
        const bool match = std::any_of(job.begin(), job.end(), [jobId](ipp_attribute_t* attr) {
            return qstrcmp(ippGetName(attr), "job-id") == 0 && numberOf(attr) == jobId;
        });
        if (match)
            return position;
    }
    return 0;
}

bool sameQueue(const QString& a, const QString& b)
{
    // The server's queue names do not tell case apart.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

Result<JobRecord> lookUp(http_t* http, const QString& printer, int jobId)
{
    // Job numbers are positive, so anything else is settled without a request.
    if (jobId <= 0)
        return {{}, Error::UnknownJob};
    Ipp request = jobRequest(IPP_OP_GET_JOB_ATTRIBUTES, printer, jobId);
    requestRecordAttributes(request.get());
    const Ipp answer = send(http, std::move(request));
    if (failed(answer))
        return {{}, failureOf(answer)};
    const std::vector<std::vector<ipp_attribute_t*>> groups = jobGroups(answer.get());
    if (groups.empty())
        return {{}, Error::UnknownJob};
    JobRecord record = recordOf(groups.front());
    // The answer is checked against both the number and the queue: job 12 of one queue, asked for
    // under another queue's name, is unknown. An answer lacking either attribute does not pass for
    // the job.
    if (record.id != jobId || !sameQueue(record.printer, printer))
        return {{}, Error::UnknownJob};
    return {record, Error::None};
}

struct CommandOperation {
    JobCommand command;
    ipp_op_t operation;
};

// controlJob uses the row it finds without testing for a miss, so each JobCommand needs a row
// here.
constexpr CommandOperation kCommandOperations[] = {
    {JobCommand::Pause, IPP_OP_HOLD_JOB},
    {JobCommand::Resume, IPP_OP_RELEASE_JOB},
    {JobCommand::Cancel, IPP_OP_CANCEL_JOB},
    {JobCommand::Restart, IPP_OP_RESTART_JOB},
};

}  // namespace

Result<JobRecord> jobRecord(const QString& printer, int jobId)
{
    const Http http = connectToServer();
    if (!http)
        return {{}, Error::ServerUnavailable};
    Result<JobRecord> found = lookUp(http.get(), printer, jobId);
    // The second request is spent only on a job neither deleted nor complete. If the job ends
    // between the two requests, its position becomes 0.
    if (found.ok() && !(found.value.status & (jobstatus::kDeleted | jobstatus::kComplete)))
        found.value.position = positionOf(http.get(), printer, jobId);
    return found;
}

Result<QList<JobRecord>> jobRecords(const QString& printer, int first, int count)
{
    // A range that holds no job gives an empty list without an error, and no connection is made.
    if (first < 1 || count < 1)
        return {{}, Error::None};
    const Http http = connectToServer();
    if (!http)
        return {{}, Error::ServerUnavailable};
    // Comparing with the maximum minus count avoids an overflow in first + count. First 3 and
    // count 4 give 6; first 2147483647 and count 1 take the maximum directly.
    const int last = first > std::numeric_limits<int>::max() - count ? std::numeric_limits<int>::max()
                                                                     : first + count - 1;
    const Ipp answer = queueAnswer(http.get(), printer, last);
    if (failed(answer))
        return {{}, cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND ? Error::UnknownPrinter : Error::ServerUnavailable};
    const std::vector<std::vector<ipp_attribute_t*>> jobs = jobGroups(answer.get());
    QList<JobRecord> records;
    // The jobs ahead of `first` are in the answer only because the server counts from the head.
    // With first 3, reading starts at index 2, which gets position 3. The limit sent with the
    // request ends the range, and a first beyond the queue's end gives an empty list.
    for (std::size_t i = std::size_t(first) - 1; i < jobs.size(); ++i) {
        records.append(recordOf(jobs[i]));
        records.back().position = int(i) + 1;
    }
    return {records, Error::None};
}

Error controlJob(const QString& printer, int jobId, JobCommand command)
{
    const Http http = connectToServer();
    if (!http)
        return Error::ServerUnavailable;
    // The server acts on a job by its number alone; a job of another queue is a stranger here.
    const Result<JobRecord> found = lookUp(http.get(), printer, jobId);
    // The look-up's own error is passed on, so the caller can tell an unknown job from a server
    // out of reach, and no command is sent.
    if (!found.ok())
        return found.error;
    const auto* entry = std::find_if(std::begin(kCommandOperations), std::end(kCommandOperations),
                                     [command](const CommandOperation& c) { return c.command == command; });
    const Ipp answer = send(http.get(), jobRequest(entry->operation, printer, jobId));
    if (!answer)
        return Error::ServerUnavailable;
    // The job may have changed since the look-up, so the server can still turn the command down;
    // any error status in its answer becomes JobRefused.
    return cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE ? Error::JobRefused : Error::None;
}

}  // namespace spooler
