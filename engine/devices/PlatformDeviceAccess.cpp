/*
 * Carries out the engine's drawing and printing requests on the gdi and spooler layers. A new
 * context is handed to a shared table by adopt and is known from then on by its handle, which
 * later requests look up with find; a handle without a context makes them do nothing or return
 * their failure value. Beside that table, m_contexts keeps the objects pushed by saveObjects until
 * they are restored or the context is deleted. Document calls also need the context to be a
 * printer's, and leave the reason of a failure in m_systemError.
 */
#include "engine/devices/PlatformDeviceAccess.h"

#include "platform/gdi/BitmapDC.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/NativeWindowDC.h"
#include "platform/gdi/WindowDC.h"
#include "platform/gdi/contexts/DeviceContextTable.h"
#include "platform/sjis/Sjis.h"
#include "platform/spooler/PrinterDC.h"
#include "platform/spooler/Printers.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <optional>

namespace {

// The pen styles by number.
constexpr gdi::PenStyle kPenStyles[] = {
    gdi::PenStyle::Solid, gdi::PenStyle::Dash, gdi::PenStyle::Dot, gdi::PenStyle::DashDot, gdi::PenStyle::DashDotDot,
};

// The brushes 2 to 11; 0 is hollow, 1 solid in the brush colour, 12 to 39 the instance's patterns.
struct NumberedBrush {
    // When set, the stock brush is used and both the hatch and the caller's colour are ignored;
    // when empty, the hatch is drawn in the caller's colour.
    std::optional<gdi::StockBrush> stock;
    gdi::Hatch hatch = gdi::Hatch::Horizontal;
};
// Indexed by the brush number less kFirstNumberedBrush, so the order matters: number 2 is
// DarkGrey, number 6 DiagonalDown and number 11 DiagonalCross.
const NumberedBrush kNumberedBrushes[] = {
    {gdi::StockBrush::DarkGrey},
    {gdi::StockBrush::Grey},
    {gdi::StockBrush::LightGrey},
    {gdi::StockBrush::White},
    {std::nullopt, gdi::Hatch::DiagonalDown},
    {std::nullopt, gdi::Hatch::DiagonalUp},
    {std::nullopt, gdi::Hatch::Horizontal},
    {std::nullopt, gdi::Hatch::Vertical},
    {std::nullopt, gdi::Hatch::Cross},
    {std::nullopt, gdi::Hatch::DiagonalCross},
};
constexpr int kFirstNumberedBrush = 2;
constexpr int kFirstPattern = 12;
constexpr int kLastPattern = 39;

QColor colorOf(std::uint32_t ref)
{
    // Red is in the low byte and the top byte is ignored: 0xFF8000 gives red 0, green 128, blue
    // 255.
    return QColor(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF));
}

std::optional<gdi::Brush> brushOf(const MlBrush& brush)
{
    const QColor color = colorOf(brush.color);
    if (brush.number == 0)
        return gdi::Brush::hollow();
    if (brush.number == 1)
        return gdi::Brush::solid(color);
    if (brush.number >= kFirstPattern && brush.number <= kLastPattern) {
        // The loop below reads eight rows, so a shorter image is refused. A null image has the
        // format Format_Invalid and fails the same test.
        if (!brush.pattern || brush.pattern->format() != QImage::Format_Mono || brush.pattern->height() < 8)
            return std::nullopt;
        // Format_Mono packs eight pixels into a byte with the leftmost in the high bit, so the
        // first byte of a row holds that row's eight pattern pixels; anything further right or
        // below row 7 is not used.
        gdi::PatternRows rows{};
        for (int y = 0; y < 8; ++y)
            rows[std::size_t(y)] = *brush.pattern->constScanLine(y);
        return gdi::Brush::pattern(rows);
    }
    // Numbers 0, 1 and 12 to 39 have returned by now, so this refuses negative numbers and those
    // above 39 and keeps the table index within 0 to 9.
    if (brush.number < kFirstNumberedBrush || brush.number >= kFirstPattern)
        return std::nullopt;
    const NumberedBrush& numbered = kNumberedBrushes[brush.number - kFirstNumberedBrush];
    return numbered.stock ? gdi::Brush::stock(*numbered.stock) : gdi::Brush::hatch(numbered.hatch, color);
}

