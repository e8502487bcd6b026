#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// The day report read back line by line, as the publishing writers recognise its lines.
enum class ReportLineKind { Date, Race, Runner, Picks, Continuation, Other };

struct ReportLine {
    ReportLineKind kind;
    QByteArray bytes;  // the line without its line end
};

QList<ReportLine> readReportLines(const QByteArray& report);

// Bytes of a line decoded from CP932, for comparing and looking up; positions outside the
// line read as nothing.
QString reportField(QByteArrayView line, qsizetype from, qsizetype length = -1);
// The same bytes as they stand, for the outputs to carry over; a lead byte at the end of the
// range, whose trail byte the range cuts off, is left out, so no half character reaches an output.
QByteArray reportBytes(QByteArrayView line, qsizetype from, qsizetype length = -1);

// The date of the date line: "2004年06月12日" with zeros for the blanks of month and day.
// Its parts are the report's bytes; the date digits are decoded to name the outputs.
struct ReportDate {
    QByteArray heading;  // the 14 bytes
    QString yyyymmdd;
    QByteArray year;
    QByteArray month;
    QByteArray day;
    QByteArray youbi;
};
ReportDate readReportDate(QByteArrayView line);

// The picks of a picks or continuation line: everything after "【買い目】" (10 bytes).
QByteArray reportPicks(QByteArrayView line);
