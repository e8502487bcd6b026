#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <initializer_list>
#include <optional>

// Text for the outputs: CP932 bytes with every "\n" written as CR LF (no trail byte is a "\n").
QByteArray toCrLf(QByteArray bytes);

// The pattern in CP932 with the bytes of the n-th argument in place of each "%n" (n from 1 to 9):
// the program's own texts are encoded, texts taken from an input file keep their bytes.
// No trail byte is a "%" or a digit, so only the pattern's own "%n" are replaced.
QByteArray fillBytes(const QString& pattern, std::initializer_list<QByteArrayView> arguments);

// Writes the file whole or not at all, for the outputs in Temp: a temporary file of the same
// folder, renamed over the path (a link there is replaced, not followed) once all is written;
// on a failure the old file stays and the temporary is removed. An existing file keeps its
// mode; one that may not be written, or anything but a file (a folder, a device, a FIFO), is not
// replaced. Not synced to disk.
bool writeTextFile(const QString& path, const QByteArray& bytes);

// A day report chosen to make pages from, whole: nullopt when the path names no ordinary file
// (a device or a FIFO is never read) or one larger than any report, 16 MiB.
std::optional<QByteArray> readReportFile(const QString& path);

// What an output became: the path written, or what the user is told instead.
struct OutputResult {
    QString path;
    QString failure;
    bool ok() const { return failure.isEmpty(); }
};

// The file name of a dated output, prefix + date + suffix, when the date is eight ASCII digits
// of a real date; empty otherwise. Outside bytes name no file before they pass this.
QString datedFileName(const QString& prefix, const QString& yyyymmdd, const QString& suffix);

// Writes the file into the folder; an empty name is a date that datedFileName refused.
OutputResult writeOutputFile(const QString& folder, const QString& name, const QString& date, const QByteArray& bytes);

// "以下のファイルに出力しました。\n[ path ]", the message every output shows when done.
QString outputDoneMessage(const QString& path);

// What the user is told when an output could not be written.
QString outputFailedMessage(const QString& path);

// What the user is told when the date an output is named after is not a date.
QString outputDateRefusedMessage(const QString& date);
