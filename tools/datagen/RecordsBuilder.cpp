/*
 * Collects records as JSON objects and encodes them only when bytes are asked for. A new record
 * starts as a copy of the defaults in force at that moment, so later defaults leave earlier
 * records alone, and blocks go to the newest record.
 */
#include "tools/datagen/RecordsBuilder.h"

#include "tools/datagen/RecordEncoder.h"

#include <QSaveFile>

namespace datagen {

QJsonArray payoutEntries(std::initializer_list<std::initializer_list<qint64>> entries)
{
    QJsonArray groups;
    for (const auto& entry : entries) {
        QJsonArray numbers;
        for (qint64 number : entry)
            numbers.append(number);
        groups.append(numbers);
    }
    return groups;
}

void RecordsBuilder::addRecord(const QJsonObject& fields)
{
    QJsonObject record = m_defaults;
    for (auto it = fields.begin(); it != fields.end(); ++it)
        record.insert(it.key(), it.value());
    m_records.append(record);
}

void RecordsBuilder::addBlock(const char* group, const QJsonObject& fields)
{
    if (m_records.isEmpty())
        return;
    // toObject() gives a copy, so the grown array must go back into the record and the record back
    // into m_records, or the block is lost.
    QJsonObject record = m_records.last().toObject();
    QJsonArray blocks = record.value(QLatin1String(group)).toArray();
    blocks.append(fields);
    record.insert(QLatin1String(group), blocks);
    m_records.replace(m_records.size() - 1, record);
}

QByteArray RecordsBuilder::bytes(QStringList* problems) const
{
    QByteArray data;
    data.reserve(m_records.size() * m_layout->length);
    for (const QJsonValue& record : m_records)
        data += encodeRecord(*m_layout, record.toObject(), problems);
    return data;
}

bool RecordsBuilder::write(const QString& path) const
{
    QStringList problems;
    const QByteArray data = bytes(&problems);
    if (!problems.isEmpty())
        return false;
    QSaveFile file(path);
    // The data takes the place of an existing file only at commit(), so a failed or short write
    // leaves that file as it was.
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit();
}

}  // namespace datagen
