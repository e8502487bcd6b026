/*
 * Lays out a CP932 text as device-pixel character cells and line boxes. The bytes are cut into
 * tokens, breakLines divides these into spans of token indexes, and placeLines turns the spans
 * into laid characters and lines, so breaking has to be complete before placing begins. Both steps
 * share the lengths, spacing and indent that the Layouter's constructor works out once. Sums are
 * kept in thousandths of a measuring unit and become pixels only as positions and sizes are
 * written. The break lists are decoded into a per-thread cache that outlives a single layout.
 */
#include "engine/text/TextLayout.h"

#include "engine/text/GlyphTurn.h"
#include "platform/sjis/Sjis.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

namespace mltext {
namespace {

constexpr char kCR = '\r';
constexpr char kLF = '\n';
constexpr CharCode kSpace = 0x20;
constexpr CharCode kFullWidthSpace = 0x8140;

struct Token {
    int offset = 0;
    int length = 1;
    CharCode code = 0;
    bool doubleByte() const { return length == 2; }
    bool isSpace() const { return code == kSpace || code == kFullWidthSpace; }
    // Letters, digits and signs that a word wrap keeps together; a hyphen or a space ends a word.
    bool isWordChar() const { return length == 1 && code >= 33 && code <= 127 && code != 45; }
};

// The range starts above the control codes, so a lead byte followed by CR or LF stays a single
// character and the break still counts.
constexpr bool isTrailByte(unsigned char c)
{
    return c >= 0x40 && c <= 0xFC && c != 0x7F;
}

// The characters of a CP932 text; a lead byte without its trail byte stands alone.
std::vector<Token> tokenize(QByteArrayView text, bool dropBreaks)
{
    std::vector<Token> tokens;
    tokens.reserve(std::size_t(text.size()));
    for (qsizetype i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A trail byte can have the value of an ASCII letter, such as 0x41, so bytes must be
        // paired in order from the start of the text.
        if (sjis::isLeadByte(c) && i + 1 < text.size() && isTrailByte(static_cast<unsigned char>(text[i + 1]))) {
            tokens.push_back({int(i), 2, CharCode(c << 8 | static_cast<unsigned char>(text[i + 1]))});
            i += 2;
            continue;
        }
        // Dropped breaks still count in the offsets, which index the caller's bytes and not the
        // token list.
        if (!(dropBreaks && (c == kCR || c == kLF)))
            tokens.push_back({int(i), 1, CharCode(c)});
        ++i;
    }
    return tokens;
}

std::vector<CharCode> codesOf(QByteArrayView list)
{
    std::vector<CharCode> codes;
    for (const Token& t : tokenize(list, false))
        codes.push_back(t.code);
    return codes;
}

// The codes of a break list, kept for the list last asked for: every text of a form has the same lists.
const std::vector<CharCode>& listCodes(QByteArrayView list, int which)
{
    struct Kept {
        QByteArray bytes;
        std::vector<CharCode> codes;
        bool made = false;
    };
    thread_local std::array<Kept, 2> kept;
    // Slot 0 holds the line-start list and slot 1 the line-end list. The returned reference points
    // into the slot, so a different list asked for under the same number on this thread replaces
    // the codes behind it.
    Kept& k = kept[std::size_t(which)];
    if (!k.made || k.bytes != list) {
        // The bytes are copied because the slot outlives the caller's view and is compared with
        // later lists.
        k.bytes = list.toByteArray();
        k.codes = codesOf(list);
        k.made = true;
    }
    return k.codes;
}

bool contains(const std::vector<CharCode>& codes, CharCode code)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Tells whether a turned character lies closer to its side than to upright. Negative angles are
// brought into 0 to 359 first: -90 becomes 270, which is sideways, while 45 still counts as
// upright.
bool sideways(int angle)
{
    const int a = ((angle % 360) + 360) % 360;
    return (a >= 46 && a <= 134) || (a >= 226 && a <= 314);
}

// Everything the breaking and placing of one text share.
class Layouter {
public:
    // Parameters, box and measure are kept by reference and must outlive this object. The text is
    // not kept: its tokens carry all that is needed.
    Layouter(QByteArrayView text, const TextParams& p, const TextBox& box, const BreakLists& lists,
             const CharMeasure& measure, DeviceScale device)
        : m_p(p), m_box(box), m_measure(measure), m_device(device), m_tokens(tokenize(text, p.lineMode == 2)),
          m_lineStart(listCodes(lists.lineStart, 0)), m_lineEnd(listCodes(lists.lineEnd, 1))
    {
        m_result.vertical = p.direction == 1 || p.direction == 3;
        m_result.verticalActive = p.verticalFace && p.direction == 1 && p.align != 3;
        // A character takes up its cell height along a vertical line and its width along a
        // horizontal one; a sideways turn swaps the two.
        m_measureVertical = m_result.vertical ? !sideways(p.angle) : sideways(p.angle);
        m_spacing = pointsToSpace(p.charSpacing);
        m_charSize = sizeToSpace(p.size);
        // Column counts outside 2 to 5 fall back to a single column.
        m_columns = p.columns >= 2 && p.columns <= 5 ? p.columns : 1;
        m_gap = pointsToSpace(p.columnGap);
        m_columnWidth = box.width;
        m_columnHeight = box.height;
        if (m_columns > 1) {
            // Columns divide the direction the lines run in: vertical text stacks them down the
            // box, horizontal text sets them side by side. Three columns share the box less two
            // gaps.
            if (m_result.vertical)
                m_columnHeight = (box.height - (m_columns - 1) * m_gap) / m_columns;
            else
                m_columnWidth = (box.width - (m_columns - 1) * m_gap) / m_columns;
        }
        m_length = m_result.vertical ? m_columnHeight : m_columnWidth;
        if (p.lineMode == 2 && p.widenSingleLine)
            m_length += m_result.vertical ? m_charSize / 2 : m_charSize / 2 * p.widthPercent / 100;
        m_indent = pointsToSpace(p.indent);
        const CharExtent sample = measure.extent(kSampleFullWidth);
        // A quarter of the full-width sample cell is added wherever single- and double-byte
        // characters meet.
        m_shiftAmount = (m_measureVertical ? sample.height : sample.width) * kThousandths / 4;
        m_sampleHalf = {sample.width * kThousandths / 2, sample.height * kThousandths / 2};
    }

