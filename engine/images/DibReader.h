#pragma once

#include <QByteArrayView>
#include <QImage>

// Windows bitmap files as image files: a 14-byte file header, an information header of 40 bytes
// or more, a colour table for 1, 4 and 8 bits per pixel (as many entries as the header says it
// uses, else all of them), and the pixels: rows of 1, 4, 8, 16 (5-5-5), 24 or 32 bits, 16 and
// 32 bits also with colour masks (bit fields), or runs of 8 or 4 bits (RLE8, RLE4). Rows run
// bottom-up, or top-down for a negative height (uncompressed only). Every header field is
// checked against the file's bytes before it is used.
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
