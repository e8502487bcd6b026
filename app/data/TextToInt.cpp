/*
 * Parses integers from bytes or UTF-16 text with one template; the two code() overloads bring both
 * character types to the same unsigned form.
 */
#include "app/data/TextToInt.h"

#include <climits>

namespace {

char32_t code(char c)
{
    // Where char is signed, a byte from 0x80 up would otherwise widen to a huge value.
    return static_cast<unsigned char>(c);
}

char32_t code(QChar c)
{
    return c.unicode();
}

bool isBlank(char32_t c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

template <typename Text> int parse(const Text& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto at = [&](qsizetype k) { return code(text[k]); };
    while (i < n && isBlank(at(i)))
        ++i;
    bool negative = false;
    if (i < n && (at(i) == '+' || at(i) == '-')) {
        negative = at(i) == '-';
        ++i;
    }
    long long value = 0;
    for (; i < n && at(i) >= '0' && at(i) <= '9'; ++i) {
        value = value * 10 + (at(i) - '0');
        // Checked after every digit, so value stays far below the limit of long long;
        // "-99999999999" ends as INT_MIN.
        if (value > INT_MAX)
            return negative ? INT_MIN : INT_MAX;
    }
    return static_cast<int>(negative ? -value : value);
}

}  // namespace

int textToInt(QByteArrayView text)
{
    return parse(text);
}

int textToInt(QStringView text)
{
    return parse(text);
}
