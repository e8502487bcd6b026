/*
 * Fits windows to their screen in two steps, driven by an application-wide event filter. On Show
 * the window is shrunk by a guessed frame and its QWindow is marked; the first Expose of a marked
 * window starts a timed wait for the real frame, after which the whole frame is moved and shrunk
 * into the available area. The geometry helpers count in frame rectangles, while QWidget sizes
 * exclude the frame, so the margins are added or taken off at each crossing.
 */
#include "platform/ui/ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <climits>

namespace ui {
namespace {

// Until a window manager has framed a window, its frame is taken from one it has framed, or
// else as a title bar and thin borders.
constexpr QMargins kAssumedFrame(4, 28, 4, 4);
// How long a shown window waits for its frame: 40 checks 25 ms apart.
constexpr int kFrameChecks = 40;
constexpr int kFrameCheckMs = 25;
// A dynamic property on the QWindow, set at Show and cleared at the first real Expose, so later
// repaints don't start the fit again.
const char* const kAwaitingFrame = "pertnAwaitingFrame";

bool isFitted(const QWidget* widget)
{
    return widget->isWindow() && (widget->windowType() == Qt::Dialog || widget->windowType() == Qt::Window);
}

// Null margins mean no native window or no frame reported yet; callers take them as "not framed".
QMargins knownFrame(const QWidget* window)
{
    const QWindow* handle = window ? window->windowHandle() : nullptr;
    return handle ? handle->frameMargins() : QMargins();
}

QMargins assumedFrame(const QWidget* window)
{
    // Goes from the window up through its owners, so a dialog borrows its owner's frame before
    // that of an unrelated window.
    for (const QWidget* w = window; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr) {
        if (const QMargins frame = knownFrame(w); !frame.isNull())
            return frame;
    }
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (const QMargins frame = knownFrame(w); w->isVisible() && !frame.isNull())
            return frame;
    }
    return kAssumedFrame;
}

QRect frameGeometryOf(const QWidget* window)
{
    return window->geometry().marginsAdded(knownFrame(window));
}

// Horizontal plus vertical steps from the point to the area, 0 inside it. For x from 0 to 1919, a
// point at x 2000 is 81 away.
int distance(const QRect& area, const QPoint& point)
{
    const int dx = std::max({area.left() - point.x(), 0, point.x() - area.right()});
    const int dy = std::max({area.top() - point.y(), 0, point.y() - area.bottom()});
    return dx + dy;
}

// A dialog opens over its owner, on the owner's screen.
QRect areaToOpenOn(const QWidget* window)
{
    const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (owner && owner->isVisible())
        return availableArea(owner->frameGeometry());
    return availableArea(QRect(window->pos(), window->size()));
}

// Before the window shows: no larger than the area less the frame it is about to get.
void fitSize(QWidget* window)
{
    const QSize room = areaToOpenOn(window).size().shrunkBy(assumedFrame(window));
    // An area of 1280x720 less the assumed frame leaves 1272x688, so a 1400x600 window becomes
    // 1272x600. The layout's minimum wins over the area.
    if (window->width() > room.width() || window->height() > room.height())
        window->resize(window->size().boundedTo(room).expandedTo(window->minimumSizeHint()));
}

// Once framed: the frame inside the area of the screen it is on.
void fitFrame(QWidget* window)
{
    const QRect frame = frameGeometryOf(window);
    const QRect area = availableArea(frame);
    if (area.contains(frame))
        return;
    const QSize frameSize = frame.size() - window->size();
    const QRect fitted = fitInto(frame, area, window->minimumSize() + frameSize);
    if (fitted.size() != frame.size())
        window->resize(fitted.size() - frameSize);
    // Comes after the resize, because moveFrameTo() keeps the size the window has by then.
    moveFrameTo(window, fitted.topLeft());
}

void fitOnceFramed(const QPointer<QWidget>& window, int checksLeft)
{
    if (!window || !window->isVisible())
        return;
    // When the checks run out, about a second in all, the window is fitted without margins. The
    // window is also the timer's context, so destroying it drops the pending check.
    if (knownFrame(window).isNull() && checksLeft > 0) {
        QTimer::singleShot(kFrameCheckMs, window, [window, checksLeft] { fitOnceFramed(window, checksLeft - 1); });
        return;
    }
    fitFrame(window);
}

}  // namespace

QRect fitInto(const QRect& frame, const QRect& area, const QSize& minimum)
{
    const QSize size = frame.size().boundedTo(area.size()).expandedTo(minimum);
    // The inner max keeps clamp's upper bound from falling below its lower one when the minimum
    // exceeds the area. In an area 1280 wide from 0, a frame 500 wide at 1000 moves to 780; one
    // 1400 wide starts at 0.
    const int x = std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() + 1 - size.width()));
    const int y = std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height()));
    return {QPoint(x, y), size};
}

QRect availableArea(const QRect& frame)
{
    const QPoint centre = frame.center();
    if (const QScreen* screen = QGuiApplication::screenAt(centre))
        return screen->availableGeometry();
    const QScreen* nearest = nullptr;
    int nearestDistance = INT_MAX;
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (const int d = distance(screen->geometry(), centre); d < nearestDistance) {
            nearestDistance = d;
            nearest = screen;
        }
    }
    // With no screen at all the frame is its own area, so nothing moves.
    return nearest ? nearest->availableGeometry() : frame;
}

void moveFrameTo(QWidget* window, const QPoint& topLeft)
{
    const QMargins frame = knownFrame(window);
    // setGeometry() places the window without its frame, hence the shift by the left and top
    // margins.
    window->setGeometry(QRect(topLeft + QPoint(frame.left(), frame.top()), window->size()));
}

void closeButtonOnly(QWidget* dialog)
{
    // Replaces all earlier window flags, and Qt hides a visible widget when they change: call it
    // before showing the dialog.
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowCloseButtonHint);
}

ScreenFit::ScreenFit()
{
    // Needs the application object to exist here and still in the destructor.
    qApp->installEventFilter(this);
}

ScreenFit::~ScreenFit()
{
    qApp->removeEventFilter(this);
}

bool ScreenFit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (isFitted(widget) && widget->windowHandle()) {
            fitSize(widget);
            widget->windowHandle()->setProperty(kAwaitingFrame, true);
        }
    } else if (event->type() == QEvent::Expose && watched->isWindowType()) {
        auto* window = static_cast<QWindow*>(watched);
        // Expose also arrives when a window gets covered or hidden; the mark then stays for the
        // next one.
        if (window->property(kAwaitingFrame).toBool() && window->isExposed()) {
            window->setProperty(kAwaitingFrame, QVariant());
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (widget->windowHandle() == window)
                    fitOnceFramed(widget, kFrameChecks);
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace ui
