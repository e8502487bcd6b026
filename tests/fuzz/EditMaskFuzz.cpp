// Edit masks take the form's masks and the caller's values: any pair must format safely, and a
// result is never longer than its mask, which the field storage relies on.
#include "engine/forms/EditMask.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    MlEditSettings settings;
    settings.truncate = data[0] & 1;
    if (data[0] & 2)
        settings.fill = char(data[0] >> 2);
    const QByteArrayView rest(reinterpret_cast<const char*>(data) + 1, qsizetype(size) - 1);
    const qsizetype split = rest.indexOf('\0');
    const QByteArrayView mask = split < 0 ? rest : rest.first(split);
    const QByteArrayView value = split < 0 ? QByteArrayView() : rest.sliced(split + 1);
    const MlEditResult result = applyEditMask(mask, value, settings);
    if (result.text.size() > mask.size())
        std::abort();
    return 0;
}
