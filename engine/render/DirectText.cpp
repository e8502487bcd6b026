#include "engine/render/DirectText.h"

#include "engine/render/RenderTarget.h"
#include "engine/render/TextDrawing.h"
#include "platform/gdi/DeviceContext.h"

#include <optional>

namespace {

// The contexts' objects and colours before the text, put back after it.
class ContextState {
public:
    // Holds the context by reference and its objects by value, so the context must outlive this
    // object.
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
    // A copy would put the saved state back a second time, so copying is ruled out.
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

void mlDrawDirectText(MlRenderTarget& target, const MlTextStyle& style, QByteArrayView text)
{
    const ContextState drawState(target.draw);
    const std::optional<ContextState> referenceState = &target.reference == &target.draw
        ? std::nullopt
        : std::optional<ContextState>(std::in_place, target.reference);
    // The text goes on a transparent background, the state a fresh drawing cache takes the
    // context to be in.
    target.draw.setBkMode(gdi::BkMode::Transparent);
    mlDrawText(target, style, text);
}
