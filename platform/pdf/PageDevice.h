#pragma once

#include "platform/pdf/PaintEngine.h"

#include <QPaintDevice>
#include <QSize>

namespace pdf {

class Document;

// The pages of a document as a paint device, `pixels` large at `resolution` dots per inch; a
// painter draws on whichever page the document has open.
class PageDevice : public QPaintDevice {
public:
    PageDevice(Document& document, const QSize& pixels, int resolution);

    QPaintEngine* paintEngine() const override { return &m_engine; }
    PaintEngine& engine() { return m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    mutable PaintEngine m_engine;
    QSize m_pixels;
    int m_resolution;
};

}  // namespace pdf
