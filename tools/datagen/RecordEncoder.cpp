#include "tools/datagen/RecordEncoder.h"

#include "platform/sjis/Sjis.h"

#include <QJsonArray>

namespace datagen {
namespace {

const QByteArray kFullWidthBlank = sjis::fromUnicode(QStringLiteral("　"));

QByteArray padded(QByteArray bytes, qsizetype width, char pad)
{
    bytes = sjis::cutBytes(bytes, width);
    return bytes + QByteArray(width - bytes.size(), pad);
}

QByteArray digits(qint64 value, qsizetype width)
{
    return QByteArray::number(value).rightJustified(width, '0').right(width);
}

QByteArray name(const QString& text, qsizetype width)
{
    QByteArray bytes = sjis::cutBytes(sjis::fromUnicode(text), width);
    while (bytes.size() + kFullWidthBlank.size() <= width)
        bytes += kFullWidthBlank;
    return padded(bytes, width, ' ');
}

QByteArray payout(const QJsonValue& value, const Field& field)
{
    if (value.isString())
        return padded(sjis::fromUnicode(value.toString()), field.width, '0');
    QByteArray bytes;
    const QJsonArray numbers = value.toArray();
    for (qsizetype i = 0; i < numbers.size() && i < qsizetype(field.parts.size()) && field.parts[i] > 0; ++i)
        bytes += digits(numbers[i].toInteger(), field.parts[i]);
    return padded(bytes, field.width, '0');
}

QByteArray encodeValue(const QJsonValue& value, const Field& field)
{
    switch (field.kind) {
    case Kind::Number:
        if (value.isDouble())
            return digits(value.toInteger(), field.width);
        return padded(sjis::fromUnicode(value.toString()), field.width, ' ');
    case Kind::Code:
        if (value.isDouble())
            return padded(QByteArray::number(value.toInteger()), field.width, ' ');
        return padded(sjis::fromUnicode(value.toString()), field.width, ' ');
    case Kind::Name:
        return name(value.toString(), field.width);
    case Kind::Payout:
        return payout(value, field);
    }
    return {};
}

void put(QByteArray& record, qsizetype offset, const QByteArray& bytes)
{
    if (offset >= 0 && offset + bytes.size() <= record.size())
        record.replace(offset, bytes.size(), bytes);
}

QJsonValue valueOf(const QJsonObject& description, const Field& field)
{
    const QJsonValue value = description.value(QLatin1String(field.name));
    if (value.isUndefined() && field.fallback)
        return description.value(QLatin1String(field.fallback));
    return value;
}

void encodeField(QByteArray& record, qsizetype base, const Field& field, const QJsonValue& value)
{
    if (field.count == 1) {
        if (!value.isUndefined() && !value.isNull())
            put(record, base + field.offset, encodeValue(value, field));
        return;
    }
    const QJsonArray values = value.toArray();
    for (int k = 0; k < field.count; ++k) {
        const qsizetype offset = base + field.offset + field.width * k;
        if (k < values.size())
            put(record, offset, encodeValue(values[k], field));
        else if (field.kind == Kind::Payout)
            put(record, offset, QByteArray(field.width, '0'));
    }
}

void encodeFields(QByteArray& record, qsizetype base, const std::vector<std::span<const Field>>& groups,
                  const QJsonObject& description)
{
    for (const auto& group : groups) {
        for (const Field& field : group)
            encodeField(record, base, field, valueOf(description, field));
    }
}

}  // namespace

QByteArray encodeRecord(const Layout& layout, const QJsonObject& description)
{
    QByteArray record(layout.length, ' ');
    record.replace(layout.length - 2, 2, "\r\n");
    QJsonObject fields = description;
    if (layout.countField && !layout.blocks.empty() && !fields.contains(QLatin1String(layout.countField)))
        fields.insert(QLatin1String(layout.countField),
                      fields.value(QLatin1String(layout.blocks.front().name)).toArray().size());
    encodeFields(record, 0, layout.fields, fields);
    for (const Blocks& blocks : layout.blocks) {
        const QJsonArray items = fields.value(QLatin1String(blocks.name)).toArray();
        for (int k = 0; k < blocks.count && k < items.size(); ++k)
            encodeFields(record, blocks.offset + blocks.stride * k, blocks.fields, items[k].toObject());
    }
    return record;
}

}  // namespace datagen
