// The calls that draw through the render layer: the form page, a laid-out text and a chart.
#include "engine/instance/MlContext.h"

#include "engine/devices/DeviceAccess.h"
#include "engine/formpage/FormDrawing.h"
#include "engine/forms/FormLayout.h"
#include "engine/graph/GraphCall.h"
#include "engine/include/mlreport.h"
#include "engine/outputs/RecordedCalls.h"
#include "engine/render/Coordinates.h"
#include "engine/render/DirectText.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/TextDrawing.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/sjis/Sjis.h"

namespace {

// The offsets are looked up by field name at compile time, so they follow the header's field table
// when it changes. drawForm compares both fields with exactly 1; another value leaves the option
// off.
constexpr int kPatternText = mlform::fieldOffset(mlform::kHeaderFields, "patternText");
constexpr int kClipText = mlform::fieldOffset(mlform::kHeaderFields, "clipText");

// Without mlSetFont a text is drawn in the page's Mincho face at 10 points.
constexpr const char* kDefaultFace = "\x82\x6c\x82\x72 \x96\xbe\x92\xa9";
// Sizes count tenths of a point, so 100 stands for 10 points.
constexpr int kDefaultSize = 100;

// Takes 64 bits so that the difference of two box edges arrives whole; only the result is
// narrowed. One inch, 2540 hundredths of a millimetre, becomes 1440 twips.
std::int32_t twips(std::int64_t hundredths)
{
    return std::int32_t(mlHundredthsMmToTwips(hundredths));
}

bool flag(int value)
{
    return value == 0 || value == 1;
}

}  // namespace

// Builds a render target from the instance's state and two options of the form header, then
// returns what drawFormPage makes of it. The part is handed on unchecked.
int MlContext::drawForm(int part)
{
    MlDeviceAccess& devices = deviceAccess();
    gdi::DeviceContext* draw = devices.context(m_binding.drawDC);
    // Without a context there is nothing to draw on, as drawing on no context draws nothing.
    if (!draw)
        return 0;
    // A printer is its own reference device. Other kinds use the reference context, and where the
    // lookup gives none the target below falls back to the drawing context.
    gdi::DeviceContext* reference = m_binding.kind == ML_KIND_PRINTER ? draw : devices.context(m_binding.referenceDC);
    const MlRecord header = m_form.header();
    MlRenderTarget target{*draw,
                          reference ? *reference : *draw,
                          m_render,
                          m_form,
                          m_patterns,
                          m_colorMode,
                          header.i32(kPatternText) == 1,
                          header.i32(kClipText) == 1,
                          m_vertShiftGap,
                          m_vertHalfPitch,
                          {}};
    target.imageFolder = m_imageFolder;
    target.imageStretch = m_imageStretch;
    return drawFormPage(target, part);
}

// Checks the layout, then either records the call or draws it. The checks come first, so a value
// out of range or a null text is refused in both cases and never reaches the record.
int MlContext::drawText(const MlCallBox& box, const MlTextCallLayout& layout, const char* text)
{
    const bool valid = layout.align >= 0 && layout.align <= 3 && layout.direction >= 0 && layout.direction <= 3
        && layout.lineMode >= 0 && layout.lineMode <= 2 && flag(layout.breakRules) && flag(layout.justify) && text;
    if (!valid)
        return ML_ERR_PARAMETER;
    const QByteArray bytes(text);
    // The recorded box keeps the caller's units. This returns before a device context is looked
    // up, so recording does not depend on one.
    if (m_record)
        return record(mlrecord::drawText({box.left, box.top, box.right, box.bottom},
                                         {layout.charSpacing, layout.lineSpacing, layout.align, layout.direction,
                                          layout.lineMode, layout.breakRules, layout.justify},
                                         bytes));
    MlDeviceAccess& devices = deviceAccess();
    gdi::DeviceContext* draw = devices.context(m_binding.drawDC);
    if (!draw)
        return 0;
    gdi::DeviceContext* reference = m_binding.kind == ML_KIND_PRINTER ? draw : devices.context(m_binding.referenceDC);
    gdi::DeviceContext& measure = reference ? *reference : *draw;

    // A size above 0 is the sign that a font was set. This one test governs size, width, angle,
    // weight, slant and face, so the font is wholly the caller's or wholly the default.
    const bool fontSet = m_currentFont.size > 0;
    MlTextStyle style;
    style.font.fontNumber = -1;
    style.font.size = fontSet ? m_currentFont.size : kDefaultSize;
    style.font.widthPercent = fontSet ? m_currentFont.widthPercent : 100;
    style.font.angle = fontSet ? m_currentFont.angle : 0;
    style.font.bold = fontSet && m_currentFont.bold;
    style.font.italic = fontSet && m_currentFont.italic;
    style.font.face = sjis::toUnicode(fontSet ? QByteArrayView(m_currentFont.face) : QByteArrayView(kDefaultFace));
    // The layout repeats width, angle and size from style.font, so the font has to be settled
    // before this point.
    mltext::TextParams& p = style.layout;
    p.align = layout.align;
    p.widthPercent = style.font.widthPercent;
    p.angle = style.font.angle;
    p.direction = layout.direction;
    p.size = style.font.size;
    p.lineSpacing = layout.lineSpacing;
    p.charSpacing = layout.charSpacing;
    p.breakRules = layout.breakRules == 1;
    p.justify = layout.justify == 1;
    p.lineMode = layout.lineMode;
    style.x = twips(box.left);
    style.y = twips(box.top);
    // The edges are subtracted before the conversion, and in 64 bits: from -1500000000 to
    // 1500000000 the width is 3000000000, too much for 32 bits until it has become twips.
    style.width = twips(std::int64_t(box.right) - box.left);
    style.height = twips(std::int64_t(box.bottom) - box.top);
    style.color = effectiveTextColor();
    style.bkColor = effectiveBkColor();
    style.decorated = false;

    // The two false values are the pattern and clip options that drawForm reads from the form
    // header; a direct text has neither.
    MlRenderTarget target{*draw, measure, m_render,       m_form,          m_patterns, m_colorMode,
                          false, false,   m_vertShiftGap, m_vertHalfPitch, {}};
    mlDrawDirectText(target, style, bytes);
    return 0;
}

// The binding's kind decides between recording and drawing. The kind of chart and the texts are
// not checked here, and the result comes from the record or from mlgraph::drawGraph.
int MlContext::drawGraph(int kind, QRect hundredthsMm, const mlgraph::ChartTexts& texts)
{
    const MlRenderState& state = m_render;
    if (state.binding.kind == ML_KIND_RECORD) {
        // The rectangle is recorded as position and size, whereas drawText records four edges.
        return record(mlrecord::drawGraph(kind, hundredthsMm.x(), hundredthsMm.y(), hundredthsMm.width(),
                                          hundredthsMm.height(), texts.values, texts.fonts, texts.axis, texts.series,
                                          texts.categories));
    }
    MlDeviceAccess& devices = deviceAccess();
    gdi::DeviceContext* draw = devices.context(state.binding.drawDC);
    // Without a context there is nothing to draw on.
    if (!draw)
        return 0;
    gdi::DeviceContext* reference = state.binding.kind == ML_KIND_PRINTER ? draw
                                                                          : devices.context(state.binding.referenceDC);
    MlRenderTarget target{
        *draw, reference ? *reference : *draw, state, m_form, m_patterns, m_colorMode, false, false, false, false, {}};
    return mlgraph::drawGraph(target, kind, hundredthsMm, texts);
}
