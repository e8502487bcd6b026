/*
 * Turns an image into an uncompressed 24-bit Windows bitmap. The headers are computed from width
 * and height alone, so they can go out before the first pixel is read. The rows then follow one at
 * a time through a single reused buffer. writeFile wraps this in a temporary file that takes the
 * target's place only after a complete write.
 */
#include "engine/outputs/BitmapFile.h"

#include "engine/include/mlreport.h"
#include "engine/outputs/SpoolFiles.h"
#include "platform/files/OrdinaryFile.h"
#include "platform/files/TemporaryBeside.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cstdint>

namespace mlbitmapfile {
namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr int kBitsPerPixel = 24;

void put16(QByteArray& bytes, std::uint16_t value)
{
    char le[2];
    qToLittleEndian(value, le);
    bytes.append(le, 2);
}

void put32(QByteArray& bytes, std::uint32_t value)
{
    char le[4];
    qToLittleEndian(value, le);
    bytes.append(le, 4);
}

}  // namespace

qint64 rowBytes(int width)
{
    // Adding 3 before the division rounds up to a multiple of 4: width 5 gives 15 bytes, 18 / 4 =
    // 4, so 16; width 4 gives 12 and stays 12.
    return (qint64(width) * 3 + 3) / 4 * 4;
}

QByteArray headers(int width, int height)
{
    const auto imageSize = std::uint32_t(qint64(height) * rowBytes(width));
    QByteArray bytes;
    bytes.reserve(kHeadersSize);
    bytes.append("BM", 2);
    put32(bytes, kHeadersSize + imageSize);
    put16(bytes, 0);
    put16(bytes, 0);
    put32(bytes, kHeadersSize);

    put32(bytes, kInfoHeaderSize);
    put32(bytes, std::uint32_t(width));
    // A positive height tells readers that the rows run bottom-up, so it has to agree with the
    // loop direction in write.
    put32(bytes, std::uint32_t(height));
    put16(bytes, 1);  // planes
    put16(bytes, kBitsPerPixel);
    put32(bytes, 0);  // no compression
    put32(bytes, imageSize);
    for (int unused = 0; unused < 4; ++unused)  // resolutions and colour counts
        put32(bytes, 0);
    return bytes;
}

bool write(QIODevice& device, const QImage& image)
{
    // The page's own pixels row by row: a converted copy of the whole would double the memory of
    // a large page.
    const bool direct = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
    const QByteArray head = headers(image.width(), image.height());
    if (device.write(head) != head.size())
        return false;
    // The buffer starts zeroed and the pixel loop touches only the first width * 3 bytes, so the
    // padding stays zero in each row.
    QByteArray row(rowBytes(image.width()), '\0');
    for (int y = image.height() - 1; y >= 0; --y) {
        // Other formats are converted row by row. The converted row must live as long as the
        // pointer taken from it below.
        const QImage converted = direct ? QImage()
                                        : image.copy(0, y, image.width(), 1).convertToFormat(QImage::Format_RGB32);
        const auto* line = reinterpret_cast<const QRgb*>(direct ? image.constScanLine(y) : converted.constScanLine(0));
        char* out = row.data();
        for (int x = 0; x < image.width(); ++x) {
            *out++ = char(qBlue(line[x]));
            *out++ = char(qGreen(line[x]));
            *out++ = char(qRed(line[x]));
        }
        if (device.write(row) != row.size())
            return false;
    }
    return true;
}

int writeFile(const QString& path, const QImage& image)
{
    // Asked before the temporary is created, so a refused path leaves nothing to tidy up.
    if (!files::writableOver(path))
        return ML_ERR_FILE_CREATE;
    QFile temporary;
    if (!files::openTemporaryBeside(QFileInfo(path), temporary))
        return ML_ERR_FILE_CREATE;
    if (!write(temporary, image)) {
        temporary.close();
        temporary.remove();
        return ML_ERR_FILE_WRITE;
    }
    return mlspoolfiles::putInPlace(temporary, path);
}

}  // namespace mlbitmapfile
