/*
 * Turns numbers into the text of PDF operands, each ended by a space so that operands can follow
 * one another directly. Reals are written in plain decimal notation without an exponent, which PDF
 * does not allow, and do not depend on the locale.
 */
#include "platform/pdf/Numbers.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace pdf {

char* writeReal(char* p, double value)
{
    // NaN, infinities and values whose whole part might not fit 32 bits are written as 0, so the
    // operator still gets its operand.
    if (!std::isfinite(value) || std::abs(value) > double(std::numeric_limits<std::uint32_t>::max())) {
        *p++ = '0';
        *p++ = ' ';
        return p;
    }
    if (value < 0) {
        *p++ = '-';
        value = -value;
    }
    double whole = 0;
    const double fraction = std::modf(value, &whole);
    auto integer = static_cast<std::uint32_t>(whole);
    // For 12.5 this is 500000000. The two whole digits cut it to 5000000 and `place` to 1000000,
    // giving `12.5000000`. With nine or more whole digits nothing is left and no point is written.
    int digits = static_cast<int>(fraction * 1000000000);
    if (digits == 1000000000) {
        ++integer;
        digits = 0;
    }
    char reversed[12];
    int count = 0;
    for (; integer != 0; integer /= 10)
        reversed[count++] = char('0' + integer % 10);
    // Nine digits in all: each digit of the whole part takes one from the fraction.
    int place = 100000000;
    if (count == 0) {
        *p++ = '0';
    } else {
        while (count > 0) {
            *p++ = reversed[--count];
            place /= 10;
            digits /= 10;
        }
    }
    if (digits != 0) {
        *p++ = '.';
        for (; place != 0; place /= 10)
            *p++ = char('0' + (digits / place) % 10);
    }
    *p++ = ' ';
    return p;
}

void appendReal(QByteArray& out, double value)
{
    char buffer[kNumberRoom];
    out.append(buffer, writeReal(buffer, value) - buffer);
}

void appendInt(QByteArray& out, long long value)
{
    char buffer[24];
    char* p = buffer + sizeof buffer;
    *--p = ' ';
    const bool negative = value < 0;
    // Negated as unsigned, because the smallest long long has no positive counterpart.
    unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value) : value;
    do {
        *--p = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative)
        *--p = '-';
    out.append(p, buffer + sizeof buffer - p);
}

}  // namespace pdf
