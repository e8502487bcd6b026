/*
 * Answers today's date from one process-wide optional date, falling back to the system clock while
 * it is empty.
 */
#include "platform/clock/Clock.h"

std::optional<QDate>& Clock::fixed()
{
    static std::optional<QDate> date;
    return date;
}

QDate Clock::today()
{
    return fixed().value_or(QDate::currentDate());
}

Clock::FixedToday::FixedToday(QDate date) : m_previous(fixed())
{
    fixed() = date;
}

Clock::FixedToday::~FixedToday()
{
    fixed() = m_previous;
}