    // Moves the result out, so it can be called only once for each object.
    TextLayout run()
    {
        breakLines();
        placeLines();
        return std::move(m_result);
    }

private:
    // Token indexes of one line, with end exclusive; first equal to end is an empty line.
    struct Span {
        int first = 0;
        int end = 0;
        bool paragraphStart = false;
        bool paragraphEnd = false;
    };

    // This and shiftGap need verticalActive, which implies direction 1, so they do not apply to
    // reversed or horizontal lines.
    bool halfPitch() const { return m_result.verticalActive && m_p.halfPitch; }
    bool shiftGap() const { return m_result.verticalActive && m_p.shiftGap; }
    std::int64_t extentOf(const Token& t) const
    {
        const CharExtent e = m_measure.extent(t.code);
        return std::int64_t(m_measureVertical ? e.height : e.width) * kThousandths;
    }
    // The spacing that follows a character.
    std::int64_t spacingAfter(const Token& t, std::int64_t gap) const
    {
        return halfPitch() && !t.doubleByte() ? gap / 2 : gap;
    }
    bool isBreak(int i) const
    {
        const Token& t = m_tokens[std::size_t(i)];
        return t.length == 1 && (t.code == CharCode(kCR) || t.code == CharCode(kLF));
    }
    // The length an indent takes from a line: a positive indent shortens the first line of a
    // paragraph, a negative one shortens the lines after it.
    std::int64_t indentCut(bool paragraphStart) const
    {
        if (m_indent > 0 && paragraphStart)
            return m_indent;
        if (m_indent < 0 && !paragraphStart)
            return -m_indent;
        return 0;
    }
    std::int64_t available(bool paragraphStart) const { return m_length - indentCut(paragraphStart); }

    // The end of the line that starts at `first`: the first character that no longer fits, or a break.
    int fit(int first, std::int64_t avail) const
    {
        const int n = int(m_tokens.size());
        std::int64_t extent = 0;
        std::int64_t spacing = 0;  // before character k
        for (int i = first; i < n; ++i) {
            if (isBreak(i))
                return i;
            const Token& t = m_tokens[std::size_t(i)];
            if (shiftGap() && i > first && t.doubleByte() != m_tokens[std::size_t(i - 1)].doubleByte())
                extent += m_shiftAmount;
            extent += extentOf(t);
            // A character fits if it ends at or before the limit; the line also ends after it when
            // the next spacing would reach the limit. With cells of 30 and spacing 5, the third
            // character ends at 100: a length of 100 or 103 takes three characters, 99 takes two.
            // The first character is taken even when too wide, so breakLines moves forward.
            if (extent + spacing >= avail || extent + spacing + m_spacing >= avail)
                return (extent + spacing <= avail || i == first) ? i + 1 : i;
            spacing += spacingAfter(t, m_spacing);
        }
        return n;
    }

