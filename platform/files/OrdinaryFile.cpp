/*
 * Tells what kind of thing a path names, and opens or reads it only if it is an ordinary file. The
 * name is looked at with stat first, so that a FIFO or device is turned away without an open, and
 * then the descriptor with fstat, which settles what was really opened. readOrdinary works on a
 * bare descriptor and closes it itself, while openOrdinary leaves the caller's QFile open.
 */
#include "platform/files/OrdinaryFile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {
namespace {

constexpr qint64 kReadPiece = qint64(1) << 16;

PathKind kindOfMode(mode_t mode)
{
    if (S_ISREG(mode))
        return PathKind::File;
    if (S_ISDIR(mode))
        return PathKind::Folder;
    if (S_ISFIFO(mode))
        return PathKind::Fifo;
    if (S_ISSOCK(mode))
        return PathKind::Socket;
    return PathKind::Device;
}

// A descriptor of an ordinary file to read, or -1; the open never waits on a FIFO nor makes a
// terminal the process's own, and the open file is looked at, as the name may have changed.
int openForReading(const QByteArray& name)
{
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat opened { };
    const bool ordinary = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode);
    const int flags = ordinary ? ::fcntl(fd, F_GETFL) : -1;
    // flags is -1 for a failed fstat and a wrong kind too, so this one test covers every refusal.
    // O_NONBLOCK was wanted only for the open and is taken off before the reads.
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

PathKind pathKind(const QString& path)
{
    struct stat info { };
    // Any failure of stat counts as Missing, also a link whose target is gone or a folder on the
    // way that may not be searched.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return PathKind::Missing;
    return kindOfMode(info.st_mode);
}

QString pathKindText(PathKind kind)
{
    switch (kind) {
    case PathKind::Folder:
        return QStringLiteral("a folder");
    case PathKind::Device:
        return QStringLiteral("a device");
    case PathKind::Fifo:
        return QStringLiteral("a FIFO");
    case PathKind::Socket:
        return QStringLiteral("a socket");
    case PathKind::Missing:
    case PathKind::File:
        break;
    }
    return QString();
}

bool writableOver(const QString& path)
{
    const PathKind kind = pathKind(path);
    return kind == PathKind::Missing || kind == PathKind::File;
}

QString notWritableReason(const QString& path)
{
    const PathKind kind = pathKind(path);
    if (kind == PathKind::Missing || kind == PathKind::File)
        return QString();
    return QStringLiteral("%1 is %2, not an ordinary file: nothing was written").arg(path, pathKindText(kind));
}

bool openOrdinary(QFile& file, const QString& path, QIODevice::OpenMode mode)
{
    // QFile takes a new name only while closed, so whatever the caller had open in it ends here,
    // even when the answer is false.
    file.close();
    file.setFileName(path);
    const PathKind before = pathKind(path);
    if (path.isEmpty() || (before != PathKind::File && before != PathKind::Missing))
        return false;
    if (!file.open(mode & ~QIODevice::Truncate))
        return false;
    struct stat opened { };
    if (::fstat(file.handle(), &opened) != 0 || !S_ISREG(opened.st_mode)
        || (mode.testFlag(QIODevice::Truncate) && !file.resize(0))) {
        file.close();
        return false;
    }
    return true;
}

BoundedRead readOrdinary(const QString& path, qint64 cap)
{
    BoundedRead result;
    const PathKind kind = pathKind(path);
    if (kind == PathKind::Missing) {
        result.status = BoundedRead::Status::Missing;
        return result;
    }
    // -1 stands for a wrong kind, which is not opened at all, and for a failed open; kind tells
    // them apart below. A file swapped for something else in between comes out as Unreadable.
    const int fd = kind == PathKind::File ? openForReading(QFile::encodeName(path)) : -1;
    if (fd < 0) {
        result.status = kind == PathKind::File ? BoundedRead::Status::Unreadable : BoundedRead::Status::NotOrdinary;
        return result;
    }
    result.status = BoundedRead::Status::Read;
    // The size is only a guess at what to make room for: a file may grow while it is read.
    struct stat info { };
    if (::fstat(fd, &info) == 0)
        result.bytes.reserve(qsizetype(std::min<qint64>(info.st_size, cap) + 1));
    // Reads until the end of the file or cap + 1 bytes. With a cap of 100000, full reads ask for
    // 65536 and then 34465 bytes, and the loop ends at 100001, which the check below turns into
    // TooLarge.
    while (result.bytes.size() <= cap) {
        const qint64 want = std::min(kReadPiece, cap + 1 - result.bytes.size());
        const qsizetype had = result.bytes.size();
        result.bytes.resize(had + want);
        const ssize_t got = ::read(fd, result.bytes.data() + had, std::size_t(want));
        // An interrupted read brought nothing: the room made for it is taken back, or it would
        // count as content.
        if (got < 0 && errno == EINTR) {
            result.bytes.resize(had);
            continue;
        }
        result.bytes.resize(had + std::max<ssize_t>(got, 0));
        if (got <= 0) {
            if (got < 0)
                result.status = BoundedRead::Status::Unreadable;
            break;
        }
    }
    ::close(fd);
    if (result.bytes.size() > cap)
        result.status = BoundedRead::Status::TooLarge;
    // A part of a file is not handed out: bytes is empty for every status but Read.
    if (!result.ok())
        result.bytes.clear();
    return result;
}

}  // namespace files
