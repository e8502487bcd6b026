#pragma once

#include "platform/spooler/DeviceSettings.h"

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <cstdint>
#include <optional>

// Settings lists: up to 13 comma-separated fields in the order of the record's public fields. A
// field may be quoted ("," inside quotes does not separate); an empty field leaves its setting
// as the printer has it; a set field is a decimal integer.
namespace mldevmode {

// The bit a settings list applied to one instance only adds to its mask.
inline constexpr std::uint32_t kInstanceOnly = 0x40000000;

struct SettingsList {
    std::uint32_t fields = 0;
    std::array<std::int16_t, spooler::kFieldCount> values{};
};

// Nullopt for more than 13 fields, a field that is not a decimal integer of 16 bits, or an
// unterminated quote.
std::optional<SettingsList> parseList(QByteArrayView text);

// A list merged into a printer's record: the list's mask replaces the record's, each field the
// list sets replaces the record's value.
void mergeList(spooler::DeviceSettings& record, const SettingsList& list);

// The record's marked fields as a settings list, unmarked ones empty.
QByteArray formatList(const spooler::DeviceSettings& record);

}  // namespace mldevmode
