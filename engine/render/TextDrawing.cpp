/*
 * Draws one text in three stages: a record is decoded into a style, the style's font is selected
 * on the contexts, and a painter built for this one text lays it out and puts it on the drawing
 * context. Layout works in a measuring space finer than pixels, and lengths are converted to
 * device pixels where something is drawn or clipped. Characters go out as glyphs or text, or as
 * filled outlines where a pattern brush applies, and underlines and strike-throughs follow on top.
 * The font must be selected before painting starts, since plain text output names no font of its
 * own. The context's pen, background mode and clip are shared with other objects, so the steps
 * that change them for a decorated text put them back.
 */
#include "engine/render/TextDrawing.h"

#include "engine/forms/FormLayout.h"
#include "engine/render/Coordinates.h"
#include "engine/render/PenBrush.h"
#include "engine/render/RenderState.h"
#include "engine/render/TextFonts.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Path.h"

#include <QGlyphRun>

#include <array>
#include <optional>

namespace {

using mlform::fieldOffset;
using mlform::kTextFields;

// Offsets are looked up by field name at compile time. The width and sign of each field are not
// part of them: they are fixed by the accessor used in mlTextStyle, so a change in the field table
// may need a change there too.
constexpr int kBkMode = fieldOffset(kTextFields, "bkMode");
constexpr int kBrush = fieldOffset(kTextFields, "brush");
constexpr int kAlign = fieldOffset(kTextFields, "align");
constexpr int kWidthPercent = fieldOffset(kTextFields, "widthPercent");
constexpr int kFont = fieldOffset(kTextFields, "font");
constexpr int kAngle = fieldOffset(kTextFields, "angle");
constexpr int kDirection = fieldOffset(kTextFields, "direction");
constexpr int kSize = fieldOffset(kTextFields, "size");
constexpr int kLineSpacing = fieldOffset(kTextFields, "lineSpacing");
constexpr int kCharSpacing = fieldOffset(kTextFields, "charSpacing");
constexpr int kBold = fieldOffset(kTextFields, "bold");
constexpr int kItalic = fieldOffset(kTextFields, "italic");
constexpr int kUnderline = fieldOffset(kTextFields, "underline");
constexpr int kStrike = fieldOffset(kTextFields, "strike");
constexpr int kBreakRules = fieldOffset(kTextFields, "breakRules");
constexpr int kJustify = fieldOffset(kTextFields, "justify");
constexpr int kLineMode = fieldOffset(kTextFields, "lineMode");
constexpr int kOutline = fieldOffset(kTextFields, "outline");
constexpr int kColumns = fieldOffset(kTextFields, "columns");
constexpr int kColumnGap = fieldOffset(kTextFields, "columnGap");
constexpr int kUnderlineGap = fieldOffset(kTextFields, "underlineGap");
constexpr int kIndent = fieldOffset(kTextFields, "indent");
constexpr int kY = fieldOffset(kTextFields, "y");
constexpr int kWidth = fieldOffset(kTextFields, "width");
constexpr int kHeight = fieldOffset(kTextFields, "height");
constexpr int kColor = fieldOffset(kTextFields, "color");
constexpr int kBkColor = fieldOffset(kTextFields, "bkColor");
constexpr int kMarginLeft = fieldOffset(kTextFields, "marginLeft");
constexpr int kMarginTop = fieldOffset(kTextFields, "marginTop");

constexpr int kSpacingBias = 128;  // spacing bytes hold points + 128
constexpr int kHalfMm = 50;  // hundredths of a millimetre
// The kind that is drawn twice. Its pen is that of kind 5; the second line comes from
// drawUnderline and drawStrike, which test for this value.
constexpr int kDoubledLine = 6;

// Tenths of a millimetre on the drawing device, times the scale.
int tenthsMmToDevice(const MlRenderState& state, int tenths)
{
    // Widened before the multiplication, so that the step from tenths to hundredths cannot
    // overflow an int.
    return mlScaled(state, mlHundredthsMmToPixels(std::int64_t(tenths) * 10, state.binding.drawResolution));
}

// A width in pixels times scale / 100, rounded up.
int scaledUp(const MlRenderState& state, int pixels)
{
    // Adding 99 rounds a positive product up, so a thin line does not vanish at small scales: 1
    // pixel gives (50 + 99) / 100 = 1 at scale 50 and (150 + 99) / 100 = 2 at scale 150.
    return int((std::int64_t(pixels) * state.scale + 99) / 100);
}

// The pen of an underline or strike-through kind; none for 0 and unknown kinds.
std::optional<gdi::Pen> decorationPen(const MlRenderState& state, int kind, const QColor& color)
{
    // The broken kinds 1 to 4 stay one pixel wide at any scale; the solid kinds grow with it.
    switch (kind) {
    case 1:
        return gdi::Pen(gdi::PenStyle::Dash, 1, color);
    case 2:
        return gdi::Pen(gdi::PenStyle::Dot, 1, color);
    case 3:
        return gdi::Pen(gdi::PenStyle::DashDot, 1, color);
    case 4:
        return gdi::Pen(gdi::PenStyle::DashDotDot, 1, color);
    case 5:
    case kDoubledLine:
        return gdi::Pen(gdi::PenStyle::Solid, scaledUp(state, 1), color);
    case 7:
        // The thickness is converted to whole pixels first and scaled afterwards, so rounding
        // happens twice.
        return gdi::Pen(gdi::PenStyle::Solid,
                        scaledUp(state, mlHundredthsMmToPixels(kHalfMm, state.binding.drawResolution)), color);
    default:
        return std::nullopt;
    }
}

// Draws with a pen of its own and leaves the context's pen, which the drawing cache knows, as it was.
class DecorationPainter {
public:
    // Selecting the new pen hands back the old one, which is held by value until the destructor
    // selects it again. Copying is deleted because a copy would restore the pen a second time,
    // possibly in the middle of other drawing.
    DecorationPainter(gdi::DeviceContext& dc, const gdi::Pen& pen) : m_dc(dc), m_previous(dc.select(pen)) { }
    ~DecorationPainter() { m_dc.select(m_previous); }
    DecorationPainter(const DecorationPainter&) = delete;
    DecorationPainter& operator=(const DecorationPainter&) = delete;

