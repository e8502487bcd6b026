/*
 * Splits a day report into lines, classifies each by its first bytes, and cuts fields out of them
 * by byte position. slice() does the bounds work for the field readers, which differ in whether
 * they decode the bytes or keep them.
 */
#include "app/output/ReportLines.h"

#include "platform/sjis/Sjis.h"

#include <array>

namespace {

// Course names a race line may begin with: one first character, or 中山 / 中京 whole.
const std::array<QByteArray, 10>& raceLineStarts()
{
    static const std::array<QByteArray, 10> starts{
        sjis::fromUnicode(QStringLiteral("函")),   sjis::fromUnicode(QStringLiteral("札")),
        sjis::fromUnicode(QStringLiteral("福")),   sjis::fromUnicode(QStringLiteral("新")),
        sjis::fromUnicode(QStringLiteral("東")),   sjis::fromUnicode(QStringLiteral("阪")),
        sjis::fromUnicode(QStringLiteral("京")),   sjis::fromUnicode(QStringLiteral("小")),
        sjis::fromUnicode(QStringLiteral("中山")), sjis::fromUnicode(QStringLiteral("中京")),
    };
    return starts;
}

// The beginnings exclude one another, so the order of the tests does not affect the result. An
// empty line is Other.
ReportLineKind kindOf(const QByteArray& line)
{
    if (line.startsWith('2'))
        return ReportLineKind::Date;
    for (const QByteArray& start : raceLineStarts()) {
        if (line.startsWith(start))
            return ReportLineKind::Race;
    }
    if (line.startsWith("| "))
        return ReportLineKind::Runner;
    if (line.startsWith(sjis::fromUnicode(QStringLiteral("【"))))
        return ReportLineKind::Picks;
    if (line.startsWith("  "))
        return ReportLineKind::Continuation;
    return ReportLineKind::Other;
}

QByteArrayView slice(QByteArrayView line, qsizetype from, qsizetype length)
{
    // A negative length means up to the end of the line, and a range that runs past the end is
    // shortened. The start itself must not be negative.
    if (from >= line.size())
        return {};
    return line.sliced(from, length < 0 ? line.size() - from : std::min(length, line.size() - from));
}

}  // namespace

QList<ReportLine> readReportLines(const QByteArray& report)
{
    QList<ReportLine> lines;
    for (QByteArray line : report.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        lines.append({kindOf(line), line});
    }
    // The split leaves an empty piece after the final line end. Only that one is removed, so an
    // empty report gives no lines while blank lines elsewhere stay.
    if (!lines.isEmpty() && lines.last().bytes.isEmpty())
        lines.removeLast();  // after the last line end
    return lines;
}

QString reportField(QByteArrayView line, qsizetype from, qsizetype length)
{
    return sjis::toUnicode(slice(line, from, length));
}

QByteArray reportBytes(QByteArrayView line, qsizetype from, qsizetype length)
{
    const QByteArrayView bytes = slice(line, from, length);
    // Characters are counted from the start of the range, so it has to begin on a character
    // boundary; otherwise a trail byte could be taken for a lead byte.
    qsizetype end = 0;
    while (end < bytes.size()) {
        const bool lead = sjis::isLeadByte(static_cast<unsigned char>(bytes[end]));
        if (lead && end + 1 == bytes.size())
            break;
        end += lead ? 2 : 1;
    }
    return bytes.first(end).toByteArray();
}

ReportDate readReportDate(QByteArrayView line)
{
    ReportDate date;
    date.heading = slice(line, 0, 14).toByteArray();
    // Bytes 6 and 10 are the tens of month and day: "2004年 6月 5日" becomes "2004年06月05日" and yields
    // 20040605. Nothing here checks for digits; datedFileName() does that.
    for (qsizetype blank : {6, 10}) {
        if (blank < date.heading.size() && date.heading[blank] == ' ')
            date.heading[blank] = '0';
    }
    date.year = reportBytes(date.heading, 0, 4);
    date.month = reportBytes(date.heading, 6, 2);
    date.day = reportBytes(date.heading, 10, 2);
    date.yyyymmdd = reportField(date.heading, 0, 4) + reportField(date.heading, 6, 2)
        + reportField(date.heading, 10, 2);
    date.youbi = reportBytes(line, 15, 2);
    return date;
}

QByteArray reportPicks(QByteArrayView line)
{
    // A lead byte cut off at the end of the line is still included, so callers pass the result
    // through reportBytes() before output.
    return slice(line, 10, -1).toByteArray();
}
