/*
 * Draws a metafile by converting it to SVG in memory, rendering that into a transparent image of
 * the box's pixel size and drawing the image on the context. Every failure before the last step
 * returns false with the context untouched.
 */
#include "engine/render/MetafileImage.h"

#include "platform/gdi/DeviceContext.h"

#include <QFile>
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

bool mlDrawMetafile(gdi::DeviceContext& dc, const QString& path, const QRect& box)
{
    if (box.width() <= 0 || box.height() <= 0)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxMetafileBytes)
        return false;
    QByteArray contents = file.readAll();
    char nameSpace[] = "";
    generatorOptions options{nameSpace, false, true, true, double(box.height()), double(box.width())};
    char* svg = nullptr;
    std::size_t svgLength = 0;
    const int converted = emf2svg(contents.data(), std::size_t(contents.size()), &svg, &svgLength, &options);
    // Owned before the result is checked, so the buffer is also freed when the conversion fails.
    const std::unique_ptr<char, FreeDeleter> owned(svg);
    if (!converted || !svg)
        return false;
    QSvgRenderer renderer(QByteArray(svg, qsizetype(svgLength)));
    if (!renderer.isValid())
        return false;
    QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is handed on.
        QPainter painter(&image);
        renderer.render(&painter, QRectF(0, 0, box.width(), box.height()));
    }
    return dc.drawImage(box.left(), box.top(), box.left() + box.width(), box.top() + box.height(), image);
}