    // Lets the line run over its length instead of shortening it: each pass pulls in one more
    // character while the break falls after a line-end character or before a line-start one.
    // Justified text gets two passes, and its negative gap then squeezes the line back.
    int applyBreakRules(int first, int end) const
    {
        const int n = int(m_tokens.size());
        const int passes = m_p.justify ? 2 : 1;
        for (int pass = 0; pass < passes; ++pass) {
            if (end >= n || end <= first || isBreak(end))
                break;
            if (contains(m_lineEnd, m_tokens[std::size_t(end - 1)].code)
                || contains(m_lineStart, m_tokens[std::size_t(end)].code))
                ++end;
        }
        return end;
    }

    // Moves a word cut by the line end to the next line. For "ab cdef" cut after "d", the start is
    // walked back to "c" and the line keeps "ab ". A word that reaches back to the line's first
    // character stays cut, as moving it would leave the line empty.
    int applyWordWrap(int first, int end) const
    {
        if (end >= int(m_tokens.size()) || end <= first)
            return end;
        const Token& before = m_tokens[std::size_t(end - 1)];
        const Token& after = m_tokens[std::size_t(end)];
        if (!before.isWordChar() || !after.isWordChar())
            return end;
        const int bytes = after.offset - m_tokens[std::size_t(first)].offset;
        // A line of fewer than three bytes is left as it is.
        if (bytes < 3)
            return end;
        int wordStart = end - 1;
        while (wordStart > first && m_tokens[std::size_t(wordStart - 1)].isWordChar())
            --wordStart;
        return wordStart > first ? wordStart : end;
    }

    // Fills m_spans. CR or CR LF ends a paragraph and is consumed with the line before it, so a
    // line that fills up exactly before a CR adds no empty line; a second CR does.
    void breakLines()
    {
        const int n = int(m_tokens.size());
        bool paragraphStart = true;
        int i = 0;
        while (i < n && int(m_spans.size()) < kMaxLines) {
            const Token& t = m_tokens[std::size_t(i)];
            if (isBreak(i) && t.code == CharCode(kLF))
                return;  // a lone LF ends the text
            Span span{i, i, paragraphStart, false};
            if (!isBreak(i)) {
                span.end = fit(i, available(paragraphStart));
                if (span.end < n && !isBreak(span.end)) {
                    if (m_p.breakRules)
                        span.end = applyBreakRules(i, span.end);
                    if (m_p.justify)
                        span.end = applyWordWrap(i, span.end);
                }
            }
            i = span.end;
            span.paragraphEnd = i >= n || isBreak(i);
            if (i < n && m_tokens[std::size_t(i)].code == CharCode(kCR)) {
                ++i;
                if (i < n && m_tokens[std::size_t(i)].code == CharCode(kLF) && m_tokens[std::size_t(i)].length == 1)
                    ++i;
            }
            paragraphStart = span.paragraphEnd;
            m_spans.push_back(span);
        }
    }

    // Justified lines lose their outer spaces; a line of spaces alone stays as it is.
    Span trimmed(Span span) const
    {
        if (!m_p.justify)
            return span;
        const auto space = [&](int i) { return m_tokens[std::size_t(i)].isSpace(); };
        int end = span.end;
        while (end > span.first && space(end - 1))
            --end;
        if (end == span.first)
            return span;
        span.end = end;
        // The first line of a paragraph keeps its leading spaces.
        if (!span.paragraphStart)
            while (span.first < span.end && space(span.first))
                ++span.first;
        return span;
    }

    // The order the characters are drawn in: directions 2 and 3 reverse it.
    std::vector<Token> ordered(const Span& span) const
    {
        std::vector<Token> line(m_tokens.begin() + span.first, m_tokens.begin() + span.end);
        if (m_p.direction == 2 || m_p.direction == 3)
            std::reverse(line.begin(), line.end());
        return line;
    }

    // Whether the next line still fits the column it would go into.
    bool fitsColumn(int linesInColumn) const
    {
        if (m_result.vertical)
            return m_charSize * 3 / 2 + linesInColumn * verticalPitch(m_p) <= m_box.width;
        return linesInColumn * horizontalPitch(m_p) + m_charSize <= m_columnHeight;
    }

