#include "app/screens/FocusCues.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

namespace {

// The application's style with a dotted frame inside a push button that has the focus.
class FocusFrameStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element != CE_PushButton || !(option->state & State_HasFocus))
            return;
        const QRect inside = subElementRect(SE_PushButtonFocusRect, option, widget);
        painter->save();
        painter->setPen(QPen(option->palette.color(QPalette::ButtonText), 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(inside.adjusted(0, 0, -1, -1));
        painter->restore();
    }
};

}  // namespace

FocusCues::FocusCues() : m_styleName(QApplication::style()->name())
{
    QApplication::setStyle(new FocusFrameStyle(QStyleFactory::create(m_styleName)));
    qApp->installEventFilter(this);
}

FocusCues::~FocusCues()
{
    qApp->removeEventFilter(this);
    QApplication::setStyle(m_styleName);
}

bool FocusCues::eventFilter(QObject* watched, QEvent* event)
{
    // Qt clears the window's keyboard-focus mark whenever the focus moves by a click or by
    // code; the focus-in comes after that, so setting it here makes every focus show.
    if (event->type() == QEvent::FocusIn && watched->isWidgetType())
        static_cast<QWidget*>(watched)->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    return QObject::eventFilter(watched, event);
}
