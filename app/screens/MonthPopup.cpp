/*
 * Shows one month as a self-drawn calendar, lets mouse and keys change the date, and reports a
 * chosen date or a cancel by signal. layoutCells turns year, month and size into cell rectangles
 * that both painting and hit-testing read, so it has to run again whenever one of these changes.
 * The owner stays disabled from construction until finish, which also sets m_finished so that the
 * close that follows a choice is not reported as a cancel.
 */
#include "app/screens/MonthPopup.h"

#include "platform/clock/Clock.h"
#include "platform/fonts/Fonts.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <tuple>

namespace {

const std::array<QString, 12> kMonthNames{
    QStringLiteral("１月"), QStringLiteral("２月"), QStringLiteral("３月"), QStringLiteral("４月"),
    QStringLiteral("５月"), QStringLiteral("６月"), QStringLiteral("７月"), QStringLiteral("８月"),
    QStringLiteral("９月"), QStringLiteral("10月"), QStringLiteral("11月"), QStringLiteral("12月"),
};

const std::array<QString, 7> kWeekdayNames{
    QStringLiteral("日"), QStringLiteral("月"), QStringLiteral("火"), QStringLiteral("水"),
    QStringLiteral("木"), QStringLiteral("金"), QStringLiteral("土"),
};

constexpr std::array<int, 12> kDaysInMonth{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

constexpr int kHeaderGap = 5;
constexpr int kHeaderPoints = 12;
constexpr int kWeekdayPoints = 8;

// Rounds down where / rounds toward zero: floorDiv(-1, 12) is 0 - 1 = -1. Counts below zero need
// this to land in the year before.
int floorDiv(int a, int b)
{
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

}  // namespace

// Create it with new, since closing deletes it. The month must be 0 to 11, because the layout
// looks it up with a checked at(), which throws outside that range. Today's date is used only when
// all three values are -1.
CMonthPopup::CMonthPopup(QWidget* owner, const QPoint& position, int year, int month, int day)
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint), m_owner(owner), m_year(year), m_month(month), m_day(day),
      m_headerFont(fonts::kGothic, kHeaderPoints), m_weekdayFont(fonts::kGothic, kWeekdayPoints)
{
    // Not a child of the owner's window: that window is disabled while the popup is open.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("monthPopup"));
    if (m_year == -1 && m_month == -1 && m_day == -1) {
        const QDate today = Clock::today();
        m_year = today.year();
        // QDate counts from 1, the popup from 0: 1 March is stored as month 2, day 0.
        m_month = today.month() - 1;
        m_day = today.day() - 1;
    }
    setPalette(QToolTip::palette());
    setAutoFillBackground(true);
    setGeometry(QRect(position, kSize));
    // A hidden widget gets its resize event only when it is about to be shown, so the cells are
    // laid out here to be valid at once.
    layoutCells();
    if (m_owner)
        m_owner->setEnabled(false);
}

bool CMonthPopup::isLeapYear(int year)
{
    // 1900 fails both halves and has 365 days; 2000 passes by the second.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int CMonthPopup::daysInMonth(int year, int month)
{
    return month == 1 && isLeapYear(year) ? 29 : kDaysInMonth.at(month);
}

int CMonthPopup::julianDay(int year, int month, int day)
{
    // Fliegel and Van Flandern, counted from March so that the leap day ends the year.
    const int a = (14 - month) / 12;
    // Worked for 1 January 2000: a = 1, y = 6799, m = 10, so common = 1 + 306 + 2481635 + 1699 =
    // 2483641. The Gregorian correction, -67 + 16 - 32045, then gives 2451545.
    const int y = year + 4800 - a;
    const int m = month + 12 * a - 3;
    const int common = day + (153 * m + 2) / 5 + 365 * y + floorDiv(y, 4);
    // The tuples compare year first, then month, then day. The two formulas meet without a gap: 4
    // October 1582 gives 2299160 by the Julian one and 15 October gives 2299161 by the Gregorian.
    if (std::tie(year, month, day) >= std::tuple(1582, 10, 15))
        return common - floorDiv(y, 100) + floorDiv(y, 400) - 32045;
    return common - 32083;
}

int CMonthPopup::firstColumn(int year, int month)
{
    // Day number 0 fell on a Monday, hence the + 1 to make Sunday column 0. For January 2000,
    // 2451546 % 7 is 6, a Saturday. julianDay takes months from 1, hence month + 1.
    const int column = (julianDay(year, month + 1, 1) + 1) % 7;
    // In C++ the remainder of a negative number is negative or zero, so it is brought back into 0
    // to 6.
    return column < 0 ? column + 7 : column;
}

QString CMonthPopup::monthName(int month)
{
    return kMonthNames.at(month);
}

QRect CMonthPopup::dayRect(int day) const
{
    // A day the shown month lacks gives a null rectangle, not an exception.
    return day >= 0 && day < daysInMonth(m_year, m_month) ? m_dayRects.at(day) : QRect();
}

void CMonthPopup::layoutCells()
{
    // Inside the one-pixel border.
    const QRect client = rect().adjusted(1, 1, -1, -1);
    // At 250 by 200 the client is 248 by 198, which gives cells 34 wide and 23 high. The division
    // leaves pixels over, so the grid is centred and starts at x 6, y 8.
    const int cellHeight = (client.height() - 2 * kMargin) / kRows;
    const int cellWidth = (client.width() - 2 * kMargin) / kColumns;
    const int left = client.left() + (client.width() - kColumns * cellWidth) / 2;
    const int top = client.top() + (client.height() - kRows * cellHeight) / 2;
    const auto cell = [&](int row, int column) {
        return QRect(left + column * cellWidth, top + row * cellHeight, cellWidth, cellHeight);
    };
    m_minusRect = cell(0, 0);
    m_plusRect = cell(0, kColumns - 1);
    // QRect's right() is the last pixel inside, hence + 1 and - 1 to step off the sign cells
    // before the gap.
    m_headerRect = QRect(QPoint(m_minusRect.right() + 1 + kHeaderGap, top),
                         QPoint(m_plusRect.left() - 1 - kHeaderGap, m_minusRect.bottom()));
    m_weekdayRow = cell(1, 0).united(cell(1, kColumns - 1));
    const int first = firstColumn(m_year, m_month);
    // Cleared first, since a shorter month would otherwise keep the last rectangles of a longer
    // one.
    m_dayRects.fill(QRect());
    for (int day = 0; day < daysInMonth(m_year, m_month); ++day) {
        // At most this is 6 + 30 = 36, in row 2 + 5 = 7, the last of the eight.
        const int position = first + day;
        m_dayRects[day] = cell(2 + position / kColumns, position % kColumns);
    }
}

void CMonthPopup::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutCells();
}

void CMonthPopup::paintSign(QPainter& painter, const QRect& rect, const QString& sign, bool pressed) const
{
    painter.setPen(palette().color(QPalette::ToolTipText));
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle, hence the -
    // 1.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.drawText(rect, Qt::AlignCenter, sign);
    if (pressed) {
        painter.save();
        // XOR with white inverts the cell, sign and frame included; save and restore keep the mode
        // from reaching later drawing.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(rect, Qt::white);
        painter.restore();
    }
}

void CMonthPopup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor background = palette().color(QPalette::ToolTipBase);
    const QColor text = palette().color(QPalette::ToolTipText);
    painter.fillRect(rect(), background);
    painter.setPen(text);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));

    painter.setFont(m_headerFont);
    paintSign(painter, m_minusRect, QStringLiteral("-"), m_pressed == Sign::Minus);
    paintSign(painter, m_plusRect, QStringLiteral("+"), m_pressed == Sign::Plus);
    painter.setPen(text);
    painter.drawText(m_headerRect, Qt::AlignCenter | Qt::TextSingleLine,
                     QStringLiteral("%1年 %2").arg(m_year).arg(monthName(m_month)));

    painter.drawLine(m_weekdayRow.topLeft(), m_weekdayRow.topRight());
    painter.setFont(m_weekdayFont);
    const int cellWidth = m_weekdayRow.width() / kColumns;
    for (int column = 0; column < kColumns; ++column) {
        const QRect cell(m_weekdayRow.left() + column * cellWidth, m_weekdayRow.top(), cellWidth,
                         m_weekdayRow.height());
        painter.drawText(cell, Qt::AlignCenter, kWeekdayNames.at(column));
    }

    painter.setFont(m_headerFont);
    for (int day = 0; day < daysInMonth(m_year, m_month); ++day) {
        const QRect& cell = m_dayRects.at(day);
        const bool selected = day == m_day;
        painter.fillRect(cell, selected ? palette().color(QPalette::Highlight) : background);
        painter.setPen(selected ? palette().color(QPalette::HighlightedText) : text);
        painter.drawText(cell, Qt::AlignCenter, QString::asprintf("%2d", day + 1));
    }
}

