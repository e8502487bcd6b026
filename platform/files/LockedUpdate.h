#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// Rewriting a shared table file whose every saver merges over what is there now.
namespace files {

// The content as it is now (nullopt when the file is missing) to the content to write, or
// nullopt to give up.
using Merge = std::function<std::optional<QByteArray>(const std::optional<QByteArray>& current)>;

// Under an exclusive lock on the file (lockPathFor), waiting at most lockWaitMs for another
// saver: reads the file as it is now, at most maxBytes of it, and replaces it (replaceFile)
// with what merge makes of it. False when the lock was not had, the file could not be read
// or was larger, merge gave up, or the replacement failed; the file stays as it was then.
bool updateLocked(const QString& path, qint64 maxBytes, int lockWaitMs, const Merge& merge);

// The whole of an ordinary file up to maxBytes; nullopt when it is missing, no ordinary file,
// unreadable or larger.
std::optional<QByteArray> readBounded(const QString& path, qint64 maxBytes);

}  // namespace files
