#pragma once

#include "platform/gdi/DeviceContext.h"

#include <QImage>
#include <QPainter>
#include <QSize>

namespace gdi {

// A memory bitmap and its context. It starts white; `bitsPixel` 1 makes a monochrome device
// (the image still holds RGB pixels, the capabilities say two colours).
class BitmapDC : public DeviceContext {
public:
    BitmapDC(QSize size, int logPixelsX, int logPixelsY, int bitsPixel = 24);
    ~BitmapDC() override;

    const QImage& image() const { return m_image; }
    QColor pixel(int x, int y) const { return m_image.pixelColor(x, y); }
    void clear(const QColor& color);

protected:
    QPainter* surface() override { return &m_painter; }

private:
    QImage m_image;
    QPainter m_painter;
};

}  // namespace gdi
