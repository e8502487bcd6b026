#include "engine/render/DibDrawing.h"

#include "engine/DibReader.h"
#include "platform/gdi/DeviceContext.h"

#include <QFile>

#include <cstdint>

namespace {

// A bitmap file larger than this is not read into memory.
constexpr qint64 kMaxFileBytes = qint64(1) << 30;

// AND with the page: the drawing layer copies images, so the white of the image is made
// transparent and its other pixels are copied; for the black-and-white images that AND is
// used for on forms, the two are the same.
QImage andMask(const QImage& image)
{
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            if ((row[x] & 0xFFFFFF) == 0xFFFFFF)
                row[x] = 0;
        }
    }
    return out;
}

}  // namespace

QRect mlDibDestination(const MlDibPlacement& p, QSize source)
{
    if (p.resolution > 0) {
        const auto side = [&](int pixels) { return int(std::int64_t(pixels) * p.dpi * p.scale / p.resolution / 100); };
        return QRect(p.box.topLeft(), QSize(side(source.width()), side(source.height())));
    }
    if (p.stretch || source.isEmpty())
        return p.box;
    const double across = double(p.box.width()) / source.width();
    const double down = double(p.box.height()) / source.height();
    if (across > down) {
        const int width = int(double(source.width()) * p.box.height() / source.height());
        return QRect(p.box.left() + (p.box.width() - width) / 2, p.box.top(), width, p.box.height());
    }
    const int height = int(double(source.height()) * p.box.width() / source.width());
    return QRect(p.box.left(), p.box.top() + (p.box.height() - height) / 2, p.box.width(), height);
}

int mlDrawDibFile(gdi::DeviceContext& dc, const QString& path, const MlDibPlacement& placement)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return -2;
    if (file.size() > kMaxFileBytes)
        return -8;
    const QByteArray bytes = file.readAll();
    const mldib::Dib dib = mldib::read(bytes);
    switch (dib.error) {
    case mldib::DibError::FileHeaderShort:
        return -3;
    case mldib::DibError::InfoHeaderShort:
        return -4;
    case mldib::DibError::PixelsUnreadable:
        return -5;
    case mldib::DibError::None:
        break;
    }
    const QRect to = mlDibDestination(placement, dib.image.size());
    const QImage shown = placement.andCombine ? andMask(dib.image) : dib.image;
    return dc.drawImage(to.left(), to.top(), to.left() + to.width(), to.top() + to.height(), shown) ? 0 : -7;
}
