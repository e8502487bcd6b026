#include "platform/unlha32/Unlha32.h"

#include "platform/sjis/Sjis.h"
#include "platform/unlha32/ArchiverCodes.h"
#include "platform/unlha32/ArchiverCommand.h"
#include "platform/unlha32/LhaArchiveReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstring>
#include <filesystem>
#include <system_error>

namespace unlha32 {
namespace {

constexpr QFileDevice::Permissions kFilePermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

int codeOf(LhaArchiveReader::Data data)
{
    switch (data) {
    case LhaArchiveReader::Data::Ok:
        return Ok;
    case LhaArchiveReader::Data::Damaged:
        return DamagedData;
    case LhaArchiveReader::Data::Unsupported:
        return UnsupportedMethod;
    case LhaArchiveReader::Data::SinkFailed:
        return WriteFailed;
    }
    return DamagedData;
}

// rename(2) replaces the final name itself, be it a file or a link, and follows nothing.
bool replaceWith(const QString& from, const QString& to)
{
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(from.toStdU16String()), std::filesystem::path(to.toStdU16String()),
                            error);
    return !error;
}

// Decodes the current member into a temporary file of the folder and renames it to its final
// name only once the data checked out, so a damaged member leaves nothing under that name.
int writeMember(LhaArchiveReader& reader, const QDir& folder)
{
    QTemporaryFile temp(folder.filePath(QStringLiteral(".pertn-XXXXXX")));
    if (!temp.open())
        return WriteFailed;
    const int code = codeOf(reader.read([&temp](QByteArrayView chunk) {
        return temp.write(chunk.data(), chunk.size()) == chunk.size();
    }));
    if (code != Ok)
        return code;
    temp.close();
    if (temp.error() != QFileDevice::NoError || !temp.setPermissions(kFilePermissions)
        || !replaceWith(temp.fileName(), folder.filePath(reader.member().fileName)))
        return WriteFailed;
    temp.setAutoRemove(false);
    return Ok;
}

Extraction extractMembers(QIODevice& archive, const QDir& folder)
{
    LhaArchiveReader reader(archive);
    Extraction result;
    for (;;) {
        switch (reader.next()) {
        case LhaArchiveReader::Next::End:
            return result;
        case LhaArchiveReader::Next::NotAnArchive:
            result.code = NotAnArchive;
            return result;
        case LhaArchiveReader::Next::Damaged:
            result.code = DamagedData;
            return result;
        case LhaArchiveReader::Next::Member:
            break;
        }
        const LhaMember& member = reader.member();
        if (!member.isFile)
            continue;
        if (member.fileName.isEmpty()) {
            result.code = UnusableName;
            result.detail = sjis::toUnicode(member.storedName);
            return result;
        }
        result.code = writeMember(reader, folder);
        if (result.code != Ok) {
            result.detail = member.fileName;
            return result;
        }
        result.files << member.fileName;
    }
}

QString reportOf(const Extraction& result)
{
    QString text = codeText(result.code);
    if (!result.detail.isEmpty())
        text += QStringLiteral(": ") + result.detail;
    for (const QString& file : result.files)
        text += QLatin1Char('\n') + file;
    return text;
}

void writeReport(const QString& text, char* output, quint32 outputSize)
{
    if (!output || outputSize == 0)
        return;
    const QByteArray bytes = sjis::cutBytes(sjis::fromUnicode(text), outputSize - 1);
    std::memcpy(output, bytes.constData(), static_cast<size_t>(bytes.size()));
    output[bytes.size()] = '\0';
}

}  // namespace

Extraction extract(const QString& commandLine)
{
    const std::optional<ArchiverCommand> command = parseArchiverCommand(commandLine);
    if (!command)
        return {BadCommandLine, {}, commandLine};
    if (!QFileInfo(command->targetFolder).isDir())
        return {TargetMissing, {}, command->targetFolder};
    QFile archive(command->archive);
    if (!QFileInfo(command->archive).isFile() || !archive.open(QIODevice::ReadOnly))
        return {ArchiveUnreadable, {}, command->archive};
    return extractMembers(archive, QDir(command->targetFolder));
}

int Run(QWidget* /*window*/, const QString& commandLine, char* output, quint32 outputSize)
{
    const Extraction result = extract(commandLine);
    writeReport(reportOf(result), output, outputSize);
    return result.code;
}

}  // namespace unlha32
