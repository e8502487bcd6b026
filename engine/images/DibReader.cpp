#include "engine/images/DibReader.h"

#include <QtEndian>

#include <bit>
#include <cstdint>
#include <optional>

namespace mldib {

namespace {

constexpr qsizetype kFileHeader = 14;
constexpr qsizetype kInfoHeader = 40;
constexpr qsizetype kMasks = 12;  // three colour masks after a 40-byte header
// Larger images are refused rather than allocated: no page needs them.
constexpr std::int64_t kMaxPixels = std::int64_t(1) << 28;

enum Compression : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

std::uint32_t u32(QByteArrayView b, qsizetype at)
{
    return qFromLittleEndian<std::uint32_t>(b.data() + at);
}

std::int32_t i32(QByteArrayView b, qsizetype at)
{
    return qFromLittleEndian<std::int32_t>(b.data() + at);
}

std::uint16_t u16(QByteArrayView b, qsizetype at)
{
    return qFromLittleEndian<std::uint16_t>(b.data() + at);
}

Dib failure(DibError error)
{
    return {QImage(), error};
}

// One colour channel of a pixel value, by its mask: contiguous bits scaled to 0..255.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t most = 0;

    static std::optional<Channel> of(std::uint32_t mask)
    {
        if (mask == 0)
            return Channel{};
        const int shift = std::countr_zero(mask);
        const std::uint32_t bits = mask >> shift;
        if ((bits & (bits + 1)) != 0)
            return std::nullopt;  // not one run of bits
        return Channel{mask, shift, bits};
    }
    int value(std::uint32_t pixel) const { return most == 0 ? 0 : int(((pixel & mask) >> shift) * 255 / most); }
};

// What the headers say, each field checked against the file.
struct Layout {
    std::int64_t width = 0;
    std::int64_t height = 0;
    bool topDown = false;
    int bits = 0;
    std::uint32_t compression = kRgb;
    std::int64_t tableStart = 0;
    int tableEntries = 0;
    Channel channels[3];
    std::int64_t pixelOffset = 0;
    std::int64_t totalSize = 0;
};

int fullTable(int bits)
{
    return bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0;
}

// The depths and compressions a 40-byte header may pair.
bool knownFormat(int bits, std::uint32_t compression)
{
    switch (compression) {
    case kRgb:
        return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    case kRle8:
        return bits == 8;
    case kRle4:
        return bits == 4;
    case kBitFields:
        return bits == 16 || bits == 32;
    default:
        return false;
    }
}

std::optional<Layout> layoutOf(QByteArrayView file, DibError& error)
{
    error = DibError::FileHeaderShort;
    if (file.size() < kFileHeader || file[0] != 'B' || file[1] != 'M')
        return std::nullopt;
    error = DibError::InfoHeaderShort;
    if (file.size() < kFileHeader + kInfoHeader || u32(file, kFileHeader) < kInfoHeader)
        return std::nullopt;
    Layout l;
    const std::int64_t infoSize = u32(file, kFileHeader);
    const std::int64_t signedHeight = i32(file, 22);
    l.width = i32(file, 18);
    l.height = signedHeight < 0 ? -signedHeight : signedHeight;
    l.topDown = signedHeight < 0;
    l.bits = u16(file, 28);
    l.compression = u32(file, 30);
    const std::uint32_t used = u32(file, 46);
    l.tableEntries = used > 0 && used < std::uint32_t(fullTable(l.bits)) ? int(used) : fullTable(l.bits);
    // The masks of a 40-byte header follow it; larger headers hold them in the same place.
    const bool masks = l.compression == kBitFields;
    l.tableStart = kFileHeader + infoSize + (masks && infoSize == kInfoHeader ? kMasks : 0);
    if (!knownFormat(l.bits, l.compression) || l.tableStart + 4 * l.tableEntries > file.size())
        return std::nullopt;
    const std::uint32_t defaults[3] = {l.bits == 16 ? 0x7C00u : 0xFF0000u, l.bits == 16 ? 0x03E0u : 0x00FF00u,
                                       l.bits == 16 ? 0x001Fu : 0x0000FFu};
    for (int c = 0; c < 3; ++c) {
        const std::optional<Channel> channel = Channel::of(masks ? u32(file, kFileHeader + kInfoHeader + 4 * c)
                                                                 : defaults[c]);
        if (!channel)
            return std::nullopt;
        l.channels[c] = *channel;
    }
    error = DibError::PixelsUnreadable;
    // Compressed rows are stored bottom-up only.
    const bool compressed = l.compression == kRle8 || l.compression == kRle4;
    if (l.width <= 0 || l.height <= 0 || l.width * l.height > kMaxPixels || (compressed && l.topDown))
        return std::nullopt;
    // The rows come from the pixel offset up to the file's total size; both must lie in the file.
    l.totalSize = u32(file, 2);
    l.pixelOffset = u32(file, 10);
    if (l.pixelOffset < l.tableStart + 4 * l.tableEntries || l.totalSize > file.size() || l.pixelOffset > l.totalSize)
        return std::nullopt;
    const std::int64_t rowBytes = (l.width * l.bits + 31) / 32 * 4;
    if (!compressed && l.totalSize - l.pixelOffset < rowBytes * l.height)
        return std::nullopt;
    return l;
}

class Decoder {
public:
    Decoder(QByteArrayView file, const Layout& layout, QImage& image) : m_file(file), m_l(layout), m_image(image) { }

