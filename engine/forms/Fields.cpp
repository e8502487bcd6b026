#include "engine/forms/Fields.h"

#include "engine/forms/ByteText.h"
#include "engine/forms/FormLayout.h"
#include "engine/forms/Page.h"
#include "engine/forms/Units.h"
#include "engine/include/mlreport.h"

#include <new>

using namespace mlform;

namespace mlfields {
namespace {

constexpr qsizetype kMaxColumnMask = 261;
constexpr char kCellSeparator = '\x07';

// The definition after the field name and its TAB.
QByteArrayView afterName(QByteArrayView definition)
{
    const qsizetype tab = definition.indexOf('\t');
    return tab < 0 ? QByteArrayView() : definition.sliced(tab + 1);
}

}  // namespace

int find(const MlPage* page, int kind, QByteArrayView name, int content)
{
    // Field names are 1 to 30 bytes: no field has an empty one.
    if (!page || name.isEmpty())
        return ML_ERR_NO_FIELD;
    for (const int i : page->recordsNamed(kind, name)) {
        const MlRecord r = page->record(kind, i);
        if (r.i16(text::kValid) != 1)
            continue;
        if (kind == kBig && (r.i16(big::kFixed) != 0 || (content > 0 && r.i16(big::kContent) != content)))
            continue;
        return i;
    }
    return ML_ERR_NO_FIELD;
}

int setText(MlPage* page, QByteArrayView name, QByteArrayView value, const MlEditSettings& settings)
{
    const int index = find(page, kData, name);
    if (index < 0)
        return index;
    const MlEditResult edited = applyEditMask(afterName(*page->runText(kData, index)), value, settings);
    if (edited.text.isEmpty())
        return edited.error;
    // A formatted value is never longer than its mask, so the field's own records hold it.
    std::vector<MlDataSlot>& storage = page->dataSlots();
    const qsizetype room = qsizetype(std::min(page->runLength(kData, index), page->count(kData) - index))
        * kDataSlotBytes;
    const qsizetype length = std::min(edited.text.size(), room);
    storage[index].length = static_cast<std::int16_t>(length);
    for (qsizetype done = 0, slot = index; done < length; done += kDataSlotBytes, ++slot) {
        const qsizetype part = std::min<qsizetype>(kDataSlotBytes, length - done);
        storage[slot].bytes.fill('\0');
        std::copy_n(edited.text.constData() + done, part, storage[slot].bytes.data());
    }
    return edited.error;
}

int setGridRow(MlPage* page, QByteArrayView name, int row, QByteArrayView value, const MlEditSettings& settings,
               char separator)
{
    const int index = find(page, kGrid, name);
    if (index < 0)
        return index;
    const QByteArray definition = *page->runText(kGrid, index);
    const std::vector<QByteArrayView> tokens = bytetext::split(definition, '\t');
    const long long rows = tokens.size() > 2 ? bytetext::toInteger(tokens[2]) : 0;
    if (row > rows)
        return ML_ERR_PARAMETER;
    // Only columns whose mask the definition holds are filled.
    const long long present = tokens.size() > 3 ? (static_cast<long long>(tokens.size()) - 3 + 4) / 5 : 0;
    const long long columns = std::clamp(tokens.size() > 1 ? bytetext::toInteger(tokens[1]) : 0, 0LL, present);

    const std::vector<QByteArrayView> cells = bytetext::split(value, separator);
    int result = 0;
    QByteArray text;
    for (long long c = 0; c < columns; ++c) {
        const QByteArrayView mask = tokens[3 + 5 * c].first(std::min(tokens[3 + 5 * c].size(), kMaxColumnMask));
        const QByteArrayView cell = std::size_t(c) < cells.size() ? cells[c] : QByteArrayView();
        const MlEditResult edited = applyEditMask(mask, cell, settings);
        if (edited.error)
            result = edited.error;
        if (c > 0)
            text.append(kCellSeparator);
        text.append(edited.text);
    }
    try {
        page->setGridRow(index, row - 1, std::move(text));
    } catch (const std::bad_alloc&) {
        return ML_ERR_MEMORY;
    }
    return result;
}

int setBig(MlPage* page, QByteArrayView name, int content, QByteArrayView value)
{
    const int index = find(page, kBig, name, content);
    if (index < 0)
        return index;
    try {
        page->setBigValue(index, value.toByteArray());
    } catch (const std::bad_alloc&) {
        return ML_ERR_MEMORY;
    }
    return 0;
}

QByteArray dataValue(const MlPage& page, int index)
{
    const std::vector<MlDataSlot>& storage = page.dataSlots();
    QByteArray value;
    const qsizetype length = storage.at(index).length;
    for (qsizetype done = 0, slot = index; done < length && slot < qsizetype(storage.size());
         done += kDataSlotBytes, ++slot)
        value.append(storage[slot].bytes.data(), std::min<qsizetype>(kDataSlotBytes, length - done));
    return value;
}

int point(const MlPage* page, QByteArrayView name, QByteArray& text)
{
    struct Place {
        int kind;
        int x;
    };
    for (const Place place : {Place{kData, text::kX}, Place{kGrid, grid::kX}, Place{kBig, big::kX}}) {
        const int index = find(page, place.kind, name);
        if (index < 0)
            continue;
        const MlRecord r = page->record(place.kind, index);
        const std::int64_t x = r.i32(place.x), y = r.i32(place.x + 4);
        const std::int64_t width = r.i32(place.x + 8), height = r.i32(place.x + 12);
        text = QByteArray::number(mlTwipsToHundredthsMm(x)) + ',' + QByteArray::number(mlTwipsToHundredthsMm(y)) + ','
            + QByteArray::number(mlTwipsToHundredthsMm(x + width)) + ','
            + QByteArray::number(mlTwipsToHundredthsMm(y + height));
        return 0;
    }
    return ML_ERR_NO_FIELD;
}

}  // namespace mlfields
