/*
 * Packs calls into records for the call stream. Each builder in mlrecord writes its numbers and
 * text lengths into a Block, whose call() joins them with the call number and the texts, and
 * bytes() later flattens the result. The texts carry no length or terminator of their own, so the
 * lengths in the block must stand in the same order as the texts for a reader to split them.
 */
#include "engine/RecordedCalls.h"

#include "engine/include/mlreport.h"

#include <QtEndian>

#include <initializer_list>

namespace {

// Creation and close have numbers of their own, while the other records take an ML_ORD_ constant.
constexpr std::uint16_t kCreationNumber = 11;
constexpr std::uint16_t kCloseNumber = 13;

// The fields of a fixed block in their order. Lengths and other 16-bit fields keep their low
// 16 bits, as the block has no room for more.
class Block {
public:
    // Negative values keep their two's complement form: -1 is stored as FF FF, and 300 as 2C 01.
    Block& i16(std::int64_t value)
    {
        char le[2];
        qToLittleEndian(static_cast<std::uint16_t>(value & 0xFFFF), le);
        m_bytes.append(le, 2);
        return *this;
    }
    Block& i32(std::int32_t value)
    {
        char le[4];
        qToLittleEndian(value, le);
        m_bytes.append(le, 4);
        return *this;
    }
    Block& unused(int bytes)
    {
        m_bytes.append(bytes, '\0');
        return *this;
    }
    MlRecordedCall call(std::uint16_t number, std::initializer_list<QByteArrayView> texts = {}) const
    {
        MlRecordedCall call{number, m_bytes, {}};
        // Copies each view, so the record does not depend on the caller's buffers once it is
        // built.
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
    return Block().i16(first.size()).i16(second.size()).call(number, {first, second});
}

}  // namespace

// The order is number, block, texts. A field text "AB" with the value "xyz" gives 2 bytes of
// number, 02 00 03 00 as the block and then ABxyz, 11 bytes in all.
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
    // Without arguments the block stays empty and the record is just its two number bytes.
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
    // The row stands between the two lengths, so twoTexts cannot build this block.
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
    // The two zero bytes put the 32-bit value at offset 4 of an 8-byte block.
    return Block().i16(id).unused(2).i32(value).call(ML_ORD_SET_LONG);
}

MlRecordedCall setString(int id, QByteArrayView text)
{
    return Block().i16(id).i16(text.size()).call(ML_ORD_SET_STRING, {text});
}

MlRecordedCall setForm(int formIndex, int pageNumber, QByteArrayView pageKey, int scale, std::int32_t offsetX,
                       std::int32_t offsetY)
{
    // Four 16-bit fields and then two 32-bit offsets make a block of 16 bytes; the offsets keep
    // their full range and sign.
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
    // Length and text are both taken from this view, so an embedded settings file gives a length
    // of 0 and no list bytes, and the two cannot disagree.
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

}  // namespace mlrecord
