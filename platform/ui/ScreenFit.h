#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>

class QWidget;

namespace ui {

// The frame moved, and shrunk where it is larger, into the area. A frame whose size is smaller
// than minimum (a window's smallest frame) grows to it, and then keeps its top left corner in
// the area.
QRect fitInto(const QRect& frame, const QRect& area, const QSize& minimum = {});

// The available area (the screen less its panels) of the screen that holds the frame's centre,
// or else of the screen nearest to it: a frame saved on a screen that is gone comes back on one
// that is there.
QRect availableArea(const QRect& frame);

// The window moved so that its frame's top left corner is at the point, by the frame the window
// manager reports now. QWidget::move() and frameGeometry() go by the frame noted at the window's
// last move or resize, which is none when that came before the window manager framed the window.
void moveFrameTo(QWidget* window, const QPoint& topLeft);

// A dialog's frame with a title and a close button only, none to minimise or maximise: the
// dialogs are modal, and a minimised modal dialog leaves its owner blocked and out of reach.
// Told to the window manager as Motif hints, which most honour (Openbox keeps its minimise
// button whatever a window asks, and shows maximise only where the window can grow).
void closeButtonOnly(QWidget* dialog);

// Keeps every window inside the screen it opens on, at any scale: a window larger than the
// screen's available area is made smaller before it shows (its layout lets it), and once the
// window manager has framed it, a frame reaching past the area is moved and shrunk into it.
// Installed on the application for the object's lifetime.
class ScreenFit : public QObject {
    Q_OBJECT

public:
    ScreenFit();
    ~ScreenFit() override;
    ScreenFit(const ScreenFit&) = delete;
    ScreenFit& operator=(const ScreenFit&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace ui
