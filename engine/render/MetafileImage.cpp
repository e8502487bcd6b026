#include "engine/render/MetafileImage.h"

#include "engine/include/mlreport.h"
#include "engine/render/MetafileCheck.h"
#include "platform/files/OrdinaryFile.h"
#include "platform/gdi/DeviceContext.h"
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <emf2svg.h>

#include <cstdlib>
#include <memory>

namespace {

// No metafile of a form is this large; a larger file is refused rather than converted.
constexpr qint64 kMaxMetafileBytes = qint64(64) << 20;

// The converter returns a buffer from the C heap, which must go back through free and not delete.
struct FreeDeleter {
    void operator()(char* p) const { std::free(p); }
};

}  // namespace

int mlDrawMetafile(gdi::DeviceContext& dc, const QString& path, const QRect& box)
{
    if (box.width() <= 0 || box.height() <= 0)
        return ML_ERR_PARAMETER;
    files::BoundedRead file = files::readOrdinary(path, kMaxMetafileBytes);
    if (file.status == files::BoundedRead::Status::Missing || file.status == files::BoundedRead::Status::NotOrdinary)
        return ML_ERR_FILE_OPEN;
    return file.ok() ? mlDrawMetafileBytes(dc, file.bytes, box) : ML_ERR_FILE_READ;
}

int mlDrawMetafileBytes(gdi::DeviceContext& dc, const QByteArray& contents, const QRect& box)
{
    if (box.width() <= 0 || box.height() <= 0)
        return ML_ERR_PARAMETER;
    if (!mlMetafileSound(contents))
        return ML_ERR_FILE_READ;
    char nameSpace[] = "";
    // EMF+ records inside comments are left unplayed: their objects are not checked here, and a
    // dual file draws the same with its plain records.
    generatorOptions options{nameSpace, false, false, true, double(box.height()), double(box.width())};
    char* svg = nullptr;
    std::size_t svgLength = 0;
    // The player writes into the bytes only on a big-endian machine, where it turns them around.
    const int converted = emf2svg(const_cast<char*>(contents.constData()), std::size_t(contents.size()), &svg,
                                  &svgLength, &options);
    const std::unique_ptr<char, FreeDeleter> owned(svg);
    if (!converted || !svg)
        return ML_ERR_FILE_READ;
    QSvgRenderer renderer(QByteArray(svg, qsizetype(svgLength)));
    if (!renderer.isValid())
        return ML_ERR_FILE_READ;
    QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        renderer.render(&painter, QRectF(0, 0, box.width(), box.height()));
    }
    return dc.drawImage(box.left(), box.top(), box.left() + box.width(), box.top() + box.height(), image)
        ? 0
        : ML_ERR_BITMAP;
}
