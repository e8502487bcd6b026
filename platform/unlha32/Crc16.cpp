/*
 * Computes the checksum a byte at a time from a table built at compile time.
 */
#include "platform/unlha32/Crc16.h"

#include <array>

namespace unlha32 {
namespace {

// Entry n is n after eight shift steps; entry 1 is 0xC0C1.
constexpr std::array<quint16, 256> makeTable()
{
    std::array<quint16, 256> table{};
    for (unsigned n = 0; n < 256; ++n) {
        unsigned c = n;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) ? (c >> 1) ^ 0xA001u : c >> 1;
        table[n] = static_cast<quint16>(c);
    }
    return table;
}

constexpr std::array<quint16, 256> kTable = makeTable();

}  // namespace

// Passing the previous result as crc lets data be summed in pieces.
quint16 crc16(quint16 crc, QByteArrayView bytes)
{
    for (const char c : bytes)
        crc = static_cast<quint16>((crc >> 8) ^ kTable[(crc ^ static_cast<unsigned char>(c)) & 0xFF]);
    return crc;
}

}  // namespace unlha32
