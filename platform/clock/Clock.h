#pragma once

#include <QDate>

#include <optional>

// The computer's clock, as the program reads it. Tests fix the date with Clock::FixedToday.
class Clock {
public:
    static QDate today();

    // Makes today() answer the given date for its lifetime, then restores the previous answer.
    class FixedToday {
    public:
        explicit FixedToday(QDate date);
        ~FixedToday();
        FixedToday(const FixedToday&) = delete;
        FixedToday& operator=(const FixedToday&) = delete;

    private:
        std::optional<QDate> m_previous;
    };

private:
    static std::optional<QDate>& fixed();
};