// The system error number behind a spooler failure: the print server's status when it answered.
int systemErrorOf(spooler::Error error)
{
    // Asked before the kind of error is looked at, so a server that stopped answering reads as a
    // time-out whichever call failed.
    if (spooler::serverStoppedAnswering())
        return ETIMEDOUT;
    switch (error) {
    case spooler::Error::OutputFileFailed:
        return EIO;
    case spooler::Error::ServerUnavailable:
    case spooler::Error::JobCreateFailed:
    case spooler::Error::SubmitFailed:
    case spooler::Error::CancelFailed:
        // A positive server status is passed on unchanged, so the caller may get the server's
        // number here instead of an errno value. Zero or a negative status says nothing useful and
        // becomes EIO.
        return spooler::lastServerStatus() > 0 ? spooler::lastServerStatus() : EIO;
    default:
        return EINVAL;
    }
}

}  // namespace

// The saved drawing objects of one context, used as a stack: saveObjects pushes and restoreObjects
// pops, so nested pairs unwind in reverse order.
struct PlatformDeviceAccess::Entry {
    struct Objects {
        gdi::Pen pen;
        gdi::Brush brush;
        gdi::Font font;
    };

    std::vector<Objects> kept;
};

PlatformDeviceAccess::PlatformDeviceAccess() = default;
// Defined here, after Entry, because destroying the map's unique_ptr<Entry> values needs the
// complete type.
PlatformDeviceAccess::~PlatformDeviceAccess() = default;

// Ownership moves to the context table; the caller keeps a handle and ends the context with
// deleteDC.
MLHDC PlatformDeviceAccess::adopt(std::unique_ptr<gdi::DeviceContext> dc)
{
    return gdi::contexts::adopt(std::move(dc));
}

PlatformDeviceAccess::Entry& PlatformDeviceAccess::entry(MLHDC dc)
{
    // The index operator adds a null pointer for a handle not met before, which is then filled.
    // Lookups that must not add an entry use m_contexts.find instead, as restoreObjects does.
    std::unique_ptr<Entry>& e = m_contexts[dc];
    if (!e)
        e = std::make_unique<Entry>();
    return *e;
}

gdi::DeviceContext* PlatformDeviceAccess::find(MLHDC dc) const
{
    return gdi::contexts::find(dc);
}

// A window of this process's Qt, else a window of the window system that a host of another
// toolkit made (an X11 window id).
MLHDC PlatformDeviceAccess::windowDC(MLHWND window)
{
    if (window <= 0)
        return 0;
    // QWidget::find knows just this process's widgets, so any other positive number goes on to be
    // opened as a native window.
    if (QWidget* widget = QWidget::find(WId(window)))
        return adopt(std::make_unique<gdi::WindowDC>(*widget));
    return adopt(gdi::NativeWindowDC::open(std::uintptr_t(window)));
}

void PlatformDeviceAccess::releaseWindowDC(MLHWND, MLHDC dc)
{
    const gdi::DeviceContext* context = find(dc);
    // Deletes window contexts only: a printer or bitmap handle passed here stays alive. For an
    // unknown handle the pointer is null and both casts give null.
    if (dynamic_cast<const gdi::WindowDC*>(context) || dynamic_cast<const gdi::NativeWindowDC*>(context))
        deleteDC(dc);
}

void PlatformDeviceAccess::showWindow(MLHDC dc)
{
    // The cast gives null for an unknown handle and for any other kind of context, so both are
    // ignored.
    if (auto* native = dynamic_cast<gdi::NativeWindowDC*>(find(dc)))
        native->present();
}

std::string PlatformDeviceAccess::defaultPrinterEntry()
{
    const spooler::Result<QString> device = spooler::defaultDevice();
    // A failed lookup gives the empty entry, the same answer as for no default printer.
    return device.ok() ? sjis::fromUnicode(device.value).toStdString() : std::string();
}

