/*
 * Unpacks LHA archives either into a folder named by a command line or into memory, and turns the
 * outcome into a numeric code and a CP932 report. Both routes share one loop, extractMembers,
 * which moves the reader from member to member and hands each file to a callback that decodes it
 * to disk or into a byte array. The loop stops at the first failure, which travels up as an
 * Extraction with its code and detail. Files reach a folder through placeFile, whether they come
 * straight from the reader or from members decoded earlier.
 */
#include "platform/unlha32/Unlha32.h"

#include "platform/files/ReplaceFile.h"
#include "platform/sjis/Sjis.h"
#include "platform/unlha32/ArchiverCodes.h"
#include "platform/unlha32/ArchiverCommand.h"
#include "platform/unlha32/LhaArchiveReader.h"
#include "platform/unlha32/MemberName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>

#include <cstring>

namespace unlha32 {
namespace {

// QTemporaryFile creates its file for the owner alone, and the rename would carry that over; these
// permissions let other accounts read the extracted file.
constexpr QFileDevice::Permissions kFilePermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner
    | QFileDevice::ReadGroup | QFileDevice::ReadOther;

// TooLarge and SinkFailed share one code, so only the detail text tells them apart. The return
// after the switch serves a value outside the enumeration.
int codeOf(LhaArchiveReader::Data data)
{
    switch (data) {
    case LhaArchiveReader::Data::Ok:
        return Ok;
    case LhaArchiveReader::Data::Damaged:
        return DamagedData;
    case LhaArchiveReader::Data::Unsupported:
        return UnsupportedMethod;
    case LhaArchiveReader::Data::TooLarge:
    case LhaArchiveReader::Data::SinkFailed:
        return WriteFailed;
    }
    return DamagedData;
}

QString storedNameText(const LhaMember& member)
{
    return shownName(sjis::toUnicode(member.storedName));
}

// The member a failure concerns, by its name, or where its header lies when it has none.
QString memberDetail(const LhaArchiveReader& reader)
{
    const LhaMember& member = reader.member();
    if (!member.fileName.isEmpty())
        return shownName(member.fileName);
    if (!member.storedName.isEmpty())
        return storedNameText(member);
    return QStringLiteral("member at offset %1").arg(reader.headerOffset());
}

// The text names the limit for the whole archive, not the remainder the member was held to. With a
// limit of 1000 and 900 bytes already expanded, a member of 200 is refused against 100, yet the
// detail says 1000.
QString tooLargeDetail(const LhaArchiveReader& reader, quint64 expandedLimit)
{
    return QStringLiteral("%1 is too large: the archive would expand past %2 bytes")
        .arg(memberDetail(reader), QString::number(expandedLimit));
}

// After Next::Damaged the reader's member() is still the one before the broken header, while
// headerOffset() is already that of the broken header, hence "after".
QString brokenHeaderDetail(const LhaArchiveReader& reader)
{
    return QStringLiteral("header at offset %1, after %2")
        .arg(QString::number(reader.headerOffset()), storedNameText(reader.member()));
}

// Writes a file into a temporary file of the folder through write(sink), and renames it to its
// final name only once write gave Ok, so a damaged or refused file leaves nothing under that name.
template <typename Write> LhaArchiveReader::Data placeFile(const QDir& folder, const QString& name, Write write)
{
    // The temporary lies in the target folder itself, so the rename stays within one file system.
    // Until auto-removal is switched off below, each early return deletes it.
    QTemporaryFile temp(folder.filePath(QStringLiteral(".pertn-XXXXXX")));
    if (!temp.open())
        return LhaArchiveReader::Data::SinkFailed;
    // A short write counts as a failure: the sink returns false and the decoding stops there.
    const LhaArchiveReader::Data data = write(
        [&temp](QByteArrayView chunk) { return temp.write(chunk.data(), chunk.size()) == chunk.size(); });
    if (data != LhaArchiveReader::Data::Ok)
        return data;
    // Closing flushes what is still buffered, so a write that fails only now, on a full disk for
    // example, shows in error() before the rename.
    temp.close();
    if (temp.error() != QFileDevice::NoError || !temp.setPermissions(kFilePermissions)
        || !files::renameOver(temp.fileName(), folder.filePath(name)))
        return LhaArchiveReader::Data::SinkFailed;
    // The file now stands under its final name; the destructor has no temporary left to delete.
    temp.setAutoRemove(false);
    return LhaArchiveReader::Data::Ok;
}

// Decodes the current member into the folder, at most limit bytes.
LhaArchiveReader::Data writeMember(LhaArchiveReader& reader, const QDir& folder, quint64 limit)
{
    // The file name must not be empty here; extractMembers has refused such a member before it
    // calls this.
    return placeFile(folder, reader.member().fileName, [&](const auto& sink) { return reader.read(sink, limit); });
}

// Decodes the current member into memory, at most limit bytes.
LhaArchiveReader::Data keepMember(LhaArchiveReader& reader, QList<MemberFile>& members, quint64 limit)
{
    QByteArray data;
    // The length is only what the header claims. Reserving it unchecked would let a header stating
    // 4 GB claim that memory before read() could answer TooLarge.
    if (reader.member().length <= limit)
        data.reserve(static_cast<qsizetype>(reader.member().length));
    const LhaArchiveReader::Data result = reader.read(
        [&data](QByteArrayView chunk) {
            data.append(chunk);
            return true;
        },
        limit);
    // On a failure the bytes decoded so far go with the local array, so the list holds no partial
    // file.
    if (result == LhaArchiveReader::Data::Ok)
        members.append({reader.member().fileName, std::move(data)});
    return result;
}

// Walks the members and hands each file to take(reader, limit), which decodes it.
template <typename TakeMember> Extraction extractMembers(QIODevice& archive, quint64 expandedLimit, TakeMember take)
{
    LhaArchiveReader reader(archive);
    Extraction result;
    quint64 expanded = 0;
    QHash<QString, QString> storedNames;  // of the members written, by file name
    for (;;) {
        switch (reader.next()) {
        case LhaArchiveReader::Next::End:
            return result;
        case LhaArchiveReader::Next::NotAnArchive:
            result.code = NotAnArchive;
            return result;
        case LhaArchiveReader::Next::Damaged:
            result.code = DamagedData;
            result.detail = brokenHeaderDetail(reader);
            return result;
        case LhaArchiveReader::Next::Member:
            break;
        }
        const LhaMember& member = reader.member();
        // Folders and symbolic links are passed over before the name check, so they neither fail
        // the run nor count toward the limit.
        if (!member.isFile)
            continue;
        if (member.fileName.isEmpty()) {
            result.code = UnusableName;
            result.detail = memberDetail(reader);
            return result;
        }
        // The subtraction cannot wrap: Ok means the member's length was within the remainder, so
        // expanded stays at or below expandedLimit. With a limit of 100 and a first file of 60,
        // the next may state up to 40; one stating 41 is TooLarge.
        const LhaArchiveReader::Data data = take(reader, expandedLimit - expanded);
        if (data != LhaArchiveReader::Data::Ok) {
            result.code = codeOf(data);
            result.detail = data == LhaArchiveReader::Data::TooLarge ? tooLargeDetail(reader, expandedLimit)
                                                                     : memberDetail(reader);
            return result;
        }
        // This is the header's length. For a Macintosh member it includes the MacBinary header the
        // reader strips, so the sum may exceed the bytes written but does not fall below them.
        expanded += member.length;
        const QString stored = storedNameText(member);
        // The check comes before the name is appended, so files.size() is the index this member is
        // about to take. For a\X then b\X, the second is recorded as file 1, replacing a\X.
        if (const auto earlier = storedNames.constFind(member.fileName); earlier != storedNames.cend())
            result.repeats.append({result.files.size(), *earlier, stored});
        // Overwrites the entry of an earlier member of this name, so a third one is reported as
        // replacing the second, not the first.
        storedNames.insert(member.fileName, stored);
        result.files << member.fileName;
    }
}

// The code's text and the detail come before the file list, because writeReport cuts the end of a
// report that does not fit.
QString reportOf(const Extraction& result)
{
    QString text = codeText(result.code);
    if (!result.detail.isEmpty())
        text += QStringLiteral(": ") + result.detail;
    for (qsizetype file = 0; file < result.files.size(); ++file)
        text += QLatin1Char('\n') + shownName(listedFile(result, file));
    return text;
}

void writeReport(const QString& text, char* output, quint32 outputSize)
{
    // A size of zero has to leave here, as outputSize - 1 would wrap to the largest quint32.
    // Otherwise one byte is kept for the terminator: a size of 256 leaves 255 for text.
    if (!output || outputSize == 0)
        return;
    const QByteArray bytes = sjis::cutBytes(sjis::fromUnicode(text), outputSize - 1);
    std::memcpy(output, bytes.constData(), static_cast<size_t>(bytes.size()));
    output[bytes.size()] = '\0';
}

}  // namespace

QString repeatText(const RepeatedName& repeat)
{
    return QStringLiteral("%1 replaces %2").arg(repeat.storedName, repeat.replaces);
}

// The index must be valid, as at() requires. extractMembers records at most one repeat for each
// index, so the first match is the one.
QString listedFile(const Extraction& extraction, qsizetype file)
{
    const QString& name = extraction.files.at(file);
    for (const RepeatedName& repeat : extraction.repeats) {
        if (repeat.file == file)
            return QStringLiteral("%1 (%2)").arg(name, repeatText(repeat));
    }
    return name;
}

Extraction extract(const QString& commandLine, quint64 expandedLimit)
{
    const std::optional<ArchiverCommand> command = parseArchiverCommand(commandLine);
    if (!command)
        return {BadCommandLine, {}, commandLine, {}};
    // The folder is checked before the archive, so when both are missing the code is
    // TargetMissing.
    if (!QFileInfo(command->targetFolder).isDir())
        return {TargetMissing, {}, command->targetFolder, {}};
    QFile archive(command->archive);
    if (!QFileInfo(command->archive).isFile() || !archive.open(QIODevice::ReadOnly))
        return {ArchiveUnreadable, {}, command->archive, {}};
    const QDir folder(command->targetFolder);
    return extractMembers(archive, expandedLimit, [&folder](LhaArchiveReader& reader, quint64 limit) {
        return writeMember(reader, folder, limit);
    });
}

MemoryExtraction extractToMemory(const QString& archivePath, quint64 expandedLimit)
{
    MemoryExtraction extraction;
    QFile archive(archivePath);
    if (!QFileInfo(archivePath).isFile() || !archive.open(QIODevice::ReadOnly)) {
        extraction.result = {ArchiveUnreadable, {}, archivePath, {}};
        return extraction;
    }
    extraction.result = extractMembers(archive, expandedLimit, [&extraction](LhaArchiveReader& reader, quint64 limit) {
        return keepMember(reader, extraction.members, limit);
    });
    // A late failure discards the files decoded before it, but result.files still lists their
    // names; callers must go by the code or by members.
    if (extraction.result.code != Ok)
        extraction.members.clear();
    return extraction;
}

// Files renamed into place before a failure stay in the folder and are listed in files. Repeats
// are not recorded here, although a later member of the same name still replaces the earlier file.
Extraction writeFiles(const QList<MemberFile>& members, const QString& folder)
{
    if (!QFileInfo(folder).isDir())
        return {TargetMissing, {}, folder, {}};
    const QDir target(folder);
    Extraction result;
    for (const MemberFile& member : members) {
        // The data is already whole, so it goes to the sink as a single chunk and only a failed
        // write can be reported.
        const LhaArchiveReader::Data written = placeFile(target, member.fileName, [&member](const auto& sink) {
            return sink(QByteArrayView(member.data)) ? LhaArchiveReader::Data::Ok : LhaArchiveReader::Data::SinkFailed;
        });
        if (written != LhaArchiveReader::Data::Ok) {
            result.code = codeOf(written);
            result.detail = target.filePath(member.fileName);
            return result;
        }
        result.files << member.fileName;
    }
    return result;
}

// The limit is extract()'s default. The code is returned even when output is null and the report
// is dropped.
int run(QWidget* /*window*/, const QString& commandLine, char* output, quint32 outputSize)
{
    const Extraction result = extract(commandLine);
    writeReport(reportOf(result), output, outputSize);
    return result.code;
}

}  // namespace unlha32
