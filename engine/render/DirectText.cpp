// mlDrawText: a text of the caller laid out and drawn as a form TEXT is.
#include "engine/MlContext.h"

#include "engine/RecordedCalls.h"
#include "engine/include/mlreport.h"
#include "engine/render/Coordinates.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/TextDrawing.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/sjis/Sjis.h"

namespace {

// Without mlSetFont a text is drawn in the page's Mincho face at 10 points.
constexpr const char* kDefaultFace = "\x82\x6c\x82\x72 \x96\xbe\x92\xa9";
constexpr int kDefaultSize = 100;

std::int32_t twips(std::int64_t hundredths)
{
    return std::int32_t(mlHundredthsMmToTwips(hundredths));
}

bool flag(int value)
{
    return value == 0 || value == 1;
}

// The contexts' objects and colours before the text, put back after it.
class ContextState {
public:
    explicit ContextState(gdi::DeviceContext& dc)
        : m_dc(dc), m_pen(dc.pen()), m_brush(dc.brush()), m_font(dc.font()), m_text(dc.textColor()), m_bk(dc.bkColor()),
          m_mode(dc.bkMode())
    { }
    ~ContextState()
    {
        m_dc.select(m_pen);
        m_dc.select(m_brush);
        m_dc.select(m_font);
        m_dc.setTextColor(m_text);
        m_dc.setBkColor(m_bk);
        m_dc.setBkMode(m_mode);
    }
    ContextState(const ContextState&) = delete;
    ContextState& operator=(const ContextState&) = delete;

private:
    gdi::DeviceContext& m_dc;
    const gdi::Pen m_pen;
    const gdi::Brush m_brush;
    const gdi::Font m_font;
    const QColor m_text;
    const QColor m_bk;
    const gdi::BkMode m_mode;
};

}  // namespace

int MlContext::drawText(const MlCallBox& box, const MlTextCallLayout& layout, const char* text)
{
    const bool valid = layout.align >= 0 && layout.align <= 3 && layout.direction >= 0 && layout.direction <= 3
        && layout.lineMode >= 0 && layout.lineMode <= 2 && flag(layout.breakRules) && flag(layout.justify) && text;
    if (!valid)
        return ML_ERR_PARAMETER;
    const QByteArray bytes(text);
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

    const bool fontSet = m_currentFont.size > 0;
    MlTextStyle style;
    style.font.fontNumber = -1;
    style.font.size = fontSet ? m_currentFont.size : kDefaultSize;
    style.font.widthPercent = fontSet ? m_currentFont.widthPercent : 100;
    style.font.angle = fontSet ? m_currentFont.angle : 0;
    style.font.bold = fontSet && m_currentFont.bold;
    style.font.italic = fontSet && m_currentFont.italic;
    style.font.face = sjis::toUnicode(fontSet ? QByteArrayView(m_currentFont.face) : QByteArrayView(kDefaultFace));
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
    style.width = twips(std::int64_t(box.right) - box.left);
    style.height = twips(std::int64_t(box.bottom) - box.top);
    style.color = effectiveTextColor();
    style.bkColor = effectiveBkColor();
    style.decorated = false;

    const ContextState drawState(*draw);
    const std::optional<ContextState> referenceState = &measure == draw
        ? std::nullopt
        : std::optional<ContextState>(std::in_place, measure);
    // The text goes on a transparent background, the state a fresh drawing cache takes the
    // context to be in.
    draw->setBkMode(gdi::BkMode::Transparent);
    MlRenderTarget target{*draw, measure, m_render,       m_form,          m_patterns, m_colorMode,
                          false, false,   m_vertShiftGap, m_vertHalfPitch, {}};
    mlDrawText(target, style, bytes);
    return 0;
}
