#pragma once

#include <QPointer>
#include <QPushButton>

class CMonthPopup;

// A drop-down date button: shows a date and, when pressed, opens a calendar below itself.
// The month is 0 to 11 and the day 0 to 30 (the day of the month minus one).
// While the calendar is open the window holding the button is disabled.
class CDatePickButton : public QPushButton {
    Q_OBJECT

public:
    static constexpr int kArrowWidth = 20;

    // Starts on today's date.
    explicit CDatePickButton(QWidget* parent = nullptr);
    ~CDatePickButton() override;

    int year() const { return m_year; }
    int month() const { return m_month; }
    int day() const { return m_day; }
    // The date as eight digits, 20040612.
    QString getDateText() const;

    // The open calendar, or null.
    CMonthPopup* popup() const;

    void onDateChosen(int year, int month, int day);
    void onCancel();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void openPopup();
    void giveBackFocus();

    int m_year;
    int m_month;
    int m_day;
    QPointer<CMonthPopup> m_popup;
};
