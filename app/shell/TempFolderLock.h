#pragma once

#include "platform/files/FileLock.h"

#include <QString>

#include <functional>

// Every command extracts its data files into the install's Temp folder under fixed names and
// deletes them when it is done, so commands must take turns there, across processes too: a
// command holds this lock from extraction to clean-up. It ends with the process that holds
// it, and taking it writes nothing.
class TempFolderLock {
public:
    // Told once that another command holds the folder; false gives up waiting.
    using WaitNotice = std::function<bool(const QString& message)>;

    explicit TempFolderLock(const QString& tempDir);

    // Waits until the folder is free; after a short while calls notice once. True when the
    // folder is ours, or when no lock can be made there at all (a folder that is missing or
    // read-only fails the command's own extraction then). False when notice gave up.
    bool acquire(const WaitNotice& notice);

    // The lock's file in the folder.
    static QString lockFilePath(const QString& tempDir);
    // What a waiting command tells the user: the folder is in use.
    static QString waitingMessage(const QString& tempDir);

private:
    QString m_tempDir;
    files::FileLock m_lock;
};
