/*
 * Answers the four resolution queries with the requested dpi and leaves the widget's other metrics
 * to Qt.
 */
#include "app/render/RenderWindow.h"

RenderWindow::RenderWindow(int dpi) : m_dpi(dpi)
{
    resize(1, 1);
}

int RenderWindow::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return m_dpi;
    default:
        return QWidget::metric(metric);
    }
}
