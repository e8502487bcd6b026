/*
 * Builds the records a record file keeps, one function for one kind of call. A builder appends its
 * numeric arguments and the byte lengths of its texts to a Block, whose call() joins these bytes
 * with a call number and copies of the texts; MlRecordedCall::bytes() then lays number, block and
 * texts end to end. The order in which a builder chains its fields is the stored layout, so moving
 * or resizing one changes the record format. No state is kept between calls and no argument is
 * checked.
 */
#include "engine/outputs/RecordedCalls.h"

#include "engine/include/mlreport.h"

#include <QtEndian>

#include <initializer_list>

namespace {

// Creation and close take their numbers from here, the other builders from the ML_ORD constants;
// both kinds end up as the first two bytes of a stored call.
constexpr std::uint16_t kCreationNumber = 11;
constexpr std::uint16_t kCloseNumber = 13;

// The fields of a fixed block in their order. Lengths and other 16-bit fields keep their low
// 16 bits, as the block has no room for more.
class Block {
public:
    // Going through the unsigned type gives negative values their two's complement form: -1 is
    // stored as FF FF, 258 as 02 01.
    Block& i16(std::int64_t value)
    {
        char le[2];
        qToLittleEndian(static_cast<std::uint16_t>(value & 0xFFFF), le);
        m_bytes.append(le, 2);
        return *this;
    }
    // Low byte first whatever the host's byte order, so a file reads the same on another machine.
    Block& i32(std::int32_t value)
    {
        char le[4];
        qToLittleEndian(value, le);
        m_bytes.append(le, 4);
        return *this;
    }
    // Zero filler that takes a following 32-bit field to a multiple of four, or rounds off the end
    // of a block.
    Block& unused(int bytes)
    {
        m_bytes.append(bytes, '\0');
        return *this;
    }
    // Copies the texts, so the record stays valid after the views passed in are gone. Nothing ties
    // a text to its length field: the builder must list the texts in the order in which it wrote
    // their lengths.
    MlRecordedCall call(std::uint16_t number, std::initializer_list<QByteArrayView> texts = {}) const
    {
        MlRecordedCall call{number, m_bytes, {}};
        for (const QByteArrayView text : texts)
            call.texts.push_back(text.toByteArray());
        return call;
    }

private:
    QByteArray m_bytes;
};

// A call of two texts whose block is their two lengths.
MlRecordedCall twoTexts(std::uint16_t number, QByteArrayView first, QByteArrayView second)
{
    // A first text of 4 bytes and a second of 3 give the block 04 00 03 00.
    return Block().i16(first.size()).i16(second.size()).call(number, {first, second});
}

}  // namespace

// No separator or total length is written, so a reader has to know the block size from the number
// and split the texts by the lengths in the block. Texts of 2 and 3 bytes under a block of two
// lengths make 2 + 4 + 5 = 11 bytes.
QByteArray MlRecordedCall::bytes() const
{
    QByteArray out;
    char le[2];
    qToLittleEndian(number, le);
    out.append(le, 2);
    out.append(block);
    for (const QByteArray& text : texts)
        out.append(text);
    return out;
}

namespace mlrecord {

MlRecordedCall creation()
{
    // With an empty block and no texts the whole stored call is its number, 0B 00.
    return Block().call(kCreationNumber);
}

MlRecordedCall close()
{
    return Block().call(kCloseNumber);
}

MlRecordedCall setFieldText(QByteArrayView name, QByteArrayView value)
{
    return twoTexts(ML_ORD_SET_FIELD_TEXT, name, value);
}

MlRecordedCall setFieldGrid(QByteArrayView name, int row, QByteArrayView value)
{
    // The row sits between the two lengths: a 2-byte name, row 3 and a 1-byte value give 02 00 03
    // 00 01 00.
    return Block().i16(name.size()).i16(row).i16(value.size()).call(ML_ORD_SET_FIELD_GRID, {name, value});
}

MlRecordedCall setFieldBarcode(QByteArrayView name, QByteArrayView code)
{
    return twoTexts(ML_ORD_SET_FIELD_BARCODE, name, code);
}

MlRecordedCall setFieldImage(QByteArrayView name, QByteArrayView fileName)
{
    return twoTexts(ML_ORD_SET_FIELD_IMAGE, name, fileName);
}

MlRecordedCall setFieldGraph(QByteArrayView name, QByteArrayView data)
{
    return twoTexts(ML_ORD_SET_FIELD_GRAPH, name, data);
}

MlRecordedCall setLong(int id, std::int32_t value)
{
    // The filler puts the value at offset 4 of an 8-byte block.
    return Block().i16(id).unused(2).i32(value).call(ML_ORD_SET_LONG);
}

MlRecordedCall setString(int id, QByteArrayView text)
{
    return Block().i16(id).i16(text.size()).call(ML_ORD_SET_STRING, {text});
}

MlRecordedCall setForm(int formIndex, int pageNumber, QByteArrayView pageKey, int scale, std::int32_t offsetX,
                       std::int32_t offsetY)
{
    // Four 16-bit fields fill 8 bytes, so the two offsets need no filler before them and the block
    // is 16 bytes.
    return Block()
        .i16(formIndex)
        .i16(pageNumber)
        .i16(pageKey.size())
        .i16(scale)
        .i32(offsetX)
        .i32(offsetY)
        .call(ML_ORD_SET_FORM, {pageKey});
}

MlRecordedCall setDevMode(int settingsIndex, int mode, QByteArrayView printerName, QByteArrayView settingsList)
{
    // Emptying the view here clears both the stored length and the text, which keeps the two in
    // agreement when an embedded settings file replaces the list.
    const QByteArrayView list = settingsIndex > 0 ? QByteArrayView() : settingsList;
    return Block()
        .i16(settingsIndex)
        .i16(mode)
        .i16(printerName.size())
        .i16(list.size())
        .call(ML_ORD_SET_DEV_MODE, {printerName, list});
}

MlRecordedCall startDoc(QByteArrayView docName)
{
    return Block().i16(docName.size()).call(ML_ORD_START_DOC, {docName});
}

MlRecordedCall endPage()
{
    return Block().call(ML_ORD_END_PAGE);
}

MlRecordedCall endDoc()
{
    return Block().call(ML_ORD_END_DOC);
}

MlRecordedCall abortDoc()
{
    return Block().call(ML_ORD_ABORT_DOC);
}

MlRecordedCall drawForm(int part)
{
    return Block().i16(part).call(ML_ORD_DRAW_FORM);
}

MlRecordedCall drawGraph(int kind, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                         QByteArrayView values, QByteArrayView fonts, QByteArrayView axis, QByteArrayView series,
                         QByteArrayView categories)
{
    // The first filler puts x at offset 4; the five lengths start at offset 20 and end at 30, and
    // the last filler rounds the block to 32 bytes.
    return Block()
        .i16(kind)
        .unused(2)
        .i32(x)
        .i32(y)
        .i32(width)
        .i32(height)
        .i16(values.size())
        .i16(fonts.size())
        .i16(axis.size())
        .i16(series.size())
        .i16(categories.size())
        .unused(2)
        .call(ML_ORD_DRAW_GRAPH, {values, fonts, axis, series, categories});
}

MlRecordedCall drawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    return Block().i32(x1).i32(y1).i32(x2).i32(y2).call(ML_ORD_DRAW_LINE);
}

