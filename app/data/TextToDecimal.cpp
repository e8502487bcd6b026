/*
 * Parses a decimal number by hand up to the sign and leaves the digits to std::from_chars, which
 * ignores the locale.
 */
#include "app/data/TextToDecimal.h"

#include <charconv>
#include <string>

namespace {

bool isBlank(char16_t c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

double textToDecimal(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i].unicode()))
        ++i;
    bool negative = false;
    // from_chars accepts no "+", so the sign is taken off here.
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Only ASCII can belong to the number; the first other character ends it.
    std::string ascii;
    for (; i < text.size() && text[i].unicode() < 0x80 && !isBlank(text[i].unicode()); ++i)
        ascii.push_back(static_cast<char>(text[i].unicode()));
    // from_chars would accept a second minus: without this check "--5" would give 5 instead of 0.
    if (!ascii.empty() && ascii.front() == '-')
        return 0;
    double value = 0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (error != std::errc() || end == ascii.data())
        return 0;
    return negative ? -value : value;
}
