/*
 * Rewrites a shared file under a lock, with the read, the merge and the replacement all done while
 * it is held, so savers that come through here don't lose each other's changes.
 */
#include "platform/files/LockedUpdate.h"

#include "platform/files/ReplaceFile.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>

namespace files {

std::optional<QByteArray> readBounded(const QString& path, qint64 maxBytes)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // One byte past the limit is enough to tell: with maxBytes 10, getting 11 bytes means too
    // large.
    QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > maxBytes)
        return std::nullopt;
    return bytes;
}

bool updateLocked(const QString& path, qint64 maxBytes, int lockWaitMs, const Merge& merge)
{
    QLockFile lock(lockPathFor(path));
    if (!lock.tryLock(lockWaitMs))
        return false;
    std::optional<QByteArray> current;
    if (QFileInfo::exists(path)) {
        current = readBounded(path, maxBytes);
        if (!current)
            return false;
    }
    const std::optional<QByteArray> merged = merge(current);
    return merged && replaceFile(path, *merged);
}

}  // namespace files
