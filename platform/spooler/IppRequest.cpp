/*
 * Builds IPP requests for libcups, sends them, and picks text, numbers and job groups out of the
 * answers. A request starts in printerRequest, may gain a job number in jobRequest or more
 * attributes from the caller, and is used up by send. The attribute pointers handed out belong to
 * the answer, which must outlive them.
 */
#include "platform/spooler/IppRequest.h"

#include <QStringList>
#include <QUrl>

namespace spooler {
namespace {

QByteArray printerUri(const QString& printer)
{
    char uri[HTTP_MAX_URI];
    // The name is percent-encoded, so a space in it becomes %20; printerOfUri undoes this.
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     printer.toUtf8().constData());
    return QByteArray(uri);
}

}  // namespace

Ipp printerRequest(ipp_op_t operation, const QString& printer)
{
    Ipp request(ippNewRequest(operation));
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 printerUri(printer).constData());
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    return request;
}

Ipp jobRequest(ipp_op_t operation, const QString& printer, int jobId)
{
    Ipp request = printerRequest(operation, printer);
    ippAddInteger(request.get(), IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId);
    return request;
}

Ipp send(http_t* http, Ipp request)
{
    // cupsDoRequest frees the request whatever happens.
    return Ipp(cupsDoRequest(http, request.release(), "/"));
}

QString printerOfUri(const char* uri)
{
    if (!uri)
        return {};
    const QString path = QUrl(QString::fromUtf8(uri)).path();
    const QString prefix = QStringLiteral("/printers/");
    return path.startsWith(prefix) ? path.mid(prefix.size()) : QString();
}

std::vector<std::vector<ipp_attribute_t*>> jobGroups(ipp_t* answer)
{
    std::vector<std::vector<ipp_attribute_t*>> groups;
    bool inJob = false;
    for (ipp_attribute_t* attr = ippFirstAttribute(answer); attr; attr = ippNextAttribute(answer)) {
        // A separator (an attribute without name) or a group of another kind ends a job.
        if (ippGetGroupTag(attr) != IPP_TAG_JOB || !ippGetName(attr)) {
            inJob = false;
            continue;
        }
        // A group is opened only at a job's first named attribute, so several separators in a row
        // add no empty job.
        if (!inJob)
            groups.emplace_back();
        inJob = true;
        groups.back().push_back(attr);
    }
    return groups;
}

QString textOf(ipp_attribute_t* attr)
{
    QStringList values;
    for (int i = 0; i < ippGetCount(attr); ++i) {
        if (const char* value = ippGetString(attr, i, nullptr))
            values.append(QString::fromUtf8(value));
    }
    return values.join(QLatin1Char(','));
}

int numberOf(ipp_attribute_t* attr, int fallback)
{
    // The tag is checked first, so an attribute the server sends without a value gives the
    // fallback.
    const ipp_tag_t tag = ippGetValueTag(attr);
    return tag == IPP_TAG_INTEGER || tag == IPP_TAG_ENUM ? ippGetInteger(attr, 0) : fallback;
}

}  // namespace spooler
