/*
 * Shows a date on a button and lets the user change it in a calendar popup. A click opens the
 * popup and disables the window around the button; a chosen date or a cancel both end in
 * giveBackFocus, which enables it again. The fields count month and day from zero, and one is
 * added only where text is made. The button paints itself as a caption face with an arrow part at
 * the right.
 */
#include "app/screens/DatePickButton.h"

#include "app/screens/MonthPopup.h"
#include "platform/clock/Clock.h"

#include <QPainter>
#include <QStyleOption>

namespace {

// A bump edge: a raised outer line and a sunken inner one.
void drawBumpEdge(QPainter& painter, const QRect& rect, const QPalette& palette)
{
    // The bottom and right lines are drawn second, so they own the two corners they share with the
    // first pair.
    const auto frame = [&](const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
        painter.setPen(topLeft);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    };
    frame(rect, palette.color(QPalette::Midlight), palette.color(QPalette::Shadow));
    frame(rect.adjusted(1, 1, -1, -1), palette.color(QPalette::Dark), palette.color(QPalette::Light));
}

}  // namespace

CDatePickButton::CDatePickButton(QWidget* parent) : QPushButton(parent)
{
    const QDate today = Clock::today();
    m_year = today.year();
    // Zero-based like the popup's values: 12 June is kept as month 5 and day 11.
    m_month = today.month() - 1;
    m_day = today.day() - 1;
    setText(QStringLiteral("%1年 %2月 %3日")
                .arg(m_year, 4, 10, QLatin1Char('0'))
                .arg(m_month + 1, 2, 10, QLatin1Char('0'))
                .arg(m_day + 1, 2, 10, QLatin1Char('0')));
    connect(this, &QPushButton::clicked, this, &CDatePickButton::openPopup);
}

CDatePickButton::~CDatePickButton()
{
    // The QPointer turns null when the popup is destroyed elsewhere, so this deletes a live popup
    // or nothing.
    delete m_popup;
}

// Built from the fields and not from the caption, whose format changes once a date is chosen.
QString CDatePickButton::getDateText() const
{
    return QStringLiteral("%1%2%3")
        .arg(m_year, 4, 10, QLatin1Char('0'))
        .arg(m_month + 1, 2, 10, QLatin1Char('0'))
        .arg(m_day + 1, 2, 10, QLatin1Char('0'));
}

CMonthPopup* CDatePickButton::popup() const
{
    return m_popup;
}

void CDatePickButton::openPopup()
{
    // The button's bottom left corner in screen coordinates, so the popup hangs directly below it.
    m_popup = new CMonthPopup(this, mapToGlobal(QPoint(0, height())), m_year, m_month, m_day);
    connect(m_popup, &CMonthPopup::dateChosen, this, &CDatePickButton::onDateChosen);
    connect(m_popup, &CMonthPopup::cancelled, this, &CDatePickButton::onCancel);
    // Stays disabled until one of the two connected signals arrives; a new way of closing the
    // popup must also reach giveBackFocus.
    window()->setEnabled(false);
    m_popup->show();
}

void CDatePickButton::onDateChosen(int year, int month, int day)
{
    m_year = year;
    m_month = month;
    m_day = day;
    // From here on the caption has the popup's month name and an unpadded day in place of the
    // zero-filled numbers set at construction.
    setText(QStringLiteral("%1年 %2 %3日").arg(m_year).arg(CMonthPopup::monthName(m_month)).arg(m_day + 1));
    giveBackFocus();
}

void CDatePickButton::onCancel()
{
    giveBackFocus();
}

void CDatePickButton::giveBackFocus()
{
    QWidget* holder = window();
    // Enabling comes first because a disabled widget cannot take the focus.
    holder->setEnabled(true);
    holder->activateWindow();
    setFocus(Qt::PopupFocusReason);
}

void CDatePickButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect whole = rect();
    // QRect::right() is the last pixel inside, hence the + 1. At a width of 120 the arrow covers
    // 100 to 119 and the face 0 to 99.
    const QRect arrow(whole.right() - kArrowWidth + 1, whole.top(), kArrowWidth, whole.height());
    const QRect face = whole.adjusted(0, 0, -kArrowWidth, 0);

    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = arrow;
    option.state &= ~QStyle::State_HasFocus;  // the focus shows on the caption alone
    option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, this);
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter, this);

    painter.fillRect(face, palette().color(QPalette::Base));
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.setFont(font());
    painter.drawText(face, Qt::AlignCenter | Qt::TextSingleLine, text());

    // Drawn after the face and the arrow part, which would otherwise paint over it.
    drawBumpEdge(painter, whole, palette());
    if (hasFocus()) {
        // A dotted rectangle one pixel inside the edge, whatever the style draws for focus.
        painter.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // drawRect strokes one pixel beyond the rectangle at the right and bottom, so those insets
        // are one larger than the gap they leave. With the two-pixel edge, one pixel stays free at
        // the left, top and bottom.
        painter.drawRect(face.adjusted(3, 3, -2, -4));
    }
}
