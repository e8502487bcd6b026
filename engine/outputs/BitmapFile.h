#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

class QIODevice;

// The page image of a bitmap instance as a Windows bitmap file: a 14-byte file header, a 40-byte
// information header and the rows bottom-up, 3 bytes per pixel (blue, green, red), each row padded
// to 4 bytes.
namespace mlbitmapfile {

inline constexpr int kHeadersSize = 14 + 40;

// Bytes of one padded row of 24-bit pixels.
qint64 rowBytes(int width);
// The two headers of an image of that size.
QByteArray headers(int width, int height);
// Writes the whole file to the device; false when a write fails.
bool write(QIODevice& device, const QImage& image);
// Writes the file under a temporary name beside the path and renames it over the path once it is
// whole, so a failed page leaves neither a cut file nor the temporary behind. 0, or
// ML_ERR_FILE_CREATE when the file cannot be created or put in place, ML_ERR_FILE_WRITE when
// a write fails.
int writeFile(const QString& path, const QImage& image);

}  // namespace mlbitmapfile
