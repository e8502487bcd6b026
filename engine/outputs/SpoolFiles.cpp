/*
 * Handles the files around an output path: it finds named files, locks the path, fills temporaries
 * and swaps a finished one in. A temporary opened by openTemporary can take whole files through
 * append and then go to putInPlace, which makes the output appear by a rename.
 */
#include "engine/outputs/SpoolFiles.h"

#include "engine/forms/ByteText.h"
#include "engine/include/mlreport.h"
#include "platform/files/OrdinaryFile.h"
#include "platform/files/ReplaceFile.h"

#include <QFile>
#include <QFileInfo>

namespace mlspoolfiles {
namespace {

constexpr qint64 kPiece = 1 << 20;

}  // namespace

QString withSuffix(const QByteArray& outputPath, const char* suffix)
{
    return bytetext::toPath(outputPath + suffix);
}

bool outputWritable(QByteArrayView outputPath)
{
    return files::writableOver(bytetext::toPath(outputPath));
}

QString foundFile(QByteArrayView folder, QByteArrayView name)
{
    const QString inFolder = bytetext::inFolder(folder, name);
    // A folder of that name does not count as found, so the search goes on to the name as given.
    if (!inFolder.isEmpty() && QFileInfo(inFolder).isFile())
        return inFolder;
    const QString asGiven = bytetext::toPath(name);
    return QFileInfo(asGiven).isFile() ? asGiven : QString();
}

std::unique_ptr<files::FileLock> lockOutput(const QString& path)
{
    auto lock = std::make_unique<files::FileLock>(files::lockPathFor(path), files::FileLock::File::RemovedOnUnlock);
    return lock->tryLock() == files::FileLock::Result::Locked ? std::move(lock) : nullptr;
}

int append(const QString& from, QFile& to)
{
    QFile source;
    if (!files::openOrdinary(source, from, QIODevice::ReadOnly))
        return ML_ERR_FILE_READ;
    while (!source.atEnd()) {
        const QByteArray piece = source.read(kPiece);
        // An empty read is a failure only when the file also reports an error.
        if (piece.isEmpty() && source.error() != QFileDevice::NoError)
            return ML_ERR_FILE_READ;
        if (to.write(piece) != piece.size())
            return ML_ERR_FILE_WRITE;
    }
    // Flushing brings out errors of writes still held in the buffer.
    return to.flush() ? 0 : ML_ERR_FILE_WRITE;
}

bool truncate(QFile& file, qint64 size)
{
    // Resizing leaves the position alone; the seek makes the next write continue at the new end.
    return file.isOpen() ? file.resize(size) && file.seek(size) : false;
}

bool openTemporary(QFile& file, const QString& path)
{
    return files::openOrdinary(file, path, QIODevice::ReadWrite | QIODevice::Truncate);
}

int putInPlace(QFile& written, const QString& path)
{
    if (!files::writableOver(path)) {
        written.close();
        written.remove();
        return ML_ERR_FILE_CREATE;
    }
    const QFileInfo target(path);
    // Permissions are copied before the rename, because afterwards the old file they come from is
    // gone.
    bool whole = written.flush() && (!target.exists() || written.setPermissions(target.permissions()));
    written.close();
    // Closing can itself fail, so the error is read once more afterwards.
    whole = whole && written.error() == QFileDevice::NoError;
    if (!whole) {
        written.remove();
        return ML_ERR_FILE_WRITE;
    }
    if (!files::renameOver(written.fileName(), path)) {
        written.remove();
        return ML_ERR_FILE_CREATE;
    }
    return 0;
}

}  // namespace mlspoolfiles
