#pragma once

#include "platform/gdi/DeviceContext.h"

#include <QImage>
#include <QPainter>

#include <cstdint>
#include <memory>

struct xcb_connection_t;

namespace gdi {

// The context of a window the process did not make with Qt: a host of any toolkit names its
// window by the window system's id (on X11 the window's XID). The window is measured when the
// context is made (its size, the resolution of its screen); drawing goes into an image of that
// size, which present() puts into the window as its background, so the window server repaints
// it whenever the window is exposed, without the host's help.
class NativeWindowDC : public DeviceContext {
public:
    // Null when the id names no window of the display the environment gives.
    static std::unique_ptr<NativeWindowDC> open(std::uintptr_t window);
    ~NativeWindowDC() override;

    const QImage& image() const { return m_image; }
    // Shows what was drawn so far in the window; false when the window is gone or its depth is
    // not one of true colour.
    bool present();

protected:
    QPainter* surface() override { return &m_painter; }

private:
    NativeWindowDC(xcb_connection_t* connection, std::uint32_t window, const DeviceCaps& caps, int depth);

    xcb_connection_t* m_connection;
    std::uint32_t m_window;
    int m_depth;
    QImage m_image;
    QPainter m_painter;
};

}  // namespace gdi
