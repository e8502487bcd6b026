#include "platform/gdi/NativeWindowDC.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace gdi {
namespace {

constexpr double kMmPerInch = 25.4;
constexpr int kFallbackDpi = 96;

// Pixels per inch of a screen from its size in pixels and millimetres.
int dpiOf(int pixels, int millimetres)
{
    return millimetres > 0 ? int(std::lround(pixels * kMmPerInch / millimetres)) : kFallbackDpi;
}

const xcb_screen_t* screenOfRoot(xcb_connection_t* connection, xcb_window_t root)
{
    for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection)); it.rem; xcb_screen_next(&it)) {
        if (it.data->root == root)
            return it.data;
    }
    return nullptr;
}

// Waits until the server has done every request sent so far.
void sync(xcb_connection_t* connection)
{
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

}  // namespace

std::unique_ptr<NativeWindowDC> NativeWindowDC::open(std::uintptr_t window)
{
    if (window == 0 || window > UINT32_MAX)
        return nullptr;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    const auto id = xcb_window_t(window);
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr);
    // An id that names a pixmap has a geometry too; only a window has attributes.
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, id), nullptr);
    const xcb_screen_t* screen = geometry ? screenOfRoot(connection, geometry->root) : nullptr;
    std::unique_ptr<NativeWindowDC> dc;
    if (geometry && attributes && screen && geometry->width > 0 && geometry->height > 0) {
        DeviceCaps caps;
        caps.logPixelsX = dpiOf(screen->width_in_pixels, screen->width_in_millimeters);
        caps.logPixelsY = dpiOf(screen->height_in_pixels, screen->height_in_millimeters);
        caps.planes = 1;
        caps.bitsPixel = std::min<int>(geometry->depth, 32);
        caps.horzRes = caps.physicalWidth = geometry->width;
        caps.vertRes = caps.physicalHeight = geometry->height;
        dc.reset(new NativeWindowDC(connection, id, caps, geometry->depth));
    }
    std::free(geometry);
    std::free(attributes);
    if (!dc)
        xcb_disconnect(connection);
    return dc;
}

NativeWindowDC::NativeWindowDC(xcb_connection_t* connection, std::uint32_t window, const DeviceCaps& caps, int depth)
    : DeviceContext(caps), m_connection(connection), m_window(window), m_depth(depth),
      m_image(caps.horzRes, caps.vertRes, QImage::Format_RGB32)
{
    m_image.fill(Qt::white);
    m_painter.begin(&m_image);
}

NativeWindowDC::~NativeWindowDC()
{
    present();
    m_painter.end();
    xcb_disconnect(m_connection);
}

bool NativeWindowDC::present()
{
    // The image's pixels are 32-bit words of blue, green, red and one unused byte: the layout of
    // a true colour window of depth 24 or 32 on a little-endian server.
    if ((m_depth != 24 && m_depth != 32) || m_image.isNull())
        return false;
    const xcb_pixmap_t pixmap = xcb_generate_id(m_connection);
    const xcb_void_cookie_t made = xcb_create_pixmap_checked(m_connection, std::uint8_t(m_depth), pixmap, m_window,
                                                             std::uint16_t(m_image.width()),
                                                             std::uint16_t(m_image.height()));
    if (xcb_generic_error_t* error = xcb_request_check(m_connection, made)) {
        std::free(error);
        return false;
    }
    const xcb_gcontext_t gc = xcb_generate_id(m_connection);
    xcb_create_gc(m_connection, gc, pixmap, 0, nullptr);
    // Rows go in pieces that fit the server's longest request.
    const std::size_t most = std::size_t(xcb_get_maximum_request_length(m_connection)) * 4;
    const std::size_t rowBytes = std::size_t(m_image.bytesPerLine());
    const int rowsAtOnce = std::max(1, int((most - 64) / rowBytes));
    for (int y = 0; y < m_image.height(); y += rowsAtOnce) {
        const int rows = std::min(rowsAtOnce, m_image.height() - y);
        xcb_put_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, std::uint16_t(m_image.width()),
                      std::uint16_t(rows), 0, std::int16_t(y), 0, std::uint8_t(m_depth),
                      std::uint32_t(rowBytes * std::size_t(rows)), m_image.constScanLine(y));
    }
    xcb_free_gc(m_connection, gc);
    const std::uint32_t background = pixmap;
    const xcb_void_cookie_t shown = xcb_change_window_attributes_checked(m_connection, m_window, XCB_CW_BACK_PIXMAP,
                                                                         &background);
    // The window keeps the pixmap as its background after the id is freed.
    xcb_free_pixmap(m_connection, pixmap);
    xcb_clear_area(m_connection, 0, m_window, 0, 0, 0, 0);
    xcb_generic_error_t* error = xcb_request_check(m_connection, shown);
    const bool ok = error == nullptr;
    std::free(error);
    sync(m_connection);
    return ok;
}

}  // namespace gdi
