#pragma once

#include "platform/gdi/DeviceContext.h"

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace gdi {

// The context of a window's client area: drawing goes into an image of the window's size at
// its logical resolution, which the window shows when it paints (see present).
class WindowDC : public DeviceContext {
public:
    explicit WindowDC(QWidget& window);
    ~WindowDC() override;

    QWidget* window() const { return m_window; }
    const QImage& image() const { return m_image; }
    // Paints what was drawn so far onto the window's painter.
    void present(QPainter& windowPainter) const;

protected:
    QPainter* surface() override { return &m_painter; }

private:
    QPointer<QWidget> m_window;
    QImage m_image;
    QPainter m_painter;
};

}  // namespace gdi
