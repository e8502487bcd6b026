#include "engine/graph/GraphCall.h"

#include "engine/forms/FormLayout.h"
#include "engine/forms/Page.h"
#include "engine/graph/ChartDrawing.h"
#include "engine/graph/GraphItem.h"
#include "engine/include/mlreport.h"
#include "engine/render/Coordinates.h"
#include "engine/render/RenderTarget.h"

#include <cstdint>
#include <new>
#include <optional>

namespace mlgraph {

namespace {

// Hundredths of a millimetre to twips, then scaled to device pixels; positions from the origin.
std::int64_t twips(std::int64_t hundredths)
{
    // 2540 hundredths of a millimetre and 1440 twips are both one inch.
    return hundredths * 1440 / 2540;
}

// The layout's integer steps multiply a box's sides by small factors: a box of more pixels than
// this (28 m at 1200 dpi) is refused rather than let them overflow.
constexpr std::int64_t kMostChartPixels = std::int64_t(1) << 24;

std::int64_t devicePixels(const MlRenderState& state, std::int64_t twipValue, std::int32_t origin)
{
    return (twipValue * state.scale / 100 - origin) * state.binding.drawResolution / 1440;
}

std::optional<QRect> deviceBox(const MlRenderState& state, QRect hundredthsMm)
{
    const std::int64_t x = devicePixels(state, twips(hundredthsMm.x()), state.originX);
    const std::int64_t y = devicePixels(state, twips(hundredthsMm.y()), state.originY);
    const std::int64_t width = devicePixels(state, twips(hundredthsMm.width()), 0);
    const std::int64_t height = devicePixels(state, twips(hundredthsMm.height()), 0);
    const auto within = [](std::int64_t v) { return v >= -kMostChartPixels && v <= kMostChartPixels; };
    if (!within(x) || !within(y) || !within(width) || !within(height))
        return std::nullopt;
    return QRect(int(x), int(y), int(width), int(height));
}

}  // namespace

int drawGraph(MlRenderTarget& target, int kind, QRect hundredthsMm, const ChartTexts& texts)
{
    ChartDescription chart;
    try {
        chart = parseChart(kind, texts, target.colorMode);
    } catch (const std::bad_alloc&) {
        return ML_ERR_MEMORY;
    }
    const std::optional<QRect> box = deviceBox(target.state, hundredthsMm);
    return box ? drawChart(target, chart, *box) : ML_ERR_PARAMETER;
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
    const bool fixed = record.i16(mlform::big::kFixed) == 1;
    const std::optional<GraphItem> item = graphItem(*definition,
                                                    fixed ? std::nullopt : std::optional(page.bigValue(index)));
    if (!item)
        return;
    const auto hundredths = [&](const char* field) {
        return mlTwipsToHundredthsMm(record.i32(mlform::fieldOffset(mlform::kBigFields, field)));
    };
    const std::int64_t x = hundredths("x"), y = hundredths("y"), width = hundredths("width");
    const std::int64_t height = hundredths("height");
    // A box whose far edge no int reaches is no box of a page.
    const auto fits = [](std::int64_t from, std::int64_t length) {
        return from >= INT32_MIN && length >= INT32_MIN && from + length >= INT32_MIN && from <= INT32_MAX
            && length <= INT32_MAX && from + length <= INT32_MAX;
    };
    if (!fits(x, width) || !fits(y, height))
        return;
    drawGraph(target, item->kind, QRect(int(x), int(y), int(width), int(height)), item->texts);
}

}  // namespace mlgraph
