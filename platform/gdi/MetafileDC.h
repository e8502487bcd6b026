#pragma once

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/EmfSurface.h"

#include <QPainter>
#include <QSize>
#include <QString>

#include <memory>

namespace gdi {

// The context of an enhanced metafile referenced to a device: it has the device's
// capabilities, draws in the device's pixels, and every drawing call becomes a record of the
// file. The frame is given in hundredths of a millimetre. The file is complete once closed.
class MetafileDC : public DeviceContext {
public:
    bool keepsText() const override { return true; }
    // Null when the file cannot be created.
    static std::unique_ptr<MetafileDC> create(const QString& path, const DeviceCaps& reference, QSize frameHmm);
    ~MetafileDC() override;

    // Ends the drawing and writes the file; false when it could not be written whole. Later
    // drawing calls draw nothing.
    bool close();

protected:
    QPainter* surface() override { return m_painter.isActive() ? &m_painter : nullptr; }

private:
    MetafileDC(const DeviceCaps& reference, QSize pixels, QSize frameHmm);

    EmfSurface m_surface;
    QPainter m_painter;
    bool m_closed = false;
    bool m_written = false;
};

}  // namespace gdi
