#pragma once

#include <cups/cups.h>

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

namespace spooler {

struct IppDelete {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppDelete>;

// A request on one queue of the server, as the requesting user, naming the queue by its URI.
Ipp printerRequest(ipp_op_t operation, const QString& printer);
// The same on one job of that queue.
Ipp jobRequest(ipp_op_t operation, const QString& printer, int jobId);
// Sends a request and gives the answer; null when the server could not be asked at all.
// The server's status stays readable through cupsLastError().
Ipp send(http_t* http, Ipp request);

// The attributes of each job an answer holds, in the answer's order; valid while the answer lives.
std::vector<std::vector<ipp_attribute_t*>> jobGroups(ipp_t* answer);

// The queue name at the end of a printer URI ("ipp://host/printers/NAME").
QString printerOfUri(const char* uri);
// The text of an attribute, its values joined by ","; empty for an attribute without text.
QString textOf(ipp_attribute_t* attr);
// The first value of an integer or enum attribute, else `fallback`.
int numberOf(ipp_attribute_t* attr, int fallback = 0);

}  // namespace spooler
