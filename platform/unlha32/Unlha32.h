#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class QWidget;

// The LHA archiver the program hands its archives to, by a command line (ArchiverCommand.h).
namespace unlha32 {

// The most an archive may expand to, all its files together. A day's data files are a few
// MB; an archive that would take more fills the disk and then the memory of the data readers.
inline constexpr quint64 kMaxExpandedBytes = 256 * 1024 * 1024;

// A member whose name, once its folders are dropped, is that of an earlier member: the later
// one replaces the earlier, as its file is written over the earlier's.
struct RepeatedName {
    qsizetype file = 0;  // the later member's place in Extraction::files
    QString replaces;  // the earlier member's stored name, folders included
    QString storedName;  // the later member's
};

struct Extraction {
    int code = 0;  // ArchiverCodes.h
    QStringList files;  // the names written, in archive order, a repeated name as often as it came
    QString detail;  // the path or member a failure concerns
    QList<RepeatedName> repeats;
};

// "b\JRACDEN1.DAT replaces a\JRACDEN1.DAT": the two members' stored names.
QString repeatText(const RepeatedName& repeat);
// A file of the list as the listings show it: its name, and for a repeated name which member
// it replaced ("JRACDEN1.DAT (b\JRACDEN1.DAT replaces a\JRACDEN1.DAT)").
QString listedFile(const Extraction& extraction, qsizetype file);

// Runs the command line. Every member is written under the last component of its name into
// the target folder, through a temporary file renamed into place once its CRC checked out;
// folders and links are never created. The first failure ends the run. A member that would
// take the files past expandedLimit bytes in all is refused before a byte of it is written;
// the limit is kMaxExpandedBytes but where a test needs a smaller one.
Extraction extract(const QString& commandLine, quint64 expandedLimit = kMaxExpandedBytes);

// A member's file decoded into memory.
struct MemberFile {
    QString fileName;  // the last component of its name, as extract() writes it
    QByteArray data;
};

struct MemoryExtraction {
    Extraction result;
    QList<MemberFile> members;  // in archive order; none unless the whole archive checked out
};

// Decodes every member of the archive into memory with the checks, limit and codes of
// extract(), for a caller that reads the files and needs none of them on disk.
MemoryExtraction extractToMemory(const QString& archivePath, quint64 expandedLimit = kMaxExpandedBytes);

// Writes decoded files into the folder as extract() writes its members: each under its name,
// through a temporary file renamed into place once it is whole. The first failure ends the run.
Extraction writeFiles(const QList<MemberFile>& members, const QString& folder);

// The archiver's entry point: runs the command line and writes a short CP932 report, zero
// terminated, into output, never more than outputSize bytes in all. The archiver shows no
// window, so the window is not used. Returns the code.
int run(QWidget* window, const QString& commandLine, char* output, quint32 outputSize);

}  // namespace unlha32
