/*
 * Draws a grid record: the text of its stored rows cell by cell, then the frame, row lines and
 * column lines on top. drawGridObject reads the tab-separated definition into a GridDefinition and
 * passes it with the record to a GridPainter. Cell positions go to mlDrawText in form units, while
 * line positions are converted to device pixels here. Each of the three line sets has its own pen,
 * which stays selected only as long as its GridLines object lives.
 */
#include "engine/render/GridDrawing.h"

#include "engine/forms/ByteText.h"
#include "engine/forms/FormLayout.h"
#include "engine/forms/Page.h"
#include "engine/render/Coordinates.h"
#include "engine/render/PenBrush.h"
#include "engine/render/RenderState.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/TextDrawing.h"
#include "platform/gdi/DeviceContext.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

using mlform::fieldOffset;
using mlform::kGridFields;

// Byte offsets of the fields within a grid record, found by field name at compile time.
constexpr int kY = fieldOffset(kGridFields, "y");
constexpr int kWidth = fieldOffset(kGridFields, "width");
constexpr int kHeight = fieldOffset(kGridFields, "height");
constexpr int kCharSpacing = fieldOffset(kGridFields, "charSpacing");
constexpr int kBold = fieldOffset(kGridFields, "bold");
constexpr int kItalic = fieldOffset(kGridFields, "italic");
constexpr int kFont = fieldOffset(kGridFields, "font");
constexpr int kSize = fieldOffset(kGridFields, "size");
constexpr int kWidthPercent = fieldOffset(kGridFields, "widthPercent");
constexpr int kColor = fieldOffset(kGridFields, "color");
constexpr int kBkColor = fieldOffset(kGridFields, "bkColor");

// Character spacing is stored in an unsigned byte with 128 standing for 0: a stored 130 means 2
// and 126 means -2.
constexpr int kSpacingBias = 128;
constexpr char kTab = '\t';
constexpr char kCellSeparator = 0x07;
// Tokens of the definition: name, column count, row count, five per column, then the line kinds.
constexpr std::size_t kFirstColumnToken = 3;
// readDefinition takes the second to fifth token of each group (width, alignment, left and top
// margin) and passes over the first.
constexpr std::size_t kTokensPerColumn = 5;

struct GridColumn {
    int width = 0;  // twips
    int align = 0;
    int marginLeft = 0;  // tenths of a millimetre
    int marginTop = 0;
};

// The parsed definition. A line kind outside 1 to 14, such as the default 0, means that set of
// lines is not drawn.
struct GridDefinition {
    int rows = 0;
    std::vector<GridColumn> columns;
    int frameKind = 0;
    int rowLineKind = 0;
    int columnLineKind = 0;
};

// Tokens are counted from 0, so the name is token 0 and the column count is token 1.
int tokenInt(QByteArrayView definition, std::size_t k)
{
    return int(bytetext::toInteger(bytetext::part(definition, kTab, k)));
}

GridDefinition readDefinition(QByteArrayView definition)
{
    GridDefinition grid;
    // Both counts come from stored text and drive loops, so they are limited first: columns to
    // 1000 and rows to kGridRows, the range that hasStoredRow looks through.
    const int columns = std::clamp(tokenInt(definition, 1), 0, 1000);
    grid.rows = std::clamp(tokenInt(definition, 2), 0, mlform::kGridRows);
    for (int c = 0; c < columns; ++c) {
        const std::size_t base = kFirstColumnToken + kTokensPerColumn * std::size_t(c);
        grid.columns.push_back({tokenInt(definition, base + 1), tokenInt(definition, base + 2),
                                tokenInt(definition, base + 3), tokenInt(definition, base + 4)});
    }
    // The line kinds follow the last column group. With 2 columns the groups take tokens 3 to 12,
    // and the frame, row and column kinds are tokens 13, 14 and 15.
    const std::size_t lines = kFirstColumnToken + kTokensPerColumn * std::size_t(columns);
    grid.frameKind = tokenInt(definition, lines);
    grid.rowLineKind = tokenInt(definition, lines + 1);
    grid.columnLineKind = tokenInt(definition, lines + 2);
    return grid;
}