    void line(QPoint from, QPoint to)
    {
        m_dc.moveTo(from);
        m_dc.lineTo(to);
    }

private:
    gdi::DeviceContext& m_dc;
    const gdi::Pen m_previous;
};

// One text being drawn: its style, fonts, layout and colours.
class TextPainter {
public:
    TextPainter(MlRenderTarget& target, const MlTextStyle& style, const MlTextFont& font)
        : m_target(target), m_state(target.state), m_style(style), m_font(font),
          m_params(withFontFlags(style.layout, font, target)), m_device{target.state.scale,
                                                                        target.state.binding.drawResolution},
          m_color(mlColor(mlObjectColors(target, style.color, style.bkColor).color))
    { }

    void draw(QByteArrayView text)
    {
        // The box mixes units: its origin is in device pixels with the margins already added,
        // while its width and height are in the layout's measuring space.
        const mltext::TextBox box{boxOrigin(), spaceOf(m_style.width), spaceOf(m_style.height)};
        const mltext::BreakLists lists{m_state.lineStartChars, m_state.lineEndChars};
        const mltext::TextLayout layout = mltext::layoutText(text, m_params, box, lists, m_font, m_device);
        // The clip must be in place before the first glyph and stay until the decorations are
        // drawn, because it applies to them as well.
        const bool clip = m_style.decorated && m_target.clipText;
        if (clip) {
            const QRect area = clipArea(layout.vertical);
            // QRect's right() and bottom() are the last pixels inside, while the clip call is
            // given the edges just past them: an area whose right() is 109 is passed as 110.
            m_target.draw.intersectClipRect(area.left(), area.top(), area.right() + 1, area.bottom() + 1);
        }
        if (usesPattern())
            drawOutlines(layout);
        else
            drawGlyphs(layout);
        if (m_style.decorated)
            drawDecorations(layout);
        if (clip)
            m_target.draw.removeClip();
    }

private:
    // Static and working on a copy, because it runs in the constructor's initialiser list to build
    // the const m_params. It adds what the record does not hold: whether the face is a vertical
    // one, and the settings that depend on the target.
    static mltext::TextParams withFontFlags(mltext::TextParams params, const MlTextFont& font,
                                            const MlRenderTarget& target)
    {
        params.verticalFace = font.verticalFace();
        params.shiftGap = target.vertShiftGap;
        params.halfPitch = target.vertHalfPitch;
        params.widenSingleLine = target.state.binding.kind != ML_KIND_WINDOW;
        return params;
    }

