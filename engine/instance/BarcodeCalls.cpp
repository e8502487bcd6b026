// mlDrawBarcode: the checks, the encoded text for the caller, and the bars on the page.
#include "engine/instance/MlContext.h"

#include "engine/barcodes/BarcodeSymbols.h"
#include "engine/forms/Fields.h"
#include "engine/forms/FormLayout.h"
#include "engine/forms/Page.h"
#include "engine/include/mlreport.h"
#include "engine/outputs/RecordedCalls.h"
#include "engine/render/BarcodeDrawing.h"
#include "engine/render/Coordinates.h"
#include "platform/gdi/DeviceContext.h"

#include <cstring>
#include <optional>

namespace {

// The caller's buffer holds at least 56 bytes; the longest encoded text is 53.
constexpr qsizetype kResultRoom = 56;

// The copy is cut to 55 bytes so the terminator still fits in the caller's 56. A text of 53 bytes
// is copied whole and takes 54 bytes with its terminator.
void copyResult(const QByteArray& text, char* result)
{
    const qsizetype copied = std::min(text.size(), kResultRoom - 1);
    std::memcpy(result, text.constData(), std::size_t(copied));
    result[copied] = '\0';
}

}  // namespace

// When the field is found, its own definition supplies the symbology and check setting, and the
// code is encoded once to test it and to give the caller the text. An encoding error returns
// before `result` or the field is touched. When the field is not found, `result` stays unwritten
// and setFieldBig decides the return value. The field receives the code as given, not the encoded
// text.
int MlContext::setFieldBarcode(QByteArrayView name, QByteArrayView code, char* result)
{
    MlPage* page = m_form.page();
    const int index = mlfields::find(page, mlform::kBig, name, mlform::big::kBarcode);
    if (index >= 0) {
        const std::optional<QByteArray> definition = page->runText(mlform::kBig, index);
        const std::optional<MlBarcodeItem> item = definition ? mlBarcodeItem(*definition) : std::nullopt;
        if (!item)
            return ML_ERR_PARAMETER;
        const mlbarcode::Encoded encoded = mlbarcode::encode(item->symbology, code, item->check);
        if (encoded.error)
            return encoded.error;
        copyResult(encoded.text, result);
    }
    return setFieldBig(name, mlform::big::kBarcode, code);
}

int MlContext::drawBarcode(std::int32_t x, std::int32_t y, std::int32_t height, const char* widths, std::int32_t gap,
                           int symbology, int check, int orientation, const char* code, char* result)
{
    const bool gapped = mlbarcode::hasCharacterGap(symbology);
    // `check` and `gap` are tested only for symbologies with a character gap. For the others
    // `check` is ignored, since the encode call below passes false for them.
    const bool valid = x >= 0 && y >= 0 && height > 0 && orientation >= 0 && orientation <= 3 && code && *code && result
        && mlbarcode::isSymbology(symbology) && (!gapped || ((check == 0 || check == 1) && gap >= 0));
    if (!valid)
        return ML_ERR_PARAMETER;
    // A missing width list is passed on as an empty text, so parseWidths decides what it stands
    // for.
    const std::optional<std::vector<std::int64_t>> widthList = mlbarcode::parseWidths(widths ? QByteArrayView(widths)
                                                                                             : QByteArrayView());
    if (!widthList)
        return ML_ERR_PARAMETER;
    const mlbarcode::Encoded encoded = mlbarcode::encode(symbology, QByteArrayView(code), gapped && check == 1);
    if (encoded.error)
        return encoded.error;
    // The caller gets the text before the field call begins and before recording or drawing, so it
    // is there even when one of these fails or no context exists.
    copyResult(encoded.text, result);
    if (const int rc = beginFieldCall())
        return rc;
    // The record keeps the caller's arguments and raw code, not the encoded text.
    if (m_record)
        return record(mlrecord::drawBarcode({x, y, height}, widths ? QByteArrayView(widths) : QByteArrayView(),
                                            {gap, symbology, check, orientation}, QByteArrayView(code)));
    gdi::DeviceContext* dc = deviceAccess().context(m_binding.drawDC);
    if (!dc)
        return 0;
    const MlBarcodeGeometry geometry{mlDevicePoint(m_render, mlHundredthsMmToTwips(x), mlHundredthsMmToTwips(y)),
                                     mlBarcodePixels(m_render, height), orientation};
    mlDrawBars(*dc, mlbarcode::elements(symbology, encoded.text), mlBarcodeWidths(m_render, symbology, *widthList, gap),
               geometry);
    return 0;
}
