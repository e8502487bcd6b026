/*
 * Converts between the text of a settings list and a printer record, where a field's position in
 * the text is its index in the value array and picks its mask flag. parseList splits the text,
 * converts and marks each field that is not empty, and gives no list at all when one field is bad.
 * mergeList lays the result over a record, and formatList writes a record back as text.
 */
#include "engine/devices/DevModeList.h"

#include <QList>

namespace mldevmode {
namespace {

// Splits at the commas outside quotes and drops the quotes; nullopt for an unterminated quote.
std::optional<QList<QByteArray>> splitFields(QByteArrayView text)
{
    // Starts with one field, so n commas give n + 1 fields and an empty text gives a single empty
    // one.
    QList<QByteArray> fields(1);
    bool quoted = false;
    for (const char c : text) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            fields.append(QByteArray());
        else
            fields.back().append(c);
    }
    if (quoted)
        return std::nullopt;
    return fields;
}

std::optional<std::int16_t> decimal(const QByteArray& field)
{
    bool ok = false;
    const int value = field.trimmed().toInt(&ok, 10);
    if (!ok || value < INT16_MIN || value > INT16_MAX)
        return std::nullopt;
    return static_cast<std::int16_t>(value);
}

}  // namespace

std::optional<SettingsList> parseList(QByteArrayView text)
{
    const std::optional<QList<QByteArray>> fields = splitFields(text);
    if (!fields || fields->size() > spooler::kFieldCount)
        return std::nullopt;
    SettingsList list;
    for (qsizetype i = 0; i < fields->size(); ++i) {
        const QByteArray& field = fields->at(i);
        // Tested before trimming: a field of blanks alone is not skipped but fails in decimal and
        // refuses the whole list.
        if (field.isEmpty())
            continue;
        const std::optional<std::int16_t> value = decimal(field);
        if (!value)
            return std::nullopt;
        // The text 5,,"7" sets values 0 and 2 and marks just those two.
        list.values[std::size_t(i)] = *value;
        list.fields |= spooler::fieldFlag(spooler::Field(i));
    }
    return list;
}

void mergeList(spooler::DeviceSettings& record, const SettingsList& list)
{
    // A value the list leaves empty stays in the record but loses its mark.
    record.fields = list.fields;
    for (int i = 0; i < spooler::kFieldCount; ++i) {
        if (list.fields & spooler::fieldFlag(spooler::Field(i)))
            record.values[std::size_t(i)] = list.values[std::size_t(i)];
    }
}

QByteArray formatList(const spooler::DeviceSettings& record)
{
    QByteArray text;
    for (int i = 0; i < spooler::kFieldCount; ++i) {
        // Unmarked fields still get their comma, which keeps the later positions right.
        if (i > 0)
            text.append(',');
        const auto field = spooler::Field(i);
        if (record.has(field))
            text.append(QByteArray::number(record.value(field)));
    }
    return text;
}

}  // namespace mldevmode
