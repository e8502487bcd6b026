/*
 * Draws a bitmap file on a device context. mlDrawDibFile reads the whole file, parses it into an
 * image, asks mlDibDestination for the target rectangle and draws with a copy or AND operation.
 * The first step that fails ends the call with its own negative code.
 */
#include "engine/render/DibDrawing.h"

#include "engine/images/DibReader.h"
#include "platform/files/OrdinaryFile.h"
#include "platform/gdi/DeviceContext.h"

#include <cstdint>

namespace {

// A bitmap file larger than this is not read into memory.
constexpr qint64 kMaxFileBytes = qint64(1) << 30;

}  // namespace

QRect mlDibDestination(const MlDibPlacement& p, QSize source)
{
    if (p.resolution > 0) {
        // Only the box's top left corner counts here, not its size. A side of 300 pixels at 150
        // dpi, on a 600 dpi target at scale 50, becomes 300 * 600 * 50 / 150 / 100 = 600.
        const auto side = [&](int pixels) { return int(std::int64_t(pixels) * p.dpi * p.scale / p.resolution / 100); };
        return QRect(p.box.topLeft(), QSize(side(source.width()), side(source.height())));
    }
    // Sending an empty image to the box also keeps zero sides out of the divisions below.
    if (p.stretch || source.isEmpty())
        return p.box;
    const double across = double(p.box.width()) / source.width();
    const double down = double(p.box.height()) / source.height();
    // The side with the larger ratio has room to spare. A 100 by 100 image in a 200 by 100 box
    // fills the height, gets width 100 and starts 50 pixels in.
    if (across > down) {
        const int width = int(double(source.width()) * p.box.height() / source.height());
        return QRect(p.box.left() + (p.box.width() - width) / 2, p.box.top(), width, p.box.height());
    }
    const int height = int(double(source.height()) * p.box.width() / source.width());
    return QRect(p.box.left(), p.box.top() + (p.box.height() - height) / 2, p.box.width(), height);
}

int mlDrawDibFile(gdi::DeviceContext& dc, const QString& path, const MlDibPlacement& placement)
{
    if (path.isEmpty())
        return -2;
    const files::BoundedRead file = files::readOrdinary(path, kMaxFileBytes);
    if (file.status == files::BoundedRead::Status::TooLarge)
        return -8;
    if (!file.ok())
        return -2;
    const mldib::Dib dib = mldib::read(file.bytes);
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
    const gdi::ImageOp op = placement.andCombine ? gdi::ImageOp::And : gdi::ImageOp::Copy;
    // The far edges are computed as left plus width and top plus height because QRect::right() and
    // bottom() lie one pixel less.
    return dc.drawImage(to.left(), to.top(), to.left() + to.width(), to.top() + to.height(), dib.image, op) ? 0 : -7;
}