    // Form twips to the measuring space, using the reference context's resolution rather than the
    // drawing one's; dev() makes the step from that space to device pixels.
    std::int64_t spaceOf(std::int32_t twips) const
    {
        const MlOutputBinding& b = m_state.binding;
        return mltext::twipsToSpace(twips, b.referenceResolution, b.referencePixelSize);
    }
    int dev(std::int64_t thousandths) const { return mltext::spaceToDevice(thousandths, m_device); }

    QPoint boxOrigin() const
    {
        // The margins are rounded to pixels apart from the box position. clipArea adds them up in
        // the same way, so the clip and the text start from the same point.
        return mlDevicePoint(m_state, m_style.x, m_style.y)
            + QPoint(tenthsMmToDevice(m_state, m_style.marginLeft), tenthsMmToDevice(m_state, m_style.marginTop));
    }

    // The box moved by its margins and widened by what the glyphs may reach beyond it.
    QRect clipArea(bool vertical) const
    {
        const QPoint margins(tenthsMmToDevice(m_state, m_style.marginLeft),
                             tenthsMmToDevice(m_state, m_style.marginTop));
        const QPoint topLeft = mlDevicePoint(m_state, m_style.x, m_style.y) + margins;
        // The far corner is added in 64 bits, as position plus width may exceed 32 bits. The
        // margins are added here too: they shift the box without shrinking it.
        const QPoint bottomRight = mlDevicePoint(m_state, std::int64_t(m_style.x) + m_style.width,
                                                 std::int64_t(m_style.y) + m_style.height)
            + margins;
        int left = topLeft.x();
        int top = topLeft.y();
        int right = bottomRight.x();
        int bottom = bottomRight.y();
        const std::int64_t size = mltext::sizeToSpace(m_params.size);
        const std::int64_t spacing = mltext::pointsToSpace(m_params.charSpacing);
        // Line mode 1 puts the allowance across the lines on the left of vertical text and at the
        // bottom of horizontal text; other modes put it on the right and at the top.
        const bool upwards = m_params.lineMode == 1;
        if (vertical) {
            const int half = dev(mltext::verticalPitch(m_params) / 2);
            if (upwards)
                left -= half;
            else
                right += half;
            // Two character steps at both ends of the column, a step being the size plus the
            // character spacing.
            const int along = dev(2 * (size + spacing));
            top -= along;
            bottom += along;
        } else {
            // One character width plus twice the spacing on both sides. At a width of 50 percent
            // and no spacing this is half the text size.
            const int across = dev(size * m_params.widthPercent / 100 + 2 * spacing);
            left -= across;
            right += across;
            const int pitch = dev(mltext::horizontalPitch(m_params));
            if (upwards)
                bottom += pitch;
            else
                top -= pitch;
        }
        // The edges so far lie just past the area, so one is taken off to suit QRect's inclusive
        // corners; draw() adds it back.
        return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    }

    bool usesPattern() const
    {
        // The type must be exactly 1. Other non-zero values set the pitch bit in the font entry
        // but do not qualify here, so such text is drawn as ordinary glyphs.
        return m_style.decorated && m_target.patternText && m_style.brush != kMlBrushSolid
            && m_font.entry().trueType == 1;
    }

    // Vertical text stands upright in its column; a narrow glyph keeps to the column's middle.
    QPoint glyphPosition(const mltext::LaidChar& c, const mltext::LaidLine& line, bool vertical) const
    {
        if (!vertical)
            return c.position;
        // The extent is in whole measuring units and dev() takes thousandths of them, hence the
        // factor.
        const int width = dev(std::int64_t(m_font.extent(c.code).width) * mltext::kThousandths);
        // A glyph of 20 pixels in a column of 40 moves right by 10. One wider than the column
        // would get a negative shift, so it is held at the column's left edge.
        return c.position + QPoint(std::max(0, (line.box.width() - width) / 2), 0);
    }

