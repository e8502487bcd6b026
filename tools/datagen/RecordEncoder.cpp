/*
 * Turns a JSON description into one fixed-length record by walking the tables of a Layout.
 * encodeRecord() lays down a blank record and runs encodeFields() over the record's own fields,
 * then over each block given, with the block's start as base. For a field, valueOf() picks the
 * value, encodeField() spreads it over repeated slots, encodeValue() makes the bytes by kind and
 * put() copies them in. Encoded values come out at exactly the width of their slot, so they cannot
 * shift their neighbours. A bad object is reported and encoding goes on, so one run collects all
 * problems.
 */
#include "tools/datagen/RecordEncoder.h"

#include "platform/sjis/Sjis.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace datagen {
namespace {

const QByteArray kFullWidthBlank = sjis::fromUnicode(QStringLiteral("　"));

// Cuts first, at a character boundary, so the result has exactly the given width for short and
// long input alike.
QByteArray padded(QByteArray bytes, qsizetype width, char pad)
{
    bytes = sjis::cutBytes(bytes, width);
    return bytes + QByteArray(width - bytes.size(), pad);
}

// A number that is too long keeps its last digits: 305 in width 4 gives 0305, 12026 gives 2026.
QByteArray digits(qint64 value, qsizetype width)
{
    return QByteArray::number(value).rightJustified(width, '0').right(width);
}

// Full-width blanks are added while a whole one fits; padded() then fills the one byte that can be
// left over.
QByteArray name(const QByteArray& text, qsizetype width)
{
    QByteArray bytes = sjis::cutBytes(text, width);
    while (bytes.size() + kFullWidthBlank.size() <= width)
        bytes += kFullWidthBlank;
    return padded(bytes, width, ' ');
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// A text of the description in CP932: a string is encoded, {"hex": "ED40 8790"} gives the bytes
// as they stand (for codes that no Unicode text encodes to), an array joins its pieces and any
// other value is empty. An object that is no hex of whole bytes is told in problems.
QByteArray text(const QJsonValue& value, const Field& field, QStringList* problems)
{
    if (value.isArray()) {
        QByteArray joined;
        for (const QJsonValue& piece : value.toArray())
            joined += text(piece, field, problems);
        return joined;
    }
    // toString() is empty for a number, a boolean or null, so a number given for a name leaves it
    // blank.
    if (!value.isObject())
        return sjis::fromUnicode(value.toString());
    const QJsonObject object = value.toObject();
    const QJsonValue hexValue = object.value(QLatin1String("hex"));
    QByteArray hex = hexValue.toString().toLatin1();
    hex.replace(' ', QByteArrayView());
    // A "hex" that is missing or no string would give no digits and pass the length test, hence
    // isString(). The digits are checked beforehand because fromHex() skips invalid characters
    // silently.
    if (object.size() == 1 && hexValue.isString() && hex.size() % 2 == 0
        && std::all_of(hex.begin(), hex.end(), isHexDigit))
        return QByteArray::fromHex(hex);
    if (problems)
        *problems << QStringLiteral("%1: %2 is not {\"hex\": \"bytes in hex\"}")
                         .arg(QLatin1String(field.name),
                              QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
    return {};
}

// A string or object stands for the whole entry as text. An array is written number by number: 5,
// 340, 2 in widths 2, 7, 2 gives 05000034002.
QByteArray payout(const QJsonValue& value, const Field& field, QStringList* problems)
{
    if (value.isString() || value.isObject())
        return padded(text(value, field, problems), field.width, '0');
    QByteArray bytes;
    const QJsonArray numbers = value.toArray();
    // Numbers beyond the parts are ignored, and a width of 0 ends the entry. Missing numbers
    // become zeros through the padding below.
    for (qsizetype i = 0; i < numbers.size() && i < qsizetype(field.parts.size()) && field.parts[i] > 0; ++i)
        bytes += digits(numbers[i].toInteger(), field.parts[i]);
    return padded(bytes, field.width, '0');
}

QByteArray encodeValue(const QJsonValue& value, const Field& field, QStringList* problems)
{
    switch (field.kind) {
    case Kind::Number:
        // 950 in width 4 becomes "0950", while the string "950" keeps its digits on the left and
        // gets a blank after them.
        if (value.isDouble())
            return digits(value.toInteger(), field.width);
        return padded(text(value, field, problems), field.width, ' ');
    case Kind::Code:
        if (value.isDouble())
            return padded(QByteArray::number(value.toInteger()), field.width, ' ');
        return padded(text(value, field, problems), field.width, ' ');
    case Kind::Name:
        return name(text(value, field, problems), field.width);
    case Kind::Payout:
        return payout(value, field, problems);
    }
    return {};
}

// Replaces as many bytes as it writes, so the record keeps its length; bytes that would reach past
// the end are not written.
void put(QByteArray& record, qsizetype offset, const QByteArray& bytes)
{
    if (offset >= 0 && offset + bytes.size() <= record.size())
        record.replace(offset, bytes.size(), bytes);
}

QJsonValue valueOf(const QJsonObject& description, const Field& field)
{
    const QJsonValue value = description.value(QLatin1String(field.name));
    // An explicit null is not undefined, so it suppresses the fallback and leaves the field blank.
    if (value.isUndefined() && field.fallback)
        return description.value(QLatin1String(field.fallback));
    return value;
}

void encodeField(QByteArray& record, qsizetype base, const Field& field, const QJsonValue& value, QStringList* problems)
{
    if (field.count == 1) {
        if (!value.isUndefined() && !value.isNull())
            put(record, base + field.offset, encodeValue(value, field, problems));
        return;
    }
    // Anything but an array counts as empty here. For tyakukaisu, 3 and 1 give 003001 and the
    // other two slots stay blank; payout slots are filled with zeros instead.
    const QJsonArray values = value.toArray();
    for (int k = 0; k < field.count; ++k) {
        const qsizetype offset = base + field.offset + field.width * k;
        if (k < values.size())
            put(record, offset, encodeValue(values[k], field, problems));
        else if (field.kind == Kind::Payout)
            put(record, offset, QByteArray(field.width, '0'));
    }
}

void encodeFields(QByteArray& record, qsizetype base, const std::vector<std::span<const Field>>& groups,
                  const QJsonObject& description, QStringList* problems)
{
    for (const auto& group : groups) {
        for (const Field& field : group)
            encodeField(record, base, field, valueOf(description, field), problems);
    }
}

}  // namespace

QByteArray encodeRecord(const Layout& layout, const QJsonObject& description, QStringList* problems)
{
    // Starting from blanks means that a field without a value needs no handling of its own.
    QByteArray record(layout.length, ' ');
    record.replace(layout.length - 2, 2, "\r\n");
    QJsonObject fields = description;
    // Works on a copy, and a count given in the description wins. Two entries without tosu give
    // 02, none gives 00.
    if (layout.countField && !layout.blocks.empty() && !fields.contains(QLatin1String(layout.countField)))
        fields.insert(QLatin1String(layout.countField),
                      fields.value(QLatin1String(layout.blocks.front().name)).toArray().size());
    encodeFields(record, 0, layout.fields, fields, problems);
    for (const Blocks& blocks : layout.blocks) {
        const QJsonArray items = fields.value(QLatin1String(blocks.name)).toArray();
        // Items beyond the layout's count are dropped, as they would run over the end of the
        // group. The second runner of a race card starts at 327 + 63 * 1 = 390.
        for (int k = 0; k < blocks.count && k < items.size(); ++k)
            encodeFields(record, blocks.offset + blocks.stride * k, blocks.fields, items[k].toObject(), problems);
    }
    return record;
}

}  // namespace datagen
