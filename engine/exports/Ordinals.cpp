/*
 * Gives out the addresses of the exported functions by ordinal, for callers that bind by number
 * instead of by name. A table indexed by the ordinal itself is built on the first lookup and stays
 * unchanged afterwards. A function added to the interface also needs its line here, or its ordinal
 * gives null.
 */
#include "engine/include/mlreport.h"

#include <array>

namespace {

// The signature is lost in the cast, so a caller must cast the pointer back to the function's
// exact type before calling it.
template <typename F> void* address(F* function)
{
    return reinterpret_cast<void*>(function);
}

// Index = ordinal; null where this build has no function of that ordinal.
const std::array<void*, ML_ORD_COUNT + 1>& ordinalTable()
{
    // A local static is initialised once, even when several threads make the first lookup
    // together, and is only read from then on.
    static const std::array<void*, ML_ORD_COUNT + 1> table = [] {
        // The braces set every slot to null, so an ordinal not assigned below stays null. The
        // extra slot lets ordinals index directly, with slot 0 unused.
        std::array<void*, ML_ORD_COUNT + 1> t{};
        t[ML_ORD_SET_FIELD_TEXT] = address(&mlSetFieldText);
        t[ML_ORD_SET_FIELD_GRID] = address(&mlSetFieldGrid);
        t[ML_ORD_SET_FIELD_BARCODE] = address(&mlSetFieldBarcode);
        t[ML_ORD_SET_FIELD_IMAGE] = address(&mlSetFieldImage);
        t[ML_ORD_SET_FIELD_GRAPH] = address(&mlSetFieldGraph);
        t[ML_ORD_SET_LONG] = address(&mlSetLong);
        t[ML_ORD_SET_STRING] = address(&mlSetString);
        t[ML_ORD_GET_LONG] = address(&mlGetLong);
        t[ML_ORD_GET_STRING] = address(&mlGetString);
        t[ML_ORD_GET_FIELD_POINT] = address(&mlGetFieldPoint);
        t[ML_ORD_OPEN] = address(&mlOpen);
        t[ML_ORD_CLOSE] = address(&mlClose);
        t[ML_ORD_SET_FORM] = address(&mlSetForm);
        t[ML_ORD_START_DOC] = address(&mlStartDoc);
        t[ML_ORD_END_PAGE] = address(&mlEndPage);
        t[ML_ORD_END_DOC] = address(&mlEndDoc);
        t[ML_ORD_ABORT_DOC] = address(&mlAbortDoc);
        t[ML_ORD_DRAW_FORM] = address(&mlDrawForm);
        t[ML_ORD_DRAW_LINE] = address(&mlDrawLine);
        t[ML_ORD_DRAW_BOX] = address(&mlDrawBox);
        t[ML_ORD_EXT_DRAW_BOX] = address(&mlExtDrawBox);
        t[ML_ORD_DRAW_ELLIPSE] = address(&mlDrawEllipse);
        t[ML_ORD_EXT_DRAW_ELLIPSE] = address(&mlExtDrawEllipse);
        t[ML_ORD_DRAW_ARC] = address(&mlDrawArc);
        t[ML_ORD_DRAW_POLYGON] = address(&mlDrawPolygon);
        t[ML_ORD_SET_FONT] = address(&mlSetFont);
        t[ML_ORD_EXT_DRAW_TEXT] = address(&mlExtDrawText);
        t[ML_ORD_DRAW_TEXT] = address(&mlDrawText);
        t[ML_ORD_DRAW_GRAPH] = address(&mlDrawGraph);
        t[ML_ORD_DRAW_BARCODE] = address(&mlDrawBarcode);
        t[ML_ORD_DRAW_IMAGE] = address(&mlDrawImage);
        t[ML_ORD_DRAW_DIB] = address(&drawDib);
        t[ML_ORD_GET_OPEN_ERROR] = address(&mlGetOpenError);
        t[ML_ORD_CREATE_BITMAP] = address(&mlCreateBitmap);
        t[ML_ORD_CREATE] = address(&mlCreate);
        t[ML_ORD_GET_JOB_STATUS] = address(&mlGetJobStatus);
        t[ML_ORD_GET_JOB_INFO] = address(&mlGetJobInfo);
        t[ML_ORD_SET_JOB_STATUS] = address(&mlSetJobStatus);
        t[ML_ORD_GET_ALL_JOB_INFO] = address(&mlGetAllJobInfo);
        t[ML_ORD_PRINT_DIALOG] = address(&mlPrintDialog);
        t[ML_ORD_GET_PRINT_DC] = address(&mlGetPrintDC);
        t[ML_ORD_DELETE_PRINT_DC] = address(&mlDeletePrintDC);
        t[ML_ORD_SET_DEV_MODE] = address(&mlSetDevMode);
        t[ML_ORD_GET_PRINTER_NAME] = address(&mlGetPrinterName);
        t[ML_ORD_GET_PRINTER_DEV_MODE] = address(&mlGetPrinterDevMode);
        t[ML_ORD_MAKE_DEV_FILE] = address(&mlMakeDevFile);
        return t;
    }();
    return table;
}

}  // namespace

extern "C" void* mlProcByOrdinal(int32_t ordinal)
{
    // The array access does not check its index, so both ends are tested here; ML_ORD_COUNT itself
    // is still a valid ordinal.
    if (ordinal < 1 || ordinal > ML_ORD_COUNT)
        return nullptr;
    return ordinalTable()[ordinal];
}
