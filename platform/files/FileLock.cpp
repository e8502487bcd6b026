#include "platform/files/FileLock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {
namespace {

// A holder that removes its file does so between another taker's open and its lock at most
// once per holder; a few rounds are plenty.
constexpr int kLockRounds = 8;

// True when the open file is still the one at the path.
bool stillAtPath(int fd, const QByteArray& path)
{
    struct stat opened { };
    struct stat atPath { };
    return ::fstat(fd, &opened) == 0 && ::stat(path.constData(), &atPath) == 0 && opened.st_dev == atPath.st_dev
        && opened.st_ino == atPath.st_ino;
}

}  // namespace

FileLock::FileLock(QString path, File file) : m_path(std::move(path)), m_file(file)
{ }

FileLock::~FileLock()
{
    unlock();
}

FileLock::Result FileLock::tryLock()
{
    if (m_fd >= 0)
        return Result::Locked;
    const QByteArray path = QFile::encodeName(m_path);
    for (int round = 0; round < kLockRounds; ++round) {
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0)
            return Result::Unavailable;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool busy = errno == EWOULDBLOCK;
            ::close(fd);
            return busy ? Result::Busy : Result::Unavailable;
        }
        if (m_file == File::Kept || stillAtPath(fd, path)) {
            m_fd = fd;
            return Result::Locked;
        }
        ::close(fd);
    }
    return Result::Busy;
}

void FileLock::unlock()
{
    if (m_fd < 0)
        return;
    if (m_file == File::RemovedOnUnlock)
        ::unlink(QFile::encodeName(m_path).constData());
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
    m_fd = -1;
}

}  // namespace files
