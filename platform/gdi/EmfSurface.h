#pragma once

#include <QPaintDevice>
#include <QSize>
#include <QString>

#include <memory>

namespace gdi {

class EmfPaintEngine;

// A paint device whose painting becomes the records of an enhanced metafile, written through
// libEMF's GDI calls: paths, polygons, text and images reach the file as GDI drawing records in
// the device's pixels. The file is written when the surface is finished.
class EmfSurface : public QPaintDevice {
public:
    // `pixels` is the frame in device pixels of `dpiX` by `dpiY`; `frameHmm` the same frame in
    // hundredths of a millimetre, as the metafile header gives it.
    EmfSurface(QSize pixels, int dpiX, int dpiY, QSize frameHmm);
    ~EmfSurface() override;
    EmfSurface(const EmfSurface&) = delete;
    EmfSurface& operator=(const EmfSurface&) = delete;

    // Opens the file the records go to; false when it cannot be created.
    bool open(const QString& path);
    // Writes the records and closes the file; false when they could not all be written. Painting
    // must have ended.
    bool finish();

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize m_pixels;
    int m_dpiX;
    int m_dpiY;
    QSize m_frameHmm;
    std::unique_ptr<EmfPaintEngine> m_engine;
};

}  // namespace gdi
