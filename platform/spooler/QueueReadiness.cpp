/*
 * Asks the print server for the present state of the default destination. The queue is opened
 * first, which yields both a connection and the destination's name; that name then addresses a
 * request for four attributes over the same connection. The answer is folded into one
 * QueueReadiness.
 */
#include "platform/spooler/QueueReadiness.h"

#include "platform/spooler/CupsHandles.h"
#include "platform/spooler/IppRequest.h"

#include <array>

namespace spooler {
namespace {

constexpr std::array<const char*, 4> kAttributes = {"printer-state", "printer-is-accepting-jobs", "media-supported",
                                                    "media-default"};

// The state as the server has it now: a kept answer of the queue may be older than its last stop.
Error askState(http_t* http, QueueReadiness& readiness)
{
    Ipp request = printerRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, readiness.name);
    ippAddStrings(request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(kAttributes.size()),
                  nullptr, kAttributes.data());
    const Ipp answer = send(http, std::move(request));
    // Success statuses run up to this one, so a reply with ignored attributes still counts; no
    // reply at all takes the error path too.
    if (!answer || ippGetStatusCode(answer.get()) > IPP_STATUS_OK_EVENTS_COMPLETE)
        return serverError(Error::ServerUnavailable);
    // An attribute missing from the answer leaves its default: not stopped, accepting jobs.
    if (ipp_attribute_t* state = ippFindAttribute(answer.get(), "printer-state", IPP_TAG_ENUM))
        readiness.stopped = ippGetInteger(state, 0) == IPP_PSTATE_STOPPED;
    if (ipp_attribute_t* accepting = ippFindAttribute(answer.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
        readiness.acceptingJobs = ippGetBoolean(accepting, 0) != 0;
    // IPP_TAG_ZERO matches any value type, since media may come as keywords or names.
    if (ipp_attribute_t* media = ippFindAttribute(answer.get(), "media-supported", IPP_TAG_ZERO)) {
        for (int i = 0; i < ippGetCount(media); ++i) {
            if (const char* name = ippGetString(media, i, nullptr))
                readiness.media.append(QByteArray(name));
        }
    }
    if (ipp_attribute_t* media = ippFindAttribute(answer.get(), "media-default", IPP_TAG_ZERO))
        readiness.defaultMedia = QByteArray(ippGetString(media, 0, nullptr));
    return Error::None;
}

}  // namespace

Result<QueueReadiness> defaultQueueReadiness()
{
    const QueueOnServer queue = openDefaultQueue();
    if (!queue.dest)
        return {{}, queue.error};
    QueueReadiness readiness;
    readiness.name = QString::fromUtf8(queue.dest->name);
    const Error error = askState(queue.http.get(), readiness);
    // On failure the value still carries the queue's name.
    return {readiness, error};
}

}  // namespace spooler
