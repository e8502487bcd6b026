/*
 * Decodes an uncompressed bitmap file held in memory into a 32-bit image. Headers are checked
 * first, then the colour table, then the pixel range, and each check makes the reads after it stay
 * inside the buffer. The decoding loop therefore does no bounds checks of its own, and a change to
 * a check must be weighed against it. A failure returns a null image with the error of the stage
 * that refused the file.
 */
#include "engine/DibReader.h"

#include <QtEndian>

#include <cstdint>

namespace mldib {

namespace {

constexpr qsizetype kFileHeader = 14;
constexpr qsizetype kInfoHeader = 40;
// Larger images are refused rather than allocated: no page needs them.
constexpr std::int64_t kMaxPixels = std::int64_t(1) << 28;

// Callers must have checked that the bytes at the offset exist; the readers do not.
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

}  // namespace

Dib read(QByteArrayView file)
{
    if (file.size() < kFileHeader || file[0] != 'B' || file[1] != 'M')
        return failure(DibError::FileHeaderShort);
    // After this the file has at least 54 bytes, which covers the fixed offsets read below. A
    // longer information header is accepted, and its stated size moves the colour table.
    if (file.size() < kFileHeader + kInfoHeader || u32(file, kFileHeader) < kInfoHeader)
        return failure(DibError::InfoHeaderShort);
    // Sizes and offsets are widened to 64 bits so that sums and products of hostile-looking header
    // values do not wrap.
    const std::int64_t totalSize = u32(file, 2);
    const std::int64_t pixelOffset = u32(file, 10);
    const std::int64_t infoSize = u32(file, kFileHeader);
    const std::int64_t width = i32(file, 18);
    const std::int64_t signedHeight = i32(file, 22);
    const int bits = u16(file, 28);
    const std::uint32_t compression = u32(file, 30);
    // The table is taken as full for its depth: 256 entries of 4 bytes for 8-bit pixels. Any pixel
    // index then falls inside the checked range.
    const int tableEntries = bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0;
    const bool knownDepth = tableEntries > 0 || bits == 24 || bits == 32;
    const std::int64_t tableStart = kFileHeader + infoSize;
    if (!knownDepth || tableStart + 4 * tableEntries > file.size())
        return failure(DibError::InfoHeaderShort);
    // Negating in 64 bits also works for the smallest 32-bit height.
    const std::int64_t height = signedHeight < 0 ? -signedHeight : signedHeight;
    // Rows are padded to 32 bits: 10 pixels of 1 bit give 41 / 32 = 1, so 4 bytes; 5 pixels of 24
    // bits give 151 / 32 = 4, so 16.
    const std::int64_t rowBytes = (width * bits + 31) / 32 * 4;
    if (compression != 0 || width <= 0 || height <= 0 || width * height > kMaxPixels)
        return failure(DibError::PixelsUnreadable);
    // The rows come from the pixel offset up to the file's total size; both must lie in the file.
    if (pixelOffset < tableStart + 4 * tableEntries || totalSize > file.size() || pixelOffset > totalSize
        || totalSize - pixelOffset < rowBytes * height)
        return failure(DibError::PixelsUnreadable);

    QImage image(int(width), int(height), QImage::Format_RGB32);
    // Qt returns a null image when the allocation fails, and its scan lines could not be written.
    if (image.isNull())
        return failure(DibError::PixelsUnreadable);
    const auto tableColor = [&](std::uint32_t index) -> QRgb {
        const qsizetype at = qsizetype(tableStart + 4 * std::int64_t(index));
        // Table entries are stored blue, green, red and a fourth byte that is ignored.
        return qRgb(std::uint8_t(file[at + 2]), std::uint8_t(file[at + 1]), std::uint8_t(file[at]));
    };
    for (std::int64_t row = 0; row < height; ++row) {
        const qsizetype start = qsizetype(pixelOffset + row * rowBytes);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(file.data() + start);
        // Rows are stored bottom-up unless the height is negative.
        QRgb* out = reinterpret_cast<QRgb*>(image.scanLine(int(signedHeight < 0 ? row : height - 1 - row)));
        for (std::int64_t x = 0; x < width; ++x) {
            switch (bits) {
            case 1:
                // The leftmost pixel is the highest bit: x = 0 shifts by 7, x = 7 by 0.
                out[x] = tableColor((bytes[x / 8] >> (7 - x % 8)) & 1);
                break;
            case 4:
                // Even x takes the high four bits of the byte, odd x the low four.
                out[x] = tableColor((bytes[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0xF);
                break;
            case 8:
                out[x] = tableColor(bytes[x]);
                break;
            case 24:
                out[x] = qRgb(bytes[3 * x + 2], bytes[3 * x + 1], bytes[3 * x]);
                break;
            default:
                // Depth 32 is the one left here. Its fourth byte is ignored, and `qRgb` makes the
                // pixel opaque.
                out[x] = qRgb(bytes[4 * x + 2], bytes[4 * x + 1], bytes[4 * x]);
                break;
            }
        }
    }
    return {image, DibError::None};
}

}  // namespace mldib
