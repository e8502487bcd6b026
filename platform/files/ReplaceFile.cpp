/*
 * Puts new content under a name in one of two ways. replaceFile follows links, turns away whatever
 * is neither an ordinary file nor a free name, and notes the old owner, group and mode. It then
 * goes through a temporary file if the folder is writable and the ownership can be kept, and
 * otherwise overwrites the existing file. The way is chosen once: a failure on the first does not
 * lead to the second.
 */
#include "platform/files/ReplaceFile.h"

#include "platform/files/OrdinaryFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace files {
namespace {

struct Ownership {
    uid_t owner;
    gid_t group;
    mode_t mode;
};

std::optional<Ownership> ownershipOf(const QString& path)
{
    struct stat info { };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    // The mask drops the file type and keeps the permissions with the setuid, setgid and sticky
    // bits: 0100644 becomes 0644.
    return Ownership{info.st_uid, info.st_gid, info.st_mode & 07777};
}

bool folderWritable(const QString& path)
{
    // Making and renaming files takes write permission on the folder, not on the file, so the
    // folder is what is asked about.
    return ::access(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), W_OK) == 0;
}

bool inGroup(gid_t group)
{
    if (group == ::getegid())
        return true;
    // The first call, with size 0, only counts the groups. A failure of either call gives -1,
    // which is taken as 0, so the search runs over nothing and the answer is no.
    const int count = ::getgroups(0, nullptr);
    std::vector<gid_t> groups(static_cast<size_t>(std::max(count, 0)));
    const int listed = ::getgroups(count, groups.data());
    return std::find(groups.begin(), groups.begin() + std::max(listed, 0), group)
        != groups.begin() + std::max(listed, 0);
}

// A renamed file is ours: only root may hand it back to another owner, and a user may give it
// only a group they belong to.
bool canKeepOwnership(const Ownership& old)
{
    if (::geteuid() == 0)
        return true;
    return old.owner == ::geteuid() && inGroup(old.group);
}

bool restoreOwnership(const QString& path, const Ownership& old)
{
    const QByteArray name = QFile::encodeName(path);
    if (::chmod(name.constData(), old.mode) != 0)
        return false;
    struct stat now { };
    if (::stat(name.constData(), &now) != 0)
        return false;
    if (now.st_uid == old.owner && now.st_gid == old.group)
        return true;
    // A group the user belongs to can be kept without root.
    return ::chown(name.constData(), old.owner, old.group) == 0;
}

bool replaceThroughTemporary(const QString& path, const QByteArray& bytes, const std::optional<Ownership>& old)
{
    // QSaveFile alone would commit a file whose buffered write failed at close: flush first.
    QSaveFile file(path);
    // The steps stop at the first failure, and a QSaveFile destroyed without a commit drops its
    // temporary file, so a failed write does not touch the old file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() || !file.commit())
        return false;
    return !old || restoreOwnership(path, *old);
}

bool writeWhole(QFile& file, const QByteArray& bytes)
{
    // The resize cuts off what is left of longer old content: 60 bytes written over 100 would
    // otherwise keep the last 40. flush hands Qt's buffer to the system, and only then can fsync
    // bring it to the disk.
    return file.seek(0) && file.write(bytes) == bytes.size() && file.resize(bytes.size()) && file.flush()
        && ::fsync(file.handle()) == 0;
}

bool rewriteInPlace(const QString& path, const QByteArray& bytes)
{
    QFile file;
    if (!openOrdinary(file, path, QIODevice::ReadWrite))
        return false;
    // The old content is held in memory before the first byte is overwritten, since no other copy
    // is made here.
    const QByteArray old = file.readAll();
    if (writeWhole(file, bytes))
        return true;
    writeWhole(file, old);
    return false;
}

}  // namespace

QString realPath(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
}

bool replaceFile(const QString& path, const QByteArray& bytes)
{
    const QString target = realPath(path);
    if (!writableOver(target))
        return false;
    const std::optional<Ownership> old = ownershipOf(target);
    // Without an old file there is no ownership to keep, so a writable folder is enough. In a
    // folder that is not writable a new file cannot be made, and the answer is false.
    if (folderWritable(target) && (!old || canKeepOwnership(*old)))
        return replaceThroughTemporary(target, bytes, old);
    return old && rewriteInPlace(target, bytes);
}

bool renameOver(const QString& from, const QString& to)
{
    // Looked at just before: a node put there in the moment between is replaced as a name only,
    // never written into.
    if (!writableOver(to))
        return false;
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(from).toStdString()),
                            std::filesystem::path(QFile::encodeName(to).toStdString()), error);
    return !error;
}

QString lockPathFor(const QString& path)
{
    const QString target = realPath(path);
    if (folderWritable(target))
        return target + QStringLiteral(".lock");
    // The digest turns a path of any length, slashes included, into 16 hex digits that fit in one
    // flat file name.
    const QByteArray digest = QCryptographicHash::hash(QFile::encodeName(QFileInfo(target).absoluteFilePath()),
                                                       QCryptographicHash::Sha1)
                                  .toHex()
                                  .left(16);
    return QDir(QDir::tempPath()).filePath(QStringLiteral("pertn-%1.lock").arg(QString::fromLatin1(digest)));
}

}  // namespace files
