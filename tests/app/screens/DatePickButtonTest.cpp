/*
 * Tests CDatePickButton together with the calendar it opens, in a small window on a fixed date. A
 * click opens the popup and disables the holding window; choosing a day changes the button's date,
 * while closing the popup in another way leaves it. Either way the window and the focus must be
 * given back. The numeric month and day count from 0, whereas the texts show them from 1.
 */
#include "app/screens/DatePickButton.h"

#include "app/screens/MonthPopup.h"
#include "platform/clock/Clock.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// The button in a window of its own, on 12 June 2004.
class DatePickButtonTest : public testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&holder);
        button = new CDatePickButton(&holder);
        layout->addWidget(button);
        layout->addWidget(new QPushButton(QStringLiteral("other"), &holder));
        holder.show();
        holder.activateWindow();
        // The focus checks need an active window, since a widget in an inactive one does not have
        // the focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&holder));
    }

    CMonthPopup* openPopup()
    {
        QTest::mouseClick(button, Qt::LeftButton);
        return button->popup();
    }

    // Month and day are zero-based: 2004, 5, 11 stands for 12 June 2004 and the digits 20040612.
    void expectDate(int year, int month, int day, const char* caption, const char* digits) const
    {
        EXPECT_EQ(button->year(), year);
        EXPECT_EQ(button->month(), month);
        EXPECT_EQ(button->day(), day);
        EXPECT_EQ(button->text(), QString::fromUtf8(caption));
        EXPECT_EQ(button->getDateText(), QString::fromLatin1(digits));
    }

    // The holding window is usable again and the button has the focus back.
    void expectGivenBack() const
    {
        // A pending deleteLater takes effect only when its event is delivered. Delivering it here
        // lets the popup go before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(button->popup(), nullptr);
        EXPECT_TRUE(holder.isEnabled());
        EXPECT_TRUE(button->isEnabled());
        EXPECT_TRUE(button->hasFocus());
    }

    Clock::FixedToday today{QDate(2004, 6, 12)};
    QWidget holder;
    CDatePickButton* button = nullptr;
};

TEST_F(DatePickButtonTest, StartsOnTodayInTheNumericForm)
{
    expectDate(2004, 5, 11, "2004年 06月 12日", "20040612");
    // Overrides the fixture's date for the rest of this test, so a button built from here on
    // starts on the new one.
    Clock::FixedToday newYear(QDate(2005, 1, 3));
    CDatePickButton other;
    EXPECT_EQ(other.text(), QStringLiteral("2005年 01月 03日"));
    EXPECT_EQ(other.getDateText(), QStringLiteral("20050103"));
}

TEST_F(DatePickButtonTest, OpensTheCalendarJustBelowItselfWithTheWindowDisabled)
{
    CMonthPopup* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->geometry(), QRect(button->mapToGlobal(QPoint(0, button->height())), QSize(250, 200)));
    EXPECT_EQ(popup->year(), 2004);
    EXPECT_EQ(popup->month(), 5);
    EXPECT_EQ(popup->day(), 11);
    EXPECT_FALSE(holder.isEnabled());
    EXPECT_FALSE(button->isEnabled());
}

TEST_F(DatePickButtonTest, TheCalendarEndsWithItsButton)
{
    auto* other = new CDatePickButton(&holder);
    other->show();
    QTest::mouseClick(other, Qt::LeftButton);
    // A QPointer becomes null when its object is destroyed, so the popup's end can be checked
    // without touching freed memory.
    const QPointer<CMonthPopup> popup = other->popup();
    ASSERT_FALSE(popup.isNull());
    delete other;
    EXPECT_TRUE(popup.isNull());
}

TEST_F(DatePickButtonTest, AChosenDayTakesTheFormWithTheMonthName)
{
    CMonthPopup* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    // Index 4 is the fifth day of the month.
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->dayRect(4).center());
    expectDate(2004, 5, 4, "2004年 ６月 5日", "20040605");
    expectGivenBack();

    popup = openPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->day(), 4);  // it opens on the button's date
    // Five steps lead from June to November, a month that has a 30th, index 29.
    for (int month = 0; month < 5; ++month)
        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->plusRect().center());
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->dayRect(29).center());
    expectDate(2004, 10, 29, "2004年 11月 30日", "20041130");
    expectGivenBack();
}

TEST_F(DatePickButtonTest, EscapeOrAClickElsewhereLeavesTheDate)
{
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "closed");
        CMonthPopup* popup = openPopup();
        ASSERT_NE(popup, nullptr);
        // The day and the month are both changed in the calendar first, so the check below proves
        // that moving around there does not reach the button.
        QTest::keyClick(popup, Qt::Key_Right);
        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->plusRect().center());
        if (escape)
            QTest::keyClick(popup, Qt::Key_Escape);
        else
            popup->close();
        expectDate(2004, 5, 11, "2004年 06月 12日", "20040612");
        expectGivenBack();
    }
}

}  // namespace