    // Calls draw(position, character, text, vertical form) for every character that shows: the vertical form
    // is the glyph the "@" face writes the character with in a vertical layout, 0 where the
    // character keeps its upright form and is drawn as text.
    template <typename Draw> void forEachGlyph(const mltext::TextLayout& layout, Draw&& draw) const
    {
        for (const mltext::LaidLine& line : layout.lines)
            for (int i = line.first; i < line.first + line.count; ++i) {
                const mltext::LaidChar& c = layout.chars[std::size_t(i)];
                const QString& glyph = m_font.glyph(c.code);
                // Blanks can be skipped without disturbing the rest, because the layout has
                // already given each character its own position. The test looks at the first
                // character of the converted text.
                if (glyph.isEmpty() || glyph.front() == QLatin1Char(' ') || glyph.front() == QChar(0x3000))
                    continue;
                const quint32 vertical = layout.vertical ? m_font.verticalGlyph(c.code) : 0;
                draw(glyphPosition(c, line, layout.vertical), c.code, glyph, vertical);
            }
    }

    // Upright glyphs of the output face are gathered into runs and drawn at once; a turned font
    // turns each glyph about its own cell, so those go one by one, as do vertical forms and
    // characters the face lacks (drawn as text, from a fallback face). Output keeps the order of
    // the characters, so that a document's text reads back in it. A device that keeps text
    // records (a metafile) is given the characters as text.
    void drawGlyphs(const mltext::TextLayout& layout)
    {
        gdi::DeviceContext& dc = m_target.draw;
        // Mode 1 is transparent, so the cells of the characters do not paint over what lies
        // beneath.
        mlSelectBkMode(m_target, 1);
        dc.setTextColor(m_color);
        const bool asGlyphs = !dc.keepsText();
        // A run needs a font without escapement; with any turn, the glyphs are sent out one at a
        // time.
        const bool gather = asGlyphs && m_font.output().spec().escapement == 0;
        // The position of the first glyph in the pending run. Empty means that nothing is waiting,
        // which makes drawGathered a no-op.
        std::optional<QPoint> origin;
        // Room for every glyph of the text, kept from one run to the next.
        QList<quint32> glyphs;
        QList<QPointF> positions;
        if (gather) {
            glyphs.reserve(qsizetype(layout.chars.size()));
            positions.reserve(qsizetype(layout.chars.size()));
        }
        const auto drawGathered = [&] {
            if (!origin)
                return;
            {
                // The run shares the data of both lists, so it goes out of scope before they are
                // cleared. Clearing a list that is still shared would detach it to a new buffer
                // and lose the room reserved above.
                QGlyphRun gathered;
                gathered.setRawFont(m_font.outputFace());
                gathered.setGlyphIndexes(glyphs);
                gathered.setPositions(positions);
                dc.glyphRunOut(origin->x(), origin->y(), gathered);
            }
            origin.reset();
            glyphs.clear();
            positions.clear();
        };
        forEachGlyph(layout, [&](QPoint at, mltext::CharCode code, const QString& glyph, quint32 vertical) {
            // No run is fetched for a vertical form or for a device that keeps text. A null result
            // also means that the output face lacks the character, and the code below then falls
            // back to textOut.
            const QGlyphRun* run = vertical == 0 && asGlyphs ? m_font.run(code) : nullptr;
            if (gather && run) {
                if (!origin)
                    origin = at;
                // Positions in the gathered run are relative to its origin. With the origin at
                // (100, 50), a character at (130, 50) has its glyphs shifted by (30, 0).
                const QPointF shift = at - *origin;
                glyphs += run->glyphIndexes();
                for (const QPointF& position : run->positions())
                    positions.append(position + shift);
                return;
            }
            // The waiting run goes out before this single character; otherwise the character would
            // overtake those that precede it in the text.
            drawGathered();
            if (vertical != 0)
                dc.formGlyphOut(at.x(), at.y(), m_font.verticalForms()->run(vertical), glyph);
            else if (run)
                dc.glyphRunOut(at.x(), at.y(), *run);
            else
                dc.textOut(at.x(), at.y(), glyph);
        });
        // The last run has no later character to push it out, so it is drawn here.
        drawGathered();
    }

