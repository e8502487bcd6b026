#pragma once

#include <QByteArrayView>
#include <QImage>

// Windows bitmap files as image files: a 14-byte file header, a 40-byte information header, a
// colour table for 1, 4 and 8 bits per pixel and uncompressed rows of 1, 4, 8, 24 or 32 bits.
// Every header field is checked against the file's bytes before it is used.
namespace mldib {

// What reading gives: the image, or the step that failed.
enum class DibError {
    None,
    FileHeaderShort,  // fewer than 14 bytes, or not a bitmap file
    InfoHeaderShort,  // the information header or the colour table is not in the file
    PixelsUnreadable,  // the pixel offset, the total size or the rows do not fit the file or the header
};

struct Dib {
    QImage image;
    DibError error = DibError::None;
};

Dib read(QByteArrayView file);

}  // namespace mldib
