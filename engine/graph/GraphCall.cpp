/*
 * Brings a chart from an API call or a form page to the drawing code. Both routes end in
 * drawGraph, which parses the texts, converts the box from hundredths of a millimetre to device
 * pixels and calls drawChart. Record instances never get that far: a call is stored with its box
 * and texts unconverted, and a form item is skipped.
 */
#include "engine/graph/GraphCall.h"

#include "engine/DeviceAccess.h"
#include "engine/FormLayout.h"
#include "engine/MlContext.h"
#include "engine/Page.h"
#include "engine/RecordedCalls.h"
#include "engine/graph/ChartDrawing.h"
#include "engine/graph/GraphItem.h"
#include "engine/include/mlreport.h"
#include "engine/render/Coordinates.h"
#include "engine/render/RenderTarget.h"

#include <new>

namespace mlgraph {

namespace {

// Hundredths of a millimetre to twips, then scaled to device pixels; positions from the origin.
std::int64_t twips(std::int64_t hundredths)
{
    // 2540 hundredths of a millimetre and 1440 twips are both one inch.
    return hundredths * 1440 / 2540;
}

int devicePixels(const MlRenderState& state, std::int64_t twipValue, std::int32_t origin)
{
    // The scale is applied before the origin is subtracted, so the origin counts in scaled twips.
    // At 50 % and 600 pixels per inch, 1440 twips from origin 0 become 720 and then 300 pixels.
    return int((twipValue * state.scale / 100 - origin) * state.binding.drawResolution / 1440);
}

QRect deviceBox(const MlRenderState& state, QRect hundredthsMm)
{
    // Width and height are extents, not positions, so they pass 0 as origin; otherwise moving the
    // origin would resize the chart.
    return QRect(devicePixels(state, twips(hundredthsMm.x()), state.originX),
                 devicePixels(state, twips(hundredthsMm.y()), state.originY),
                 devicePixels(state, twips(hundredthsMm.width()), 0),
                 devicePixels(state, twips(hundredthsMm.height()), 0));
}

}  // namespace

int drawGraph(MlRenderTarget& target, int kind, QRect hundredthsMm, const ChartTexts& texts)
{
    ChartDescription chart;
    // Only running out of memory while parsing becomes a result code here; drawChart runs outside
    // the try block.
    try {
        chart = parseChart(kind, texts, target.colorMode);
    } catch (const std::bad_alloc&) {
        return ML_ERR_MEMORY;
    }
    return drawChart(target, chart, deviceBox(target.state, hundredthsMm));
}

int drawGraphCall(MlContext& context, int kind, QRect hundredthsMm, const ChartTexts& texts)
{
    const MlRenderState& state = context.renderState();
    // Tested before any device context is looked up, since recording needs none.
    if (state.binding.kind == ML_KIND_RECORD) {
        return context.record(mlrecord::drawGraph(kind, hundredthsMm.x(), hundredthsMm.y(), hundredthsMm.width(),
                                                  hundredthsMm.height(), texts.values, texts.fonts, texts.axis,
                                                  texts.series, texts.categories));
    }
    MlDeviceAccess& devices = deviceAccess();
    gdi::DeviceContext* draw = devices.context(state.binding.drawDC);
    // Without a context there is nothing to draw on.
    if (!draw)
        return 0;
    // A printer serves as its own reference. Other kinds use their reference context, or the
    // drawing context if there is none.
    gdi::DeviceContext* reference = state.binding.kind == ML_KIND_PRINTER ? draw
                                                                          : devices.context(state.binding.referenceDC);
    MlRenderTarget target{*draw,
                          reference ? *reference : *draw,
                          state,
                          context.form(),
                          context.patterns(),
                          context.colorMode(),
                          false,
                          false,
                          false,
                          false,
                          {}};
    return drawGraph(target, kind, hundredthsMm, texts);
}

void drawGraphItem(MlRenderTarget& target, const MlPage& page, int index)
{
    // A record instance keeps the form and its values; the chart is drawn when it is played.
    if (target.state.binding.kind == ML_KIND_RECORD)
        return;
    const MlRecord record = page.record(mlform::kBig, index);
    const std::optional<QByteArray> definition = page.runText(mlform::kBig, index);
    if (!definition)
        return;
    // A fixed item passes no value, which makes graphItem take the values from the definition
    // itself; any other item passes the page's value for this index, which replaces them.
    const bool fixed = record.i16(mlform::big::kFixed) == 1;
    const std::optional<GraphItem> item = graphItem(*definition,
                                                    fixed ? std::nullopt : std::optional(page.bigValue(index)));
    if (!item)
        return;
    // The record holds twips, while drawGraph takes hundredths of a millimetre and converts back,
    // so that both routes share one conversion to pixels.
    const auto hundredths = [](std::int32_t twipValue) { return int(mlTwipsToHundredthsMm(twipValue)); };
    const QRect box(hundredths(record.i32(mlform::fieldOffset(mlform::kBigFields, "x"))),
                    hundredths(record.i32(mlform::fieldOffset(mlform::kBigFields, "y"))),
                    hundredths(record.i32(mlform::fieldOffset(mlform::kBigFields, "width"))),
                    hundredths(record.i32(mlform::fieldOffset(mlform::kBigFields, "height"))));
    drawGraph(target, item->kind, box, item->texts);
}

}  // namespace mlgraph