    // Pattern-filled characters: each outline filled with the text's brush, stroked with a hairline
    // in the text colour or not at all.
    void drawOutlines(const mltext::TextLayout& layout)
    {
        const MlObjectColors colors = mlObjectColors(m_target, m_style.color, m_style.bkColor);
        // If the brush or the pen cannot be selected, the characters are left out, but draw()
        // still goes on to the decorations.
        if (!mlSelectBrush(m_target, m_style.brush, colors.color, colors.bkColor))
            return;
        // Without an outline the pen value is 0, so the shapes are filled and not stroked.
        if (!mlSelectPen(m_target, m_style.outline ? mlLinePenValue(0) : 0, colors.color))
            return;
        mlSelectBkMode(m_target, m_style.bkMode == 2 ? 2 : 1);
        m_target.draw.setTextColor(m_color);
        forEachGlyph(layout, [&](QPoint at, mltext::CharCode, const QString& glyph, quint32 vertical) {
            if (vertical != 0) {
                m_target.draw.strokeAndFillGlyphRun(at.x(), at.y(), m_font.verticalForms()->run(vertical));
                return;
            }
            gdi::Path path;
            path.addText(at, m_font.output(), glyph);
            m_target.draw.strokeAndFillPath(path);
        });
        // Back to mode 1, so that the decorations are drawn under the same background mode as
        // after drawGlyphs.
        mlSelectBkMode(m_target, 1);
    }

    void drawDecorations(const mltext::TextLayout& layout)
    {
        const std::optional<gdi::Pen> underline = decorationPen(m_state, m_style.underline, m_color);
        const std::optional<gdi::Pen> strike = decorationPen(m_state, m_style.strike, m_color);
        const int halfMm = mlScaled(m_state, mlHundredthsMmToPixels(kHalfMm, m_state.binding.drawResolution));
        // The stored gap is biased by 50: 50 puts the line at the edge of the line box, 60 puts it
        // 1 mm away, and 30 moves it 2 mm into the box.
        const int distance = tenthsMmToDevice(m_state, m_style.underlineGap - 50);
        for (const mltext::LaidLine& line : layout.lines) {
            // A line without characters gets no decoration, even though it has a box.
            if (line.count == 0)
                continue;
            // The second line of a doubled underline lies twice half a millimetre, so about 1 mm,
            // beyond the first.
            if (underline)
                drawUnderline(line.box, layout.vertical, *underline, distance, 2 * halfMm);
            if (strike)
                drawStrike(line.box, layout.vertical, *strike, halfMm);
        }
    }

    void drawUnderline(const QRect& box, bool vertical, const gdi::Pen& pen, int distance, int second)
    {
        DecorationPainter painter(m_target.draw, pen);
        const int repeats = m_style.underline == kDoubledLine ? 2 : 1;
        for (int k = 0; k < repeats; ++k) {
            if (vertical) {
                // In vertical text the underline runs down the left side of the column, and both a
                // larger gap and the second line move it further left.
                const int x = box.left() - distance - k * second;
                painter.line(QPoint(x, box.top()), QPoint(x, box.bottom() + 1));
            } else {
                // bottom() is the last row inside the box, so 1 is added to reach its edge. With
                // bottom() 99, no gap and a step of 12, a doubled underline lies at 100 and 112.
                const int y = box.bottom() + 1 + distance + k * second;
                painter.line(QPoint(box.left(), y), QPoint(box.right() + 1, y));
            }
        }
    }

