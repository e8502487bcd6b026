/*
 * Turns the cause of a failed print into a message: the table gives the id, the message table the
 * text, and the cause decides which values fill its placeholders.
 */
#include "bridge/PrintCause.h"

#include "bridge/MessageTable.h"
#include "platform/spooler/CupsHandles.h"

namespace {

struct CauseMessage {
    PrintCause cause;
    int id;
};
// None has no row, so the search runs through and ends in the empty string.
constexpr CauseMessage kMessages[] = {
    {PrintCause::NoPrinter, 501},    {PrintCause::ServerUnavailable, 502}, {PrintCause::ServerNotAnswering, 503},
    {PrintCause::QueueStopped, 504}, {PrintCause::QueueRefusing, 505},     {PrintCause::PaperNotTaken, 506},
};

}  // namespace

QString causeText(PrintCause cause, const QString& queue, const QString& paper)
{
    for (const CauseMessage& message : kMessages) {
        if (message.cause != cause)
            continue;
        const QString text = messagetable::text(message.id);
        // Returned before arg, which would warn about a missing placeholder.
        if (text.isEmpty())
            return text;
        if (cause == PrintCause::ServerNotAnswering)
            return text.arg(spooler::kAnswerBoundSeconds);
        // One call fills both, so a "%2" in the queue's name stays as it is.
        if (cause == PrintCause::PaperNotTaken)
            return text.arg(queue, paper);
        return cause == PrintCause::QueueStopped || cause == PrintCause::QueueRefusing ? text.arg(queue) : text;
    }
    return {};
}
