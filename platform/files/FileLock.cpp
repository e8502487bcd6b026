/*
 * Takes a non-blocking flock on a file it creates if needed and keeps the descriptor open as long
 * as the lock is held; m_fd of -1 means not held.
 */
#include "platform/files/FileLock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace files {

FileLock::FileLock(QString path) : m_path(std::move(path))
{ }

FileLock::~FileLock()
{
    unlock();
}

FileLock::Result FileLock::tryLock()
{
    // Opening the file again would make a second flock holder that conflicts with our own.
    if (m_fd >= 0)
        return Result::Locked;
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return Result::Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        m_fd = fd;
        return Result::Locked;
    }
    // Read errno before close, which may overwrite it.
    const bool busy = errno == EWOULDBLOCK;
    ::close(fd);
    return busy ? Result::Busy : Result::Unavailable;
}

void FileLock::unlock()
{
    if (m_fd < 0)
        return;
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
    m_fd = -1;
}

}  // namespace files