    void drawStrike(const QRect& box, bool vertical, const gdi::Pen& pen, int halfMm)
    {
        DecorationPainter painter(m_target.draw, pen);
        const bool doubled = m_style.strike == kDoubledLine;
        // A doubled strike-through lies half a millimetre to either side of the middle, which
        // gives it the same spacing as a doubled underline. A single one uses just the first
        // shift, 0.
        const std::array<int, 2> shifts = doubled ? std::array<int, 2>{-halfMm, halfMm} : std::array<int, 2>{0, 0};
        for (std::size_t k = 0; k < (doubled ? 2u : 1u); ++k) {
            const int shift = shifts[k];
            if (vertical) {
                const int x = box.left() + box.width() / 2 + shift;
                painter.line(QPoint(x, box.top()), QPoint(x, box.bottom() + 1));
            } else {
                const int y = box.top() + box.height() / 2 + shift;
                painter.line(QPoint(box.left(), y), QPoint(box.right() + 1, y));
            }
        }
    }

    // The target, style and font are held by reference and must outlive the painter. mlDrawText
    // meets this by using it as a temporary within one statement.
    MlRenderTarget& m_target;
    const MlRenderState& m_state;
    const MlTextStyle& m_style;
    const MlTextFont& m_font;
    const mltext::TextParams m_params;
    const mltext::DeviceScale m_device;
    const QColor m_color;
};

}  // namespace

MlTextStyle mlTextStyle(MlRecord record)
{
    MlTextStyle style;
    // The values are positional, so their order must match the members of the key. The face name
    // stays empty, which makes the font selection look up the font number in the form's own list.
    style.font = {record.i16(kFont),  record.i16(kSize),     record.i16(kWidthPercent),
                  record.i16(kAngle), record.u8(kBold) == 1, record.u8(kItalic) == 1};
    mltext::TextParams& p = style.layout;
    // Size, width percentage and angle are stored here as well as in the font key: the key picks
    // the font, while the layout computes with its own copies. A style made by hand must keep the
    // two in step.
    p.align = record.i16(kAlign);
    p.widthPercent = record.i16(kWidthPercent);
    p.angle = record.i16(kAngle);
    p.direction = record.i16(kDirection);
    p.size = record.i16(kSize);
    // The bias lets an unsigned byte hold negative spacing: 128 gives 0, 125 gives -3 and 131
    // gives 3.
    p.lineSpacing = record.u8(kLineSpacing) - kSpacingBias;
    p.charSpacing = record.u8(kCharSpacing) - kSpacingBias;
    // Flag bytes count as set when they are exactly 1; any other value reads as false.
    p.breakRules = record.u8(kBreakRules) == 1;
    p.justify = record.u8(kJustify) == 1;
    p.lineMode = record.u8(kLineMode);
    p.columns = record.u8(kColumns);
    p.columnGap = record.u8(kColumnGap);
    p.indent = record.i16(kIndent);
    style.x = record.i32(mlform::text::kX);
    style.y = record.i32(kY);
    style.width = record.i32(kWidth);
    style.height = record.i32(kHeight);
    style.marginLeft = record.i16(kMarginLeft);
    style.marginTop = record.i16(kMarginTop);
    style.color = record.u32(kColor);
    style.bkColor = record.u32(kBkColor);
    style.brush = record.i16(kBrush);
    style.bkMode = record.i16(kBkMode);
    style.outline = record.u8(kOutline) == 1;
    style.underline = record.u8(kUnderline);
    style.strike = record.u8(kStrike);
    style.underlineGap = record.i16(kUnderlineGap);
    // The decorated flag keeps its default of true, so a text read from a record gets its
    // decorations, and clipping and pattern fill where the target allows them.
    return style;
}

void mlDrawText(MlRenderTarget& target, const MlTextStyle& style, QByteArrayView text)
{
    // Checked before a font is selected, so a text that draws nothing leaves the contexts and the
    // kept fonts untouched.
    if (text.isEmpty() || style.font.size <= 0)
        return;
    // Besides returning the font, this selects its measuring font on the reference context and its
    // output font on the drawing context. A later selection may drop the font from the kept list,
    // so the reference is not held beyond this call.
    const MlTextFont& font = mlTextFonts(target).select(target, style.font);
    TextPainter(target, style, font).draw(text);
}

void drawTextObject(MlRenderTarget& target, MlRecord record, const QByteArray& text)
{
    // The temporary style lives until the call returns, which is long enough for the painter's
    // reference to it.
    mlDrawText(target, mlTextStyle(record), text);
}
