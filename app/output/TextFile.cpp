#include "app/output/TextFile.h"

#include "app/data/DateDigits.h"
#include "platform/files/OrdinaryFile.h"
#include "platform/files/ReplaceFile.h"
#include "platform/files/TemporaryBeside.h"
#include "platform/sjis/Sjis.h"

#include <QFile>
#include <QFileInfo>

namespace {

// True when the path is a regular file of these very bytes. Writing it again would change
// nothing but free the old file's blocks, which on a file system mounted with discard waits for
// the device (docs/performance.md).
bool holdsExactly(const QFileInfo& target, const QByteArray& bytes)
{
    if (!target.isFile() || target.isSymLink() || target.size() != bytes.size())
        return false;
    const files::BoundedRead read = files::readOrdinary(target.filePath(), bytes.size());
    return read.ok() && read.bytes == bytes;
}

}  // namespace

QByteArray toCrLf(QByteArray bytes)
{
    bytes.replace("\n", "\r\n");
    return bytes;
}

QByteArray fillBytes(const QString& pattern, std::initializer_list<QByteArrayView> arguments)
{
    const QByteArray encoded = sjis::fromUnicode(pattern);
    QByteArray filled;
    filled.reserve(encoded.size());
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        const qsizetype n = i + 1 < encoded.size() && encoded[i] == '%' ? encoded[i + 1] - '0' : 0;
        if (n >= 1 && n <= 9 && n <= qsizetype(arguments.size())) {
            filled += arguments.begin()[n - 1];
            ++i;
        } else {
            filled += encoded[i];
        }
    }
    return filled;
}

// Not synced to disk: the outputs are files of Temp that their command writes again from the
// archive or the report, so a crash costs at most one more run, while the sync of each commit
// (QSaveFile's) took 30 to 70 ms of a 30 ms command (docs/performance.md). The replacement
// stays atomic: readers see the old file or the whole new one.
bool writeTextFile(const QString& path, const QByteArray& bytes)
{
    const QFileInfo target(path);
    if (!files::writableOver(path) || (target.exists() && !target.isWritable()))
        return false;
    if (holdsExactly(target, bytes))
        return true;
    QFile temporary;
    if (!files::openTemporaryBeside(target, temporary))
        return false;
    bool written = temporary.write(bytes) == bytes.size() && temporary.flush()
        && (!target.exists() || temporary.setPermissions(target.permissions()));
    temporary.close();
    written = written && temporary.error() == QFileDevice::NoError;
    if (written && files::renameOver(temporary.fileName(), path))
        return true;
    temporary.remove();
    return false;
}

std::optional<QByteArray> readReportFile(const QString& path)
{
    constexpr qint64 kMaxReportBytes = qint64(16) << 20;
    files::BoundedRead read = files::readOrdinary(path, kMaxReportBytes);
    return read.ok() ? std::optional<QByteArray>(std::move(read.bytes)) : std::nullopt;
}

QString datedFileName(const QString& prefix, const QString& yyyymmdd, const QString& suffix)
{
    return isDateDigits(yyyymmdd) ? prefix + yyyymmdd + suffix : QString();
}

OutputResult writeOutputFile(const QString& folder, const QString& name, const QString& date, const QByteArray& bytes)
{
    if (name.isEmpty())
        return {QString(), outputDateRefusedMessage(date)};
    const QString path = folder + name;
    if (!writeTextFile(path, bytes))
        return {QString(), outputFailedMessage(path)};
    return {path, QString()};
}

QString outputDoneMessage(const QString& path)
{
    return QStringLiteral("以下のファイルに出力しました。\n[ %1 ]").arg(path);
}

QString outputFailedMessage(const QString& path)
{
    return QStringLiteral("ファイルに出力できませんでした。\n[ %1 ]").arg(path);
}

QString outputDateRefusedMessage(const QString& date)
{
    return QStringLiteral("日付が正しくないため、ファイルに出力できませんでした。\n[ %1 ]").arg(printableText(date));
}