    // In single-line mode only the first span is placed and the rest of the text is dropped.
    // Upward mode starts in the last column and works back to the first.
    void placeLines()
    {
        const int lineCount = m_p.lineMode == 2 ? std::min<int>(1, int(m_spans.size())) : int(m_spans.size());
        const bool upwards = m_p.lineMode == 1;
        int column = upwards ? m_columns - 1 : 0;
        int linesInColumn = 0;
        for (int index = 0; index < lineCount; ++index) {
            // The first line of a column is placed without a check, so a box too small for one
            // line still shows text. With one column there is no limit and lines can run past the
            // box.
            if (m_columns > 1 && linesInColumn > 0 && !fitsColumn(linesInColumn)) {
                column += upwards ? -1 : 1;
                linesInColumn = 0;
                if (column < 0 || column >= m_columns)
                    return;  // every column is full
            }
            placeLine(m_spans[std::size_t(index)], column, linesInColumn);
            ++linesInColumn;
        }
    }

    // The device top left of a line before its indent and alignment.
    QPoint lineStart(int column, int linesInColumn) const
    {
        const bool upwards = m_p.lineMode == 1;
        QPoint start = m_box.origin;
        if (m_result.vertical) {
            const std::int64_t advance = linesInColumn * verticalPitch(m_p);
            // Vertical lines start one character width in from the right edge and move left; in
            // line mode 1 they start at the left edge and move right.
            const std::int64_t fullWidth = m_charSize * m_p.widthPercent / 100;
            start.rx() += upwards ? dev(advance) : dev(m_box.width - fullWidth) - dev(advance);
            start.ry() += dev(column * (m_columnHeight + m_gap));
        } else {
            const std::int64_t advance = linesInColumn * horizontalPitch(m_p);
            start.rx() += dev(column * (m_columnWidth + m_gap));
            start.ry() += upwards ? dev(m_box.height - m_charSize) - dev(advance) : dev(advance);
        }
        return start;
    }

    void placeLine(Span span, int column, int linesInColumn)
    {
        LaidLine laid;
        laid.first = int(m_result.chars.size());
        laid.paragraphStart = span.paragraphStart;
        laid.paragraphEnd = span.paragraphEnd;
        const std::int64_t avail = available(span.paragraphStart);
        const std::int64_t cut = indentCut(span.paragraphStart);
        const bool shiftsStart = m_p.direction == 0 || m_p.direction == 1;
        QPoint start = lineStart(column, linesInColumn);
        // Reversed lines begin reading at the far end, so they are not shifted; the shorter
        // available length leaves the indent's room there.
        const int indentShift = shiftsStart ? dev(cut) : 0;
        span = trimmed(span);
        const std::vector<Token> line = ordered(span);
        const int n = int(line.size());

        std::vector<std::int64_t> extents(std::size_t(n), 0);
        std::int64_t extent = 0;
        int changes = 0;
        for (int i = 0; i < n; ++i) {
            extents[std::size_t(i)] = extentOf(line[std::size_t(i)]);
            extent += extents[std::size_t(i)];
            if (i > 0 && line[std::size_t(i)].doubleByte() != line[std::size_t(i - 1)].doubleByte())
                ++changes;
        }
        // A justified line is spread unless it ends its paragraph, which keeps the text's own
        // alignment.
        const int align = m_p.justify && !span.paragraphEnd ? 3 : m_p.align;
        const std::int64_t shift = shiftGap() ? m_shiftAmount : 0;
        std::int64_t gap = m_spacing;
        std::int64_t totalSpacing = 0;
        if (align == 3) {
            // Spreading replaces the set spacing. Four cells of 20000 in 100000 leave 20000 for
            // three gaps, 6666 each; a single character stays at the start.
            gap = n > 1 ? (avail - extent - changes * shift) / (n - 1) : 0;
        } else {
            const int bytes = n > 0 ? line.back().offset + line.back().length - line.front().offset : 0;
            // Half pitch counts one spacing per two bytes, less one: eight bytes give three. The
            // byte span relies on text order, which direction 1 guarantees.
            totalSpacing = halfPitch() ? m_spacing * (bytes / 2 - 1) : m_spacing * (n - 1);
            totalSpacing += changes * shift;
        }
        const std::int64_t free = avail - extent - totalSpacing;
        const std::int64_t alignOffset = align == 1 ? free : align == 2 ? free / 2 : 0;
        const int alongStart = indentShift + dev(alignOffset);

        std::int64_t offset = 0;
        for (int i = 0; i < n; ++i) {
            const Token& t = line[std::size_t(i)];
            if (i > 0) {
                offset += extents[std::size_t(i - 1)] + spacingAfter(line[std::size_t(i - 1)], gap);
                if (t.doubleByte() != line[std::size_t(i - 1)].doubleByte())
                    offset += shift;
            }
            LaidChar c;
            c.offset = t.offset;
            c.length = t.length;
            c.code = t.code;
            c.advance = dev(extents[std::size_t(i)]);
            // The running offset stays in thousandths and is converted afresh for each character,
            // so pixel rounding does not add up along the line.
            const int along = alongStart + dev(offset);
            c.position = m_result.vertical ? QPoint(start.x(), start.y() + along)
                                           : QPoint(start.x() + along, start.y());
            if (m_p.angle != 0)
                c.position += turnOffset(t);
            m_result.chars.push_back(c);
        }
        laid.count = n;
        // lineBox reads the characters back from the result, so they must be stored and the count
        // set before this call.
        laid.box = lineBox(laid, start);
        m_result.lines.push_back(laid);
    }