MLHDC PlatformDeviceAccess::createPrinterDC(const std::string& device)
{
    // A printer draws its pages with fonts, which need the application's font database.
    if (!QGuiApplication::instance())
        return 0;
    spooler::Result<std::unique_ptr<spooler::PrinterDC>> printer = spooler::PrinterDC::create(
        sjis::toUnicode(QByteArrayView(device.data(), qsizetype(device.size()))));
    return printer.ok() ? adopt(std::move(printer.value)) : 0;
}

MLHDC PlatformDeviceAccess::createBitmapDC(MLHDC compatible, int width, int height)
{
    const gdi::DeviceContext* context = find(compatible);
    if (!context || width <= 0 || height <= 0)
        return 0;
    const gdi::DeviceCaps& caps = context->caps();
    // Planes times bits per pixel is the colour depth. Only a depth of exactly 1 gives a one-bit
    // bitmap; 4 planes of 1 bit, for example, give 24 bits.
    auto bitmap = std::make_unique<gdi::BitmapDC>(QSize(width, height), caps.logPixelsX, caps.logPixelsY,
                                                  caps.planes * caps.bitsPixel == 1 ? 1 : 24);
    // A size beyond what memory holds leaves the image null.
    return bitmap->image().isNull() ? 0 : adopt(std::move(bitmap));
}

void PlatformDeviceAccess::deleteDC(MLHDC dc)
{
    // The kept objects go with the context, so a later context given the same handle number cannot
    // restore them.
    m_contexts.erase(dc);
    gdi::contexts::release(dc);
}

int PlatformDeviceAccess::caps(MLHDC dc, MlCap cap)
{
    const gdi::DeviceContext* context = find(dc);
    if (!context)
        return 0;
    const gdi::DeviceCaps& c = context->caps();
    // There is no default label, so a compiler can warn when MlCap gains a member that is not
    // handled; the return after the switch serves values outside the enumeration.
    switch (cap) {
    case MlCap::LogPixelsX:
        return c.logPixelsX;
    case MlCap::LogPixelsY:
        return c.logPixelsY;
    case MlCap::Planes:
        return c.planes;
    case MlCap::NumColors:
        return c.colors();
    case MlCap::PhysicalOffsetX:
        return c.physicalOffsetX;
    case MlCap::PhysicalOffsetY:
        return c.physicalOffsetY;
    }
    return 0;
}

// The platform's contexts draw in device pixels from the start.
void PlatformDeviceAccess::setPixelMapping(MLHDC)
{ }

bool PlatformDeviceAccess::selectPen(MLHDC dc, const MlPen& pen)
{
    gdi::DeviceContext* context = find(dc);
    // The style is an index into kPenStyles, so 0 to 4 pass and 5 is refused. A width of 0 is
    // accepted. On a refusal the pen selected before stays in use.
    if (!context || pen.style < 0 || pen.style >= int(std::size(kPenStyles)) || pen.width < 0)
        return false;
    context->select(gdi::Pen(kPenStyles[pen.style], pen.width, colorOf(pen.color)));
    return true;
}

bool PlatformDeviceAccess::selectBrush(MLHDC dc, const MlBrush& brush)
{
    gdi::DeviceContext* context = find(dc);
    // A brush that cannot be made leaves the context's present brush selected.
    const std::optional<gdi::Brush> made = brushOf(brush);
    if (!context || !made)
        return false;
    context->select(*made);
    return true;
}

void PlatformDeviceAccess::setBkMode(MLHDC dc, int mode)
{
    // Only mode 1 is transparent; every other number, 0 included, means opaque.
    if (gdi::DeviceContext* context = find(dc))
        context->setBkMode(mode == 1 ? gdi::BkMode::Transparent : gdi::BkMode::Opaque);
}

void PlatformDeviceAccess::setTextColor(MLHDC dc, std::uint32_t color)
{
    if (gdi::DeviceContext* context = find(dc))
        context->setTextColor(colorOf(color));
}

void PlatformDeviceAccess::setBkColor(MLHDC dc, std::uint32_t color)
{
    if (gdi::DeviceContext* context = find(dc))
        context->setBkColor(colorOf(color));
}