int CMonthPopup::dayAt(const QPoint& point) const
{
    for (int day = 0; day < daysInMonth(m_year, m_month); ++day) {
        if (m_dayRects.at(day).contains(point))
            return day;
    }
    // Not 0, which is the first of the month.
    return -1;
}

CMonthPopup::Sign CMonthPopup::signAt(const QPoint& point) const
{
    if (m_minusRect.contains(point))
        return Sign::Minus;
    if (m_plusRect.contains(point))
        return Sign::Plus;
    return Sign::None;
}

void CMonthPopup::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (!rect().contains(point)) {
        close();  // a click outside the popup cancels it
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // The press just marks the day. Choosing waits for the release over a day cell and takes m_day
    // as it then stands.
    if (const int day = dayAt(point); day >= 0) {
        m_day = day;
        update();
    } else if (const Sign sign = signAt(point); sign != Sign::None) {
        m_pressed = sign;
        update();
    }
}

void CMonthPopup::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const Sign sign = signAt(point);
    if (event->button() == Qt::LeftButton) {
        // Kept because a sign released elsewhere still has to be redrawn unpressed; moveMonth
        // repaints by itself and choose closes the popup.
        const bool wasPressed = m_pressed != Sign::None;
        m_pressed = Sign::None;
        if (sign != Sign::None)
            moveMonth(sign == Sign::Minus ? -1 : 1);
        else if (dayAt(point) >= 0)
            choose();
        else if (wasPressed)
            update();
    } else if (event->button() == Qt::RightButton && sign != Sign::None) {
        // The right button on a sign moves a whole year.
        moveYear(sign == Sign::Minus ? -1 : 1);
    }
}

