#pragma once

#include "engine/barcodes/BarcodeSymbols.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QPoint>
#include <QRect>

#include <cstdint>
#include <optional>
#include <vector>

namespace gdi {
class DeviceContext;
}
class MlPage;
struct MlRenderState;
struct MlRenderTarget;

// A barcode in device pixels: the corner it starts from, the bar length, the orientation
// (0 upright left to right, 1 lying top to bottom, 2 upright right to left, 3 lying bottom to top).
struct MlBarcodeGeometry {
    QPoint corner;
    int length = 0;
    int orientation = 0;
};

// Hundredths of a millimetre as pixels of the drawing context: v × scale / 100 × resolution / 2540.
int mlBarcodePixels(const MlRenderState& state, std::int64_t hundredths);
// The widths of a symbology from a widths list in hundredths of a millimetre (empty or all zero for
// the defaults of the 0.44 mm module) and a gap in hundredths of a millimetre.
mlbarcode::Widths mlBarcodeWidths(const MlRenderState& state, int symbology, const std::vector<std::int64_t>& widths,
                                  std::int64_t gap);
// The sum of the element widths along the symbol.
std::int64_t mlBarcodeLength(const std::vector<mlbarcode::Element>& elements, const mlbarcode::Widths& widths);

// Fills the bars in black; false when the context has nothing to draw on.
bool mlDrawBars(gdi::DeviceContext& dc, const std::vector<mlbarcode::Element>& elements,
                const mlbarcode::Widths& widths, const MlBarcodeGeometry& geometry);
// A barcode item on a window: black stripes 3 pixels thick every 6 pixels across its box, upright
// for orientations 0 and 2, lying for 1 and 3.
void mlDrawBarcodePlaceholder(gdi::DeviceContext& dc, const QRect& box, int orientation);

// A BIG barcode item's definition: after its name the TAB-separated symbology, orientation, bar
// length (tenths of a millimetre), eight widths and the gap (hundredths of a millimetre), the check
// flag and the fixed code. None for a definition without those tokens as numbers.
struct MlBarcodeItem {
    int symbology = 0;
    int orientation = 0;
    std::int64_t length = 0;
    std::vector<std::int64_t> widths;
    std::int64_t gap = 0;
    bool check = false;
    QByteArray fixedCode;
};
std::optional<MlBarcodeItem> mlBarcodeItem(QByteArrayView definition);

// Draws the barcode item of a page: the fixed code, or the value of the field; a window shows the
// placeholder, a record instance nothing. A code the item's symbology refuses draws nothing.
void mlDrawBarcodeItem(MlRenderTarget& target, const MlPage& page, int index);
