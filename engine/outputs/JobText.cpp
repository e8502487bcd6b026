/*
 * Formats spooler job records as comma-separated text. listLine wraps description with the job's
 * number and a line end, so both forms share the same fields in the same order. The texts are
 * converted to CP932 without quoting, so a comma inside a document name looks like a separator.
 */
#include "engine/outputs/JobText.h"

#include "platform/sjis/Sjis.h"

#include <QByteArrayList>

namespace mljobtext {
namespace {

QByteArray number(long long value)
{
    return QByteArray::number(value);
}

// "%hd:%hd:%hd %hd/%hd/%hd" of the local submission time: no leading zeros.
QByteArray submissionTime(const QDateTime& submitted)
{
    // Date and time are both taken from the one converted value, so they agree around midnight.
    const QDateTime local = submitted.toLocalTime();
    const QDate date = local.date();
    const QTime time = local.time();
    return number(time.hour()) + ':' + number(time.minute()) + ':' + number(time.second()) + ' ' + number(date.year())
        + '/' + number(date.month()) + '/' + number(date.day());
}

}  // namespace

QByteArray description(const spooler::JobRecord& job)
{
    const QByteArrayList texts{sjis::fromUnicode(job.printer),  sjis::fromUnicode(job.machine),
                               sjis::fromUnicode(job.user),     sjis::fromUnicode(job.document),
                               sjis::fromUnicode(job.dataType), sjis::fromUnicode(job.statusText)};
    // join leaves no comma after the last text; the added one separates it from the numbers. An
    // empty text still keeps its place.
    QByteArray text = texts.join(',') + ',';
    for (const long long value : {static_cast<long long>(job.status), static_cast<long long>(job.priority),
                                  static_cast<long long>(job.position), static_cast<long long>(job.totalPages),
                                  static_cast<long long>(job.pagesPrinted)})
        text += number(value) + ',';
    return text + submissionTime(job.submitted);
}

QByteArray listLine(const spooler::JobRecord& job)
{
    return number(job.id) + ',' + description(job) + "\r\n";
}

}  // namespace mljobtext