void CMonthPopup::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        cancel();
        break;
    case Qt::Key_Left:
        moveDay(-1);
        break;
    case Qt::Key_Right:
        moveDay(1);
        break;
    // The keys the mouse's choices lack without them: a week up and down, a month as "-" and
    // "+" give it, and the day shown taken.
    case Qt::Key_Up:
        moveDay(-7);
        break;
    case Qt::Key_Down:
        moveDay(7);
        break;
    case Qt::Key_PageUp:
        moveMonth(-1);
        break;
    case Qt::Key_PageDown:
        moveMonth(1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        choose();
        break;
    default:
        break;
    }
}

void CMonthPopup::moveMonth(int delta)
{
    // Counting in months carries over the year's end: January 2024 less one is 24287, which splits
    // into year 2023 and month 11, December.
    const int months = m_year * 12 + m_month + delta;
    m_year = floorDiv(months, 12);
    m_month = months - m_year * 12;
    // A day the new month lacks falls back to the first: 31 January moved on by one month shows 1
    // February.
    if (m_day >= daysInMonth(m_year, m_month))
        m_day = 0;
    layoutCells();
    update();
}

void CMonthPopup::moveYear(int delta)
{
    m_year += delta;
    layoutCells();
    update();
}

void CMonthPopup::moveDay(int delta)
{
    // A move of up to a week: into the month before or after when it passes the month's end.
    const int day = m_day + delta;
    // Taken before moveMonth changes the month. In both branches m_day is set after the move, as
    // moveMonth may reset it. From 3 March 2023 a week back, day is 2 - 7 = -5, and February's 28
    // - 5 = 23 means the 24th.
    const int days = daysInMonth(m_year, m_month);
    if (day < 0) {
        moveMonth(-1);
        m_day = daysInMonth(m_year, m_month) + day;
    } else if (day >= days) {
        moveMonth(1);
        m_day = day - days;
    } else {
        m_day = day;
    }
    update();
}

void CMonthPopup::finish()
{
    m_finished = true;
    // The pointer is null once the owner has been destroyed.
    if (m_owner)
        m_owner->setEnabled(true);
}

void CMonthPopup::choose()
{
    // Closed before the owner hears of it, so the owner's window can take the focus back.
    finish();
    close();
    // Deletion on close waits for the event loop, so the members can still be read here.
    emit dateChosen(m_year, m_month, m_day);
}

void CMonthPopup::cancel()
{
    // Without this first, closeEvent would emit cancelled as well and the owner would hear it
    // twice.
    finish();
    close();
    emit cancelled();
}

void CMonthPopup::closeEvent(QCloseEvent* event)
{
    // Closed from outside (a click elsewhere, the end of the dialog): a cancel.
    if (!m_finished) {
        finish();
        emit cancelled();
    }
    QWidget::closeEvent(event);
}
