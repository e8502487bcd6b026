#pragma once

#include <QFont>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <array>

// The calendar that drops down from a date button: one month as a grid of 8 rows and 7
// columns (header with "-" and "+", weekday headings, six weeks of days), drawn by itself.
// Months are 0 to 11 and days 0 to 30 (the day of the month minus one) throughout.
// A left click on a day, or Enter or Space on the day shown, chooses it; the arrow keys move
// a day or a week, Page Up and Page Down a month. Escape, or a click outside, cancels. Either
// way the popup closes and deletes itself.
class CMonthPopup : public QWidget {
    Q_OBJECT

public:
    static constexpr int kRows = 8;
    static constexpr int kColumns = 7;
    static constexpr int kMargin = 4;
    static constexpr QSize kSize{250, 200};

    // Opens at the global position, showing the given date; -1 for year, month and day
    // means today's. The owner is disabled while the popup exists.
    CMonthPopup(QWidget* owner, const QPoint& position, int year, int month, int day);

    int year() const { return m_year; }
    int month() const { return m_month; }
    int day() const { return m_day; }

    static bool isLeapYear(int year);
    static int daysInMonth(int year, int month);
    // Julian day number of a date (month 1 to 12, day 1 to 31); the Julian calendar before
    // 15 October 1582, the Gregorian from then on.
    static int julianDay(int year, int month, int day);
    // The column of the first of the month, 0 for Sunday.
    static int firstColumn(int year, int month);
    static QString monthName(int month);

    // The cells as laid out for the current size and month (the hit-test rectangles).
    QRect dayRect(int day) const;
    QRect minusRect() const { return m_minusRect; }
    QRect plusRect() const { return m_plusRect; }
    QRect headerRect() const { return m_headerRect; }

signals:
    void dateChosen(int year, int month, int day);
    void cancelled();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    enum class Sign { None, Minus, Plus };

    void layoutCells();
    int dayAt(const QPoint& point) const;
    Sign signAt(const QPoint& point) const;
    void moveMonth(int delta);
    void moveYear(int delta);
    void moveDay(int delta);
    void choose();
    void cancel();
    void finish();

    void paintSign(QPainter& painter, const QRect& rect, const QString& sign, bool pressed) const;

    QPointer<QWidget> m_owner;
    int m_year;
    int m_month;
    int m_day;
    Sign m_pressed = Sign::None;
    bool m_finished = false;

    QFont m_headerFont;
    QFont m_weekdayFont;
    QRect m_minusRect;
    QRect m_plusRect;
    QRect m_headerRect;
    QRect m_weekdayRow;
    std::array<QRect, 31> m_dayRects{};
};
