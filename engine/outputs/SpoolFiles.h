#pragma once

#include "platform/files/FileLock.h"

#include <QByteArray>
#include <QString>

#include <memory>

class QFile;

// The files of spooled output (metafile pages, recorded calls): the temporaries named after the
// output path, the copying between them, the final file put in place whole, and the lock that
// keeps a second instance off the same path.
namespace mlspoolfiles {

// The output path (CP932) with a suffix, as a path of this system.
QString withSuffix(const QByteArray& outputPath, const char* suffix);
// True when an output may be written under the path (CP932): nothing is there yet or a file; a
// folder, device, FIFO or socket is never replaced.
bool outputWritable(QByteArrayView outputPath);
// The file a call names as it is used: the last component of the name in the folder when it is
// there, else the name itself; empty when neither exists.
QString foundFile(QByteArrayView folder, QByteArrayView name);
// An exclusive lock on the output path for as long as the lock lives; null when another
// instance of any process holds it or the lock file cannot be made. The lock file goes with the lock.
std::unique_ptr<files::FileLock> lockOutput(const QString& path);
// Appends the whole of a file to an open file in pieces of 1 MiB: 0, ML_ERR_FILE_READ when the
// file cannot be read, ML_ERR_FILE_WRITE when a write fails.
int append(const QString& from, QFile& to);
// Truncates the file to `size` and creates it when missing; false on failure.
bool truncate(QFile& file, qint64 size);
// Opens one of the instance's temporaries to read and write, emptied; false when the name is
// anything but a file (it is left as it is) or cannot be opened.
bool openTemporary(QFile& file, const QString& path);
// Closes a file written in full and renames it over the output path, which keeps its
// permissions: 0, ML_ERR_FILE_WRITE when the last writes fail, ML_ERR_FILE_CREATE when it cannot
// be put in place, among others when the output path names anything but a file (a folder, a
// device, a FIFO, a socket). On failure the written file is removed and the output path left as
// it was.
int putInPlace(QFile& written, const QString& path);

}  // namespace mlspoolfiles
