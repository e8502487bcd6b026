#include "platform/spooler/JobStatusBits.h"

#include <algorithm>

namespace spooler {
namespace {

using namespace jobstatus;

enum class Source { State, Reason, PrinterReason };

// A keyword of the server and what it makes of the bits: `set` is added, then `clear` taken away.
struct StatusRule {
    Source source;
    const char* keyword;
    std::uint32_t set;
    std::uint32_t clear;
};

// The one table from the server's job states and reasons to the system's bits; the rows apply
// in this order, so a reason may take back what the state gave. docs/printer-settings.md, "Jobs",
// shows it to users.
constexpr StatusRule kRules[] = {
    {Source::State, "pending", 0, 0},
    {Source::State, "pending-held", kPaused, 0},
    {Source::State, "processing", kPrinting, 0},
    {Source::State, "processing-stopped", kPrinting | kPaused, 0},
    {Source::State, "canceled", kDeleted, 0},
    {Source::State, "aborted", kError | kDeleted, 0},
    {Source::State, "completed", kPrinted | kComplete, 0},
    // A job whose document is still arriving is held by the server until it is whole: the user
    // sees it spooling, not paused.
    {Source::Reason, "job-incoming", kSpooling, kPaused},
    {Source::Reason, "job-data-insufficient", kSpooling, kPaused},
    {Source::Reason, "cups-held-for-authentication", kUserIntervention, 0},
    {Source::Reason, "job-canceled-at-device", kDeleted, 0},
    {Source::Reason, "aborted-by-system", kError, 0},
    {Source::Reason, "job-completed-with-errors", kError, 0},
    {Source::Reason, "document-format-error", kError, 0},
    {Source::Reason, "document-unprintable-error", kError, 0},
    {Source::Reason, "printer-stopped", kBlocked, 0},
    // The queue's reasons compare without their "-error", "-warning" or "-report" ending.
    {Source::PrinterReason, "offline", kOffline, 0},
    {Source::PrinterReason, "media-empty", kPaperOut, 0},
    {Source::PrinterReason, "media-needed", kPaperOut, 0},
    {Source::PrinterReason, "media-jam", kUserIntervention, 0},
    {Source::PrinterReason, "door-open", kUserIntervention, 0},
    {Source::PrinterReason, "cover-open", kUserIntervention, 0},
};

QString withoutSeverity(QString reason)
{
    for (const char* suffix : {"-error", "-warning", "-report"}) {
        if (reason.endsWith(QLatin1String(suffix))) {
            reason.chop(qsizetype(qstrlen(suffix)));
            break;
        }
    }
    return reason;
}

bool applies(const StatusRule& rule, const QString& state, const QStringList& reasons,
             const QStringList& printerReasons)
{
    const QString keyword = QString::fromLatin1(rule.keyword);
    switch (rule.source) {
    case Source::State:
        return state == keyword;
    case Source::Reason:
        return reasons.contains(keyword);
    case Source::PrinterReason:
        return std::any_of(printerReasons.begin(), printerReasons.end(),
                           [&](const QString& reason) { return withoutSeverity(reason) == keyword; });
    }
    return false;
}

}  // namespace

std::uint32_t jobStatusBits(const QString& state, const QStringList& reasons, const QStringList& printerReasons)
{
    std::uint32_t bits = 0;
    for (const StatusRule& rule : kRules) {
        if (applies(rule, state, reasons, printerReasons))
            bits = (bits | rule.set) & ~rule.clear;
    }
    return bits;
}

}  // namespace spooler