// The pen of a grid line kind: 1 to 5 printer pixels, 6 to 10 from 0.2 to 1.0 mm, 11 to 14 styled.
std::optional<gdi::Pen> gridPen(const MlRenderState& state, int kind, const QColor& color)
{
    if (kind >= 1 && kind <= 5)
        return gdi::Pen(gdi::PenStyle::Solid, mlPenWidth(state, kind), color);
    // Each step adds 20 hundredths of a millimetre: kind 6 gives 0.2 mm, kind 7 gives 0.4 mm and
    // kind 10 gives 1.0 mm.
    if (kind >= 6 && kind <= 10)
        return gdi::Pen(gdi::PenStyle::Solid, mlPenWidth(state, kMlPenHundredthsMm + 20 * (kind - 5)), color);
    static constexpr gdi::PenStyle kStyles[] = {gdi::PenStyle::Dash, gdi::PenStyle::Dot, gdi::PenStyle::DashDot,
                                                gdi::PenStyle::DashDotDot};
    // Styled pens keep width 1 at every scale and resolution, unlike the solid ones.
    if (kind >= 11 && kind <= 14)
        return gdi::Pen(kStyles[kind - 11], 1, color);
    // An empty result tells drawLines to skip this set of lines.
    return std::nullopt;
}

// Lines of one kind, drawn with their own pen; the pen the drawing cache knows is selected back.
class GridLines {
public:
    // Selecting the new pen yields the one to restore, so the member initialiser does both. The
    // destructor selects it back, which is why the object must not outlive the context.
    GridLines(gdi::DeviceContext& dc, const gdi::Pen& pen) : m_dc(dc), m_previous(dc.select(pen)) { }
    ~GridLines() { m_dc.select(m_previous); }
    GridLines(const GridLines&) = delete;
    GridLines& operator=(const GridLines&) = delete;

    // Both end points are drawn.
    void line(QPoint from, QPoint to)
    {
        m_dc.moveTo(from);
        // lineTo stops short of its end point, so the end is moved one pixel further along the
        // line: (10,5) to (20,5) is drawn towards (21,5). This suits lines that run to the right
        // or downwards.
        m_dc.lineTo(to + QPoint(from.y() == to.y() ? 1 : 0, from.x() == to.x() ? 1 : 0));
    }
    void outline(const QList<QPoint>& corners)
    {
        QList<QPoint> closed = corners;
        // Repeating the first corner closes the outline. The list must not be empty, since front()
        // is read.
        closed.push_back(corners.front());
        m_dc.polyline(closed);
    }

private:
    gdi::DeviceContext& m_dc;
    const gdi::Pen m_previous;
};

// Paints one grid. The definition must have at least one row, because the row height and rowY
// divide by the row count; drawGridObject checks this before it makes a painter.
class GridPainter {
public:
    GridPainter(MlRenderTarget& target, MlRecord record, GridDefinition definition)
        : m_target(target), m_record(record), m_grid(std::move(definition)), m_x(record.i32(mlform::grid::kX)),
          m_y(record.i32(kY)), m_width(record.i32(kWidth)), m_height(record.i32(kHeight))
    { }

    void drawCells(const MlPage& page, int index)
    {
        MlTextStyle style = cellStyle();
        for (int row = 0; row < m_grid.rows; ++row) {
            // An empty row is skipped but keeps its place, since rowY works from the row number
            // and not from the rows drawn so far.
            const QByteArray text = page.gridRow(index, row);
            if (text.isEmpty())
                continue;
            style.y = rowY(row);
            // Truncated, so all rows get the same cell height: 1000 over 3 rows gives 333 each.
            style.height = m_height / m_grid.rows;
            // The running position is kept in 64 bits so that adding many column widths does not
            // overflow. It follows the column widths alone; the grid's own width is used only for
            // the lines.
            std::int64_t x = m_x;
            for (std::size_t c = 0; c < m_grid.columns.size(); ++c) {
                const GridColumn& column = m_grid.columns[c];
                style.x = std::int32_t(x);
                style.width = column.width;
                style.layout.align = column.align;
                style.marginLeft = column.marginLeft;
                style.marginTop = column.marginTop;
                mlDrawText(m_target, style, bytetext::part(text, kCellSeparator, c));
                x += column.width;
            }
        }
    }

