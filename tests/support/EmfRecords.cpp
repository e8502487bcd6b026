/*
 * Cuts the bytes of an enhanced metafile into records and reads the text out of those that draw
 * text. emfTexts goes the whole way: it reads the file, splits it, keeps one record type and joins
 * the decoded strings in file order. A record's data starts after its type and size, so positions
 * in it are 8 lower than in the record itself.
 */
#include "support/EmfRecords.h"

#include <QFile>
#include <QtEndian>

namespace testsupport {

std::int32_t EmfRecord::at(int offset) const
{
    // A read outside the data gives 0, which a caller can't tell from a stored 0.
    return offset >= 0 && offset + 4 <= data.size() ? qFromLittleEndian<std::int32_t>(data.constData() + offset) : 0;
}

std::vector<EmfRecord> emfRecords(const QByteArray& bytes)
{
    std::vector<EmfRecord> records;
    qsizetype at = 0;
    while (at + 8 <= bytes.size()) {
        const std::int32_t type = qFromLittleEndian<std::int32_t>(bytes.constData() + at);
        const std::int32_t size = qFromLittleEndian<std::int32_t>(bytes.constData() + at + 4);
        // A size below 8 can't cover the type and size fields, and a size of 0 would keep the loop
        // at the same place for ever.
        if (size < 8 || at + size > bytes.size())
            break;
        records.push_back({type, bytes.mid(at + 8, size - 8)});
        at += size;
    }
    return records;
}

std::vector<EmfRecord> emfRecordsOfType(const std::vector<EmfRecord>& records, int type)
{
    std::vector<EmfRecord> found;
    for (const EmfRecord& r : records) {
        if (r.type == type)
            found.push_back(r);
    }
    return found;
}

// Its offset and count sit in the EMRTEXT after the bounds, the graphics mode and the two scales.
QString emfText(const EmfRecord& record)
{
    const int emrText = 16 + 4 + 8;
    const std::int32_t count = record.at(emrText + 8);
    // The count is read at 36 and the offset at 40. The stored offset counts from the record's
    // start, hence the 8 less; a record too short for the field yields -8 and so an empty text.
    const std::int32_t offset = record.at(emrText + 12) - 8;
    // The count is in UTF-16 units of two bytes, widened before doubling so that a huge value
    // can't overflow an int.
    if (count < 0 || offset < 0 || offset + 2 * qsizetype(count) > record.data.size())
        return QString();
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(record.data.constData() + offset), count);
}

QString emfTexts(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QString text;
    for (const EmfRecord& r : emfRecordsOfType(emfRecords(file.readAll()), kEmfExtTextOutW))
        text += emfText(r);
    return text;
}

}  // namespace testsupport
