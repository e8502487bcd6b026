#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

class QFile;

// Files named by users and callers are read and written only when they are ordinary files: a
// device, FIFO, socket or folder under such a name is never opened for its bytes nor replaced.
// Links are followed: a link to an ordinary file counts as that file.
namespace files {

enum class PathKind { Missing, File, Folder, Device, Fifo, Socket };

PathKind pathKind(const QString& path);
// What a path names in words for a message ("a folder", "a FIFO", ...); empty for a file or none.
QString pathKindText(PathKind kind);
// True when a file may be written under the name: nothing is there yet or an ordinary file.
bool writableOver(const QString& path);
// Why no file may be written under the name, for a command's message ("FILE is a FIFO, not an
// ordinary file: nothing was written"); empty when one may.
QString notWritableReason(const QString& path);

// Opens the file under its name only when it is an ordinary file: the name is looked at first,
// so no device is opened, and the open file again, so a name changed in between cannot slip one
// in (only then may a read-only or write-only open wait on a FIFO; ReadWrite never waits).
// Writing creates a missing file; Truncate empties it only once it is known to be a file.
// False, with the file closed, otherwise.
bool openOrdinary(QFile& file, const QString& path, QIODevice::OpenMode mode);

struct BoundedRead {
    enum class Status { Read, Missing, NotOrdinary, TooLarge, Unreadable };
    Status status = Status::Unreadable;
    QByteArray bytes;

    bool ok() const { return status == Status::Read; }
};

// The whole of an ordinary file of at most `cap` bytes, read to one byte past the cap and no
// further whatever its size says.
BoundedRead readOrdinary(const QString& path, qint64 cap);

}  // namespace files