    void drawLines()
    {
        const MlRenderState& state = m_target.state;
        const QColor color = mlColor(m_record.u32(kColor));
        const QPoint topLeft = mlDevicePoint(state, m_x, m_y);
        // The far corner is converted as a position, not as a converted width added to the near
        // one, so truncation matches that of other positions at the same place.
        const QPoint bottomRight = mlDevicePoint(state, std::int64_t(m_x) + m_width, std::int64_t(m_y) + m_height);
        if (const auto pen = gridPen(state, m_grid.frameKind, color)) {
            GridLines lines(m_target.draw, *pen);
            lines.outline(
                {topLeft, QPoint(bottomRight.x(), topLeft.y()), bottomRight, QPoint(topLeft.x(), bottomRight.y())});
        }
        if (const auto pen = gridPen(state, m_grid.rowLineKind, color)) {
            GridLines lines(m_target.draw, *pen);
            // Starts at row 1 and ends before the row count: the outer edges belong to the frame.
            for (int row = 1; row < m_grid.rows; ++row) {
                const int y = mlDeviceY(state, rowY(row));
                lines.line(QPoint(topLeft.x(), y), QPoint(bottomRight.x(), y));
            }
        }
        if (const auto pen = gridPen(state, m_grid.columnLineKind, color)) {
            GridLines lines(m_target.draw, *pen);
            std::int64_t x = m_x;
            // The right edge of the last column is left to the frame. Adding 1 on the left, rather
            // than subtracting from the unsigned size, keeps the loop from running when there are
            // no columns.
            for (std::size_t c = 0; c + 1 < m_grid.columns.size(); ++c) {
                x += m_grid.columns[c].width;
                const int deviceX = mlDeviceX(state, x);
                lines.line(QPoint(deviceX, topLeft.y()), QPoint(deviceX, bottomRight.y()));
            }
        }
    }

private:
    // Multiplying before dividing keeps the truncation from adding up: with height 1000 and 3 rows
    // the offsets are 0, 333 and 666. The product is taken in 64 bits.
    std::int32_t rowY(int row) const { return std::int32_t(m_y + std::int64_t(row) * m_height / m_grid.rows); }

    // Cells are single lines in the grid's font, undecorated and never clipped.
    MlTextStyle cellStyle() const
    {
        // One style serves the whole grid; drawCells fills in position, size, alignment and
        // margins for each cell.
        MlTextStyle style;
        style.font = {m_record.i16(kFont),     m_record.i16(kSize),      m_record.i16(kWidthPercent), 0,
                      m_record.u8(kBold) == 1, m_record.u8(kItalic) == 1};
        mltext::TextParams& p = style.layout;
        p.widthPercent = style.font.widthPercent;
        p.size = style.font.size;
        p.charSpacing = m_record.u8(kCharSpacing) - kSpacingBias;
        p.lineMode = 2;
        style.color = m_record.u32(kColor);
        style.bkColor = m_record.u32(kBkColor);
        style.decorated = false;
        return style;
    }

    MlRenderTarget& m_target;
    const MlRecord m_record;
    const GridDefinition m_grid;
    const std::int32_t m_x;
    const std::int32_t m_y;
    const std::int32_t m_width;
    const std::int32_t m_height;
};

// Looks at all kGridRows rows, including those beyond the row count of the definition.
bool hasStoredRow(const MlPage& page, int index)
{
    for (int row = 0; row < mlform::kGridRows; ++row)
        if (!page.gridRow(index, row).isEmpty())
            return true;
    return false;
}

}  // namespace

void drawGridObject(MlRenderTarget& target, const MlPage& page, int index)
{
    if (index < 0 || index >= page.count(mlform::kGrid) || !hasStoredRow(page, index))
        return;
    const std::optional<QByteArray> definition = page.runText(mlform::kGrid, index);
    if (!definition)
        return;
    const GridDefinition grid = readDefinition(*definition);
    // A definition whose row count is 0 or negative must stop here, before GridPainter divides by
    // it.
    if (grid.rows <= 0)
        return;
    GridPainter painter(target, page.record(mlform::kGrid, index), grid);
    // Cells come first so that a text drawn later cannot cover the lines.
    painter.drawCells(page, index);
    painter.drawLines();
}
