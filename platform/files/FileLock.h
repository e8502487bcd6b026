#pragma once

#include <QString>

// Replacing and locking files that users keep and share.
namespace files {

// An exclusive lock on a file, created when missing, that ends with its holder: the system's
// advisory lock (flock) on the open file, so a process that dies leaves no stale lock and
// taking it writes nothing. The file stays in place unless the lock is made to remove it: then
// the holder removes it while it still holds it, and a taker that locked a file removed under it
// takes the lock again on the file now at the path.
class FileLock {
public:
    enum class Result { Locked, Busy, Unavailable };
    enum class File { Kept, RemovedOnUnlock };

    explicit FileLock(QString path, File file = File::Kept);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Locked, Busy while another holder has it, Unavailable when the file cannot be opened.
    Result tryLock();
    void unlock();

private:
    QString m_path;
    File m_file;
    int m_fd = -1;
};

}  // namespace files
