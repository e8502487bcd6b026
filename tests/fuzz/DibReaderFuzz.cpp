// Bitmap files come from the caller's image folder: any bytes must read safely, and an image that
// is read is whole.
#include "engine/images/DibReader.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView file(reinterpret_cast<const char*>(data), qsizetype(size));
    const mldib::Dib dib = mldib::read(file);
    if (dib.error != mldib::DibError::None) {
        if (!dib.image.isNull())
            std::abort();
        return 0;
    }
    if (dib.image.isNull())
        std::abort();
    // Every row was written: the image is opaque from its first pixel to its last.
    for (int y = 0; y < dib.image.height(); ++y) {
        if (qAlpha(dib.image.pixel(0, y)) != 255 || qAlpha(dib.image.pixel(dib.image.width() - 1, y)) != 255)
            std::abort();
    }
    return 0;
}
