/*
 * Converts the value in a stack buffer first, because its length decides how many blanks must go
 * before it.
 */
#include "app/data/AppendDecimal.h"

#include <charconv>

void appendDecimal(QByteArray& bytes, int value, qsizetype width)
{
    char digits[16];  // "-2147483648" at most
    const char* const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const qsizetype length = end - digits;
    if (width > length)
        bytes.append(width - length, ' ');
    bytes.append(digits, length);
}
