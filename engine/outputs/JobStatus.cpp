#include "engine/outputs/JobStatus.h"

#include "engine/include/mlreport.h"
#include "engine/outputs/JobText.h"
#include "engine/outputs/OpenError.h"
#include "platform/sjis/Sjis.h"
#include "platform/spooler/JobRecords.h"
#include "platform/spooler/Printers.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>

namespace mljobs {
namespace {

constexpr std::size_t kMaxPrinterName = 128;
// The queue is read in batches of this many jobs, as the system's enumeration is asked.
constexpr int kBatch = 10;

// The queue a CP932 printer name of 1 to 128 bytes names; nothing for any other text.
std::optional<QString> printerOf(const char* name)
{
    if (!name)
        return std::nullopt;
    const std::size_t length = strnlen(name, kMaxPrinterName + 1);
    if (length < 1 || length > kMaxPrinterName)
        return std::nullopt;
    return sjis::toUnicode(QByteArrayView(name, qsizetype(length)));
}

bool bufferValid(std::int32_t size, const char* buffer)
{
    return size >= 0 && (size == 0 || buffer);
}

// The system's error number behind a refused request: the server's status when it answered.
int systemError()
{
    const int status = spooler::lastServerStatus();
    return status > 0 ? status : EINVAL;
}

// Goes through the queue's jobs in batches until `visit` returns true or a batch comes back short.
// False when a batch cannot be read.
template <typename Visit> bool walkQueue(const QString& printer, Visit visit)
{
    for (int first = 1;; first += kBatch) {
        const spooler::Result<QList<spooler::JobRecord>> batch = spooler::jobRecords(printer, first, kBatch);
        if (!batch.ok())
            return false;
        for (const spooler::JobRecord& job : batch.value) {
            if (visit(job))
                return true;
        }
        if (batch.value.size() < kBatch)
            return true;
    }
}

// The job's record straight from the spooler, else from the queue's list.
std::optional<spooler::JobRecord> findJob(const QString& printer, std::int32_t jobId)
{
    if (!spooler::findPrinter(printer).ok())
        return std::nullopt;
    const spooler::Result<spooler::JobRecord> direct = spooler::jobRecord(printer, jobId);
    if (direct.ok())
        return direct.value;
    std::optional<spooler::JobRecord> listed;
    walkQueue(printer, [&](const spooler::JobRecord& job) {
        if (job.id == jobId)
            listed = job;
        return listed.has_value();
    });
    return listed;
}

struct CommandEntry {
    std::int32_t command;
    spooler::JobCommand job;
};

constexpr CommandEntry kCommands[] = {
    {ML_JOB_PAUSE, spooler::JobCommand::Pause},
    {ML_JOB_RESUME, spooler::JobCommand::Resume},
    {ML_JOB_CANCEL, spooler::JobCommand::Cancel},
    {ML_JOB_RESTART, spooler::JobCommand::Restart},
};

std::int32_t clampedSize(qsizetype size)
{
    return static_cast<std::int32_t>(std::min<qsizetype>(size, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::int32_t status(const char* printerName, std::int32_t jobId)
{
    const std::optional<QString> printer = printerOf(printerName);
    if (!printer)
        return ML_ERR_PRINTER_NAME;
    const std::optional<spooler::JobRecord> job = findJob(*printer, jobId);
    // The bits fit in 16; as a result they never look like an error.
    return job ? static_cast<std::int32_t>(job->status & 0x7FFFFFFF) : ML_ERR_JOB_READ;
}

std::int32_t info(const char* printerName, std::int32_t jobId, std::int32_t size, char* buffer)
{
    const std::optional<QString> printer = printerOf(printerName);
    if (!printer)
        return ML_ERR_PRINTER_NAME;
    if (!bufferValid(size, buffer))
        return ML_ERR_PARAMETER;
    const std::optional<spooler::JobRecord> job = findJob(*printer, jobId);
    if (!job)
        return ML_ERR_JOB_READ;
    const QByteArray text = mljobtext::description(*job);
    if (text.size() + 1 > size)
        return clampedSize(text.size() + 1);
    std::memcpy(buffer, text.constData(), std::size_t(text.size()) + 1);
    return 0;
}

std::int32_t allInfo(const char* printerName, std::int32_t size, char* buffer)
{
    const std::optional<QString> printer = printerOf(printerName);
    if (!printer)
        return ML_ERR_PRINTER_NAME;
    if (!bufferValid(size, buffer))
        return ML_ERR_PARAMETER;
    if (!spooler::findPrinter(*printer).ok())
        return ML_ERR_PRINTER_OPEN;
    if (size > 0)
        buffer[0] = '\0';
    qsizetype total = 0;
    qsizetype written = 0;
    bool overflow = false;
    const bool read = walkQueue(*printer, [&](const spooler::JobRecord& job) {
        const QByteArray line = mljobtext::listLine(job);
        total += line.size();
        // Once a line does not fit nothing more is written, so the text never has a gap.
        if (!overflow && written + line.size() + 1 <= size) {
            std::memcpy(buffer + written, line.constData(), std::size_t(line.size()) + 1);
            written += line.size();
        } else {
            overflow = true;
        }
        return false;
    });
    if (!read) {
        setOpenError(systemError());
        return ML_ERR_PRINTER_OPEN;
    }
    return overflow ? clampedSize(total + 1) : 0;
}

std::int32_t setStatus(const char* printerName, std::int32_t jobId, std::int32_t command)
{
    const std::optional<QString> printer = printerOf(printerName);
    if (!printer)
        return ML_ERR_PRINTER_NAME;
    const auto* entry = std::find_if(std::begin(kCommands), std::end(kCommands),
                                     [command](const CommandEntry& e) { return e.command == command; });
    if (entry == std::end(kCommands))
        return ML_ERR_PARAMETER;
    if (!spooler::findPrinter(*printer).ok())
        return ML_ERR_PRINTER_OPEN;
    if (spooler::controlJob(*printer, jobId, entry->job) != spooler::Error::None) {
        setOpenError(systemError());
        return ML_ERR_JOB_CHANGE;
    }
    return 0;
}

}  // namespace mljobs