bool PlatformDeviceAccess::selectFont(MLHDC dc, const MlFont& font)
{
    gdi::DeviceContext* context = find(dc);
    if (!context)
        return false;
    gdi::Font::Spec spec;
    spec.face = sjis::toUnicode(QByteArrayView(font.face.data(), qsizetype(font.face.size())));
    spec.height = font.height;
    spec.width = font.width;
    spec.weight = font.weight;
    context->select(gdi::Font(spec));
    return true;
}

void PlatformDeviceAccess::saveObjects(MLHDC dc)
{
    // The context is checked first, since entry would otherwise add a record for a handle that has
    // no context. The objects are stored by value, so later selections do not alter them.
    if (const gdi::DeviceContext* context = find(dc))
        entry(dc).kept.push_back({context->pen(), context->brush(), context->font()});
}

void PlatformDeviceAccess::restoreObjects(MLHDC dc)
{
    gdi::DeviceContext* context = find(dc);
    const auto found = m_contexts.find(dc);
    // A restore without a matching save is ignored and leaves the selected objects alone.
    if (!context || found == m_contexts.end() || found->second->kept.empty())
        return;
    std::vector<Entry::Objects>& kept = found->second->kept;
    // All three are selected before the pop, which destroys the objects that back() refers to.
    context->select(kept.back().pen);
    context->select(kept.back().brush);
    context->select(kept.back().font);
    kept.pop_back();
    // A caller's context is released by the caller, unseen here: nothing is left of it once balanced.
    if (kept.empty())
        m_contexts.erase(found);
}

namespace {

// Gives null both for a null context and for one that is not a printer's, so callers need a single
// test.
spooler::PrinterDC* printerOf(gdi::DeviceContext* dc)
{
    return dynamic_cast<spooler::PrinterDC*>(dc);
}

}  // namespace

bool PlatformDeviceAccess::startDoc(MLHDC dc, const std::string& docName, const std::string& outputFile,
                                    std::int32_t& jobId)
{
    spooler::PrinterDC* printer = printerOf(find(dc));
    if (!printer) {
        m_systemError = EBADF;
        return false;
    }
    const QString title = sjis::toUnicode(QByteArrayView(docName.data(), qsizetype(docName.size())));
    const QString output = sjis::toUnicode(QByteArrayView(outputFile.data(), qsizetype(outputFile.size())));
    const spooler::Error error = printer->startDoc(title, output);
    if (error != spooler::Error::None) {
        m_systemError = systemErrorOf(error);
        return false;
    }
    // Written on success only; after a failure the caller's variable keeps its value.
    jobId = printer->jobId();
    return true;
}

// The shared body of the four calls below: step is the PrinterDC method to run on the context
// behind the handle. A handle that is not a printer's gives EBADF, and a failed step gives the
// number from systemErrorOf. Success does not clear m_systemError, so the number has a meaning
// only after a call that returned false.
bool PlatformDeviceAccess::documentStep(MLHDC dc, spooler::Error (spooler::PrinterDC::*step)())
{
    spooler::PrinterDC* printer = printerOf(find(dc));
    if (!printer) {
        m_systemError = EBADF;
        return false;
    }
    const spooler::Error error = (printer->*step)();
    if (error != spooler::Error::None) {
        m_systemError = systemErrorOf(error);
        return false;
    }
    return true;
}

bool PlatformDeviceAccess::startPage(MLHDC dc)
{
    return documentStep(dc, &spooler::PrinterDC::startPage);
}

bool PlatformDeviceAccess::endPage(MLHDC dc)
{
    return documentStep(dc, &spooler::PrinterDC::endPage);
}

bool PlatformDeviceAccess::endDoc(MLHDC dc)
{
    return documentStep(dc, &spooler::PrinterDC::endDoc);
}

// An abort can fail like any other step, and then its error number replaces that of the failure
// that led to it; read systemError first if that reason is needed.
bool PlatformDeviceAccess::abortDoc(MLHDC dc)
{
    return documentStep(dc, &spooler::PrinterDC::abortDoc);
}