    QRgb tableColor(std::uint32_t index) const
    {
        if (index >= std::uint32_t(m_l.tableEntries))
            return qRgb(0, 0, 0);
        const qsizetype at = qsizetype(m_l.tableStart + 4 * std::int64_t(index));
        return qRgb(std::uint8_t(m_file[at + 2]), std::uint8_t(m_file[at + 1]), std::uint8_t(m_file[at]));
    }

    QRgb masked(std::uint32_t pixel) const
    {
        return qRgb(m_l.channels[0].value(pixel), m_l.channels[1].value(pixel), m_l.channels[2].value(pixel));
    }

    void rows() const
    {
        const std::int64_t rowBytes = (m_l.width * m_l.bits + 31) / 32 * 4;
        for (std::int64_t row = 0; row < m_l.height; ++row) {
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(m_file.data() + m_l.pixelOffset + row * rowBytes);
            // Rows are stored bottom-up unless the height is negative.
            QRgb* out = line(m_l.topDown ? row : m_l.height - 1 - row);
            for (std::int64_t x = 0; x < m_l.width; ++x)
                out[x] = pixel(bytes, x);
        }
    }

    // Runs of RLE8 or RLE4 from the bottom row up: a count and a value, or 0 and an escape (end
    // of row, end of bitmap, a move, or a run of literal values padded to a 16-bit boundary).
    // Reading stops at the end of the data; pixels outside the image are dropped.
    void runs() const
    {
        const bool nibbles = m_l.compression == kRle4;
        const auto* data = reinterpret_cast<const std::uint8_t*>(m_file.data());
        std::int64_t at = m_l.pixelOffset;
        const std::int64_t end = m_l.totalSize;
        std::int64_t x = 0, y = 0;
        const auto put = [&](std::uint32_t index) {
            if (x < m_l.width && y < m_l.height)
                line(m_l.height - 1 - y)[x] = tableColor(index);
            ++x;
        };
        while (at + 2 <= end && y < m_l.height) {
            const int count = data[at];
            const int value = data[at + 1];
            at += 2;
            if (count > 0) {
                for (int k = 0; k < count; ++k)
                    put(nibbles ? (k % 2 == 0 ? value >> 4 : value & 0xF) : std::uint32_t(value));
            } else if (value == 0) {
                x = 0;
                ++y;
            } else if (value == 1) {
                return;
            } else if (value == 2) {
                if (at + 2 > end)
                    return;
                x += data[at];
                y += data[at + 1];
                at += 2;
            } else {
                const std::int64_t bytes = nibbles ? (value + 1) / 2 : value;
                if (at + bytes > end)
                    return;
                for (int k = 0; k < value; ++k) {
                    const std::uint8_t b = data[at + (nibbles ? k / 2 : k)];
                    put(nibbles ? (k % 2 == 0 ? b >> 4 : b & 0xF) : b);
                }
                at += (bytes + 1) / 2 * 2;
            }
        }
    }

private:
    QRgb* line(std::int64_t y) const { return reinterpret_cast<QRgb*>(m_image.scanLine(int(y))); }

    QRgb pixel(const std::uint8_t* bytes, std::int64_t x) const
    {
        switch (m_l.bits) {
        case 1:
            return tableColor((bytes[x / 8] >> (7 - x % 8)) & 1);
        case 4:
            return tableColor((bytes[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0xF);
        case 8:
            return tableColor(bytes[x]);
        case 16:
            return masked(std::uint32_t(bytes[2 * x]) | std::uint32_t(bytes[2 * x + 1]) << 8);
        case 24:
            return qRgb(bytes[3 * x + 2], bytes[3 * x + 1], bytes[3 * x]);
        default:
            return masked(qFromLittleEndian<std::uint32_t>(bytes + 4 * x));
        }
    }

    QByteArrayView m_file;
    const Layout& m_l;
    QImage& m_image;
};

}  // namespace

Dib read(QByteArrayView file)
{
    DibError error = DibError::None;
    const std::optional<Layout> layout = layoutOf(file, error);
    if (!layout)
        return failure(error);
    QImage image(int(layout->width), int(layout->height), QImage::Format_RGB32);
    if (image.isNull())
        return failure(DibError::PixelsUnreadable);
    const Decoder decoder(file, *layout, image);
    if (layout->compression == kRle8 || layout->compression == kRle4) {
        // What the runs leave out shows the first colour of the table.
        image.fill(decoder.tableColor(0));
        decoder.runs();
    } else {
        decoder.rows();
    }
    return {image, DibError::None};
}

}  // namespace mldib
