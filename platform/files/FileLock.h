#pragma once

#include <QString>

// Replacing and locking files that users keep and share.
namespace files {

// An exclusive lock on a file, created when missing, that ends with its holder: the system's
// advisory lock (flock) on the open file, so a process that dies leaves no stale lock and
// taking it writes nothing. The file stays in place.
class FileLock {
public:
    enum class Result { Locked, Busy, Unavailable };

    explicit FileLock(QString path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Locked, Busy while another holder has it, Unavailable when the file cannot be opened.
    Result tryLock();
    void unlock();

private:
    QString m_path;
    int m_fd = -1;
};

}  // namespace files