    QPoint turnOffset(const Token& t) const
    {
        // Vertical lines turn each character about the full-width sample cell, horizontal lines
        // about the character's own cell.
        HalfCell half = m_sampleHalf;
        if (!m_result.vertical) {
            const CharExtent e = m_measure.extent(t.code);
            half = {e.width * kThousandths / 2, e.height * kThousandths / 2};
        }
        const TurnOffset o = glyphTurnOffset(half, m_p.angle * 10, t.doubleByte());
        return QPoint(dev(o.dx), dev(o.dy));
    }

    // Takes the lowest and highest cell edges instead of the first and last characters, since turn
    // offsets and negative gaps can move cells out of order. An empty line gets a box of zero
    // length at its start.
    QRect lineBox(const LaidLine& laid, QPoint start) const
    {
        const int across = m_result.vertical ? dev(m_charSize * m_p.widthPercent / 100) : dev(m_charSize);
        if (laid.count == 0)
            return m_result.vertical ? QRect(start, QSize(across, 0)) : QRect(start, QSize(0, across));
        int low = std::numeric_limits<int>::max();
        int high = std::numeric_limits<int>::min();
        for (int i = laid.first; i < laid.first + laid.count; ++i) {
            const LaidChar& c = m_result.chars[std::size_t(i)];
            const int at = m_result.vertical ? c.position.y() : c.position.x();
            low = std::min(low, at);
            high = std::max(high, at + c.advance);
        }
        // QRect's corner constructor includes the bottom right pixel, hence the minus one.
        if (m_result.vertical)
            return QRect(QPoint(start.x(), low), QPoint(start.x() + across - 1, high - 1));
        return QRect(QPoint(low, start.y()), QPoint(high - 1, start.y() + across - 1));
    }

    // Fractions of a pixel are cut off towards zero. One inch, 23040000 thousandths, at 96 pixels
    // per inch and 100 percent gives 96.
    int dev(std::int64_t thousandths) const { return spaceToDevice(thousandths, m_device); }

    const TextParams& m_p;
    const TextBox& m_box;
    const CharMeasure& m_measure;
    const DeviceScale m_device;
    const std::vector<Token> m_tokens;
    const std::vector<CharCode>& m_lineStart;
    const std::vector<CharCode>& m_lineEnd;
    bool m_measureVertical = false;
    std::int64_t m_spacing = 0;
    std::int64_t m_charSize = 0;
    int m_columns = 1;
    std::int64_t m_gap = 0;
    std::int64_t m_columnWidth = 0;
    std::int64_t m_columnHeight = 0;
    // Room along a line before its indent is taken off.
    std::int64_t m_length = 0;
    std::int64_t m_indent = 0;
    std::int64_t m_shiftAmount = 0;
    HalfCell m_sampleHalf;
    std::vector<Span> m_spans;
    TextLayout m_result;
};

}  // namespace

// Size 105 with 2 points of line spacing gives 3360000 + 640000 = 4000000.
std::int64_t horizontalPitch(const TextParams& params)
{
    return sizeToSpace(params.size) + pointsToSpace(params.lineSpacing);
}

// Unlike the horizontal pitch, it scales with the width percentage and counts the line spacing
// twice: size 105 at 50 percent with 2 points gives 1680000 + 1280000 = 2960000.
std::int64_t verticalPitch(const TextParams& params)
{
    return sizeToSpace(params.size) * params.widthPercent / 100 + 2 * pointsToSpace(params.lineSpacing);
}

// The Layouter lives only for this call, and the returned layout holds offsets into the text, not
// a view of it.
TextLayout layoutText(QByteArrayView text, const TextParams& params, const TextBox& box, const BreakLists& lists,
                      const CharMeasure& measure, DeviceScale device)
{
    return Layouter(text, params, box, lists, measure, device).run();
}

}  // namespace mltext
