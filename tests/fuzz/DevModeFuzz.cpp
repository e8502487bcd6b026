// Settings files and settings lists are given by the caller: a record read back from any bytes,
// and a list parsed from any text, merge into a printer's record and format as a list again.
#include "engine/devices/DevModeList.h"
#include "platform/spooler/DeviceSettings.h"

#include <cstdint>
#include <cstdlib>
#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    spooler::DeviceSettings printer;
    static_cast<void>(spooler::DeviceSettings::deviceNameOf(bytes));
    if (const std::optional<spooler::DeviceSettings> read = spooler::DeviceSettings::fromBytes(bytes)) {
        // What is read back is written as a record that reads back.
        if (!spooler::DeviceSettings::fromBytes(read->toBytes()))
            std::abort();
        if (read->sameLayout(printer))
            printer = *read;
    }
    // A list is a text without terminator inside.
    const QByteArrayView text = bytes.first(bytes.indexOf('\0') < 0 ? bytes.size() : bytes.indexOf('\0'));
    if (const std::optional<mldevmode::SettingsList> list = mldevmode::parseList(text)) {
        mldevmode::mergeList(printer, *list);
        const std::optional<mldevmode::SettingsList> formatted = mldevmode::parseList(mldevmode::formatList(printer));
        if (!formatted || formatted->fields != list->fields)
            std::abort();
    }
    return 0;
}
