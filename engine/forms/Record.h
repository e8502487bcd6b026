#pragma once

#include <QByteArrayView>

#include <cstdint>
#include <cstring>

// A read-only view of one record of a form file. Offsets are the layout's constants; every
// access is checked against the record's size and reads 0 outside it.
class MlRecord {
public:
    MlRecord(const char* data, int size) : m_data(data), m_size(size) { }

    std::int16_t i16(int offset) const { return static_cast<std::int16_t>(u16(offset)); }
    std::uint16_t u16(int offset) const
    {
        return fits(offset, 2) ? static_cast<std::uint16_t>(byte(offset) | byte(offset + 1) << 8) : 0;
    }
    std::uint32_t u32(int offset) const
    {
        if (!fits(offset, 4))
            return 0;
        return std::uint32_t(byte(offset)) | std::uint32_t(byte(offset + 1)) << 8
            | std::uint32_t(byte(offset + 2)) << 16 | std::uint32_t(byte(offset + 3)) << 24;
    }
    std::int32_t i32(int offset) const { return static_cast<std::int32_t>(u32(offset)); }
    std::uint8_t u8(int offset) const { return fits(offset, 1) ? byte(offset) : 0; }
    QByteArrayView bytes(int offset, int length) const
    {
        return fits(offset, length) ? QByteArrayView(m_data + offset, length) : QByteArrayView();
    }
    // A NUL-terminated text in a field of the given room; the whole room when it has no NUL.
    QByteArrayView text(int offset, int room) const
    {
        const QByteArrayView field = bytes(offset, room);
        const qsizetype end = field.indexOf('\0');
        return end < 0 ? field : field.first(end);
    }
    int size() const { return m_size; }

private:
    bool fits(int offset, int length) const { return offset >= 0 && length >= 0 && offset <= m_size - length; }
    std::uint8_t byte(int offset) const { return static_cast<std::uint8_t>(m_data[offset]); }

    const char* m_data;
    int m_size;
};