// The radius keeps its low 16 bits, sign-extended, in a 32-bit field.
MlRecordedCall drawBox(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                       std::int32_t radius, int corners)
{
    // A radius of 40000 is stored as -25536 and one of 65541 as 5. The whole block is 24 bytes.
    return Block()
        .i32(left)
        .i32(top)
        .i32(right)
        .i32(bottom)
        .i32(std::int16_t(radius & 0xFFFF))
        .i16(corners)
        .unused(2)
        .call(ML_ORD_DRAW_BOX);
}

MlRecordedCall drawEllipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
{
    return Block().i32(left).i32(top).i32(right).i32(bottom).call(ML_ORD_DRAW_ELLIPSE);
}

MlRecordedCall drawArc(const std::int32_t (&values)[8], int shape)
{
    // The array reference fixes the count at eight values, which take 32 bytes; shape and filler
    // bring the block to 36.
    Block block;
    for (const std::int32_t value : values)
        block.i32(value);
    return block.i16(shape).unused(2).call(ML_ORD_DRAW_ARC);
}

MlRecordedCall drawPolygon(int closed, int straight, QByteArrayView points)
{
    // The third field is the size of the point data in bytes, not a number of points.
    return Block().i16(closed).i16(straight).i16(points.size()).call(ML_ORD_DRAW_POLYGON, {points});
}

// The box, then character spacing, line spacing, alignment, direction, line mode, line-break rules and justify.
MlRecordedCall drawText(const std::int32_t (&box)[4], const int (&layout)[7], QByteArrayView text)
{
    // The box takes 16 bytes, the seven layout values 14 and the text length 2, so the block comes
    // to 32 bytes without filler.
    Block block;
    for (const std::int32_t value : box)
        block.i32(value);
    for (const int value : layout)
        block.i16(value);
    return block.i16(text.size()).call(ML_ORD_DRAW_TEXT, {text});
}

MlRecordedCall drawImage(const std::int32_t (&box)[4], std::int32_t resolution, int operation, QByteArrayView fileName)
{
    Block block;
    for (const std::int32_t value : box)
        block.i32(value);
    return block.i32(resolution).i16(operation).i16(fileName.size()).call(ML_ORD_DRAW_IMAGE, {fileName});
}

MlRecordedCall setFont(QByteArrayView face, int size, int italic, int bold, int widthPercent, int angle)
{
    return Block()
        .i16(face.size())
        .i16(size)
        .i16(italic)
        .i16(bold)
        .i16(widthPercent)
        .i16(angle)
        .call(ML_ORD_SET_FONT, {face});
}

// Placement x, y and height; settings gap, symbology, check and orientation after the widths length.
MlRecordedCall drawBarcode(const std::int32_t (&placement)[3], QByteArrayView widths, const int (&settings)[4],
                           QByteArrayView code)
{
    // The lengths of the two texts stand apart, at offsets 12 and 22 with the settings between
    // them, though the texts themselves follow the block back to back.
    Block block;
    for (const std::int32_t value : placement)
        block.i32(value);
    block.i16(widths.size());
    for (int k = 0; k < 4; ++k)
        block.i16(settings[k]);
    return block.i16(code.size()).call(ML_ORD_DRAW_BARCODE, {widths, code});
}

}  // namespace mlrecord
