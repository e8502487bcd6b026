/*
 * Draws one chart through the report engine and hands it back as an image. drawGraphPage sets up a
 * hidden window, a reference context and a bitmap instance, lets drawGraphBox run the engine's
 * calls, then reads the bitmap file the engine wrote. drawGraphBox needs only an open instance, so
 * a caller with another kind of instance can use it too. Both take pixels and a resolution and
 * give the engine hundredths of a millimetre.
 */
#include "app/render/EngineGraph.h"

#include "app/render/RenderWindow.h"
#include "platform/gdi/BitmapDC.h"
#include "platform/gdi/contexts/DeviceContextTable.h"
#include "platform/sjis/Sjis.h"

#include <QTemporaryDir>

namespace {

// Hundredths of a millimetre of a length in pixels at a resolution.
int32_t hundredthsOfMm(int pixels, int dpi)
{
    // An inch is 2540 hundredths of a millimetre: 1000 pixels at 200 dpi give 12700, which is 127
    // mm. The product is 64 bits wide because a million pixels times 2540 already exceeds an
    // int32_t. The division drops the fraction, and dpi must not be 0.
    return int32_t(qint64(pixels) * 2540 / dpi);
}

}  // namespace

EngineGraph engineGraphOf(int kind, const QString& values, const QString& fonts, const QString& axis,
                          const QString& series, const QString& categories)
{
    return {kind,
            sjis::fromUnicode(values),
            sjis::fromUnicode(fonts),
            sjis::fromUnicode(axis),
            sjis::fromUnicode(series),
            sjis::fromUnicode(categories)};
}

OwnContext::OwnContext(int dpi) : m_handle(gdi::contexts::adopt(std::make_unique<gdi::BitmapDC>(QSize(1, 1), dpi, dpi)))
{ }

OwnContext::~OwnContext()
{
    gdi::contexts::release(m_handle);
}

int32_t drawGraphBox(const EngineLibrary& engine, int32_t handle, const EngineGraph& graph, QSize pixels, int dpi)
{
    if (const int32_t rc = engine.startDoc(handle, "graph", ""))
        return rc;
    if (const int32_t rc = engine.drawGraph(handle, graph.kind, 0, 0, hundredthsOfMm(pixels.width(), dpi),
                                            hundredthsOfMm(pixels.height(), dpi), graph.values.constData(),
                                            graph.fonts.constData(), graph.axis.constData(), graph.series.constData(),
                                            graph.categories.constData()))
        return rc;
    if (const int32_t rc = engine.endPage(handle))
        return rc;
    return engine.endDoc(handle);
}

std::variant<QImage, QString> drawGraphPage(const EngineLibrary& engine, const EngineGraph& graph, QSize pixels,
                                            int dpi)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        return QStringLiteral("no temporary folder for the page: %1").arg(folder.errorString());
    const QString pagePath = folder.filePath(QStringLiteral("page.bmp"));
    const QByteArray bitmapPath = sjis::fromUnicode(pagePath);
    RenderWindow window(dpi);
    const OwnContext reference(dpi);
    // Declared last so that it is destroyed first: the engine closes the instance while its
    // window, reference context and folder still exist.
    const EngineInstance instance(engine,
                                  engine.create(ML_KIND_BITMAP, MLHWND(window.winId()), reference.handle(),
                                                reference.handle(), hundredthsOfMm(pixels.width(), dpi),
                                                hundredthsOfMm(pixels.height(), dpi), bitmapPath.constData()));
    if (instance.handle() <= 0)
        return QStringLiteral("mlCreate failed with the engine's code %1 (open error %2)")
            .arg(instance.handle())
            .arg(engine.openError());
    if (const int32_t rc = drawGraphBox(engine, instance.handle(), graph, pixels, dpi))
        return QStringLiteral("the engine's graph failed with its code %1").arg(rc);
    // The pixels are loaded into memory here, before the folder and the file in it are removed on
    // return.
    const QImage page(pagePath, "BMP");
    if (page.isNull())
        return QStringLiteral("the engine wrote no readable page");
    return page;
}
