/*
 * Cuts fields out of a record and turns them into text or numbers. The other functions take their
 * bytes through bytes(), directly or by way of text(), except isAllZeros, which looks at the view
 * it is given.
 */
#include "app/data/RecordField.h"

#include "app/data/TextToInt.h"
#include "platform/sjis/Sjis.h"

#include <algorithm>

namespace field {

QByteArrayView bytes(QByteArrayView record, qsizetype offset, qsizetype width)
{
    // Rules out what sliced() does not accept. A field of 4 at offset 10 of a 12-byte record
    // passes and is cut to 2 bytes.
    if (offset < 0 || width <= 0 || offset >= record.size())
        return {};
    return record.sliced(offset, std::min(width, record.size() - offset));
}

QString text(QByteArrayView record, qsizetype offset, qsizetype width)
{
    const QByteArrayView raw = bytes(record, offset, width);
    // CP932 maps 0x00-0x7F one to one: digits, codes and blanks need no converter.
    const bool ascii = std::all_of(raw.begin(), raw.end(), [](char c) { return (c & 0x80) == 0; });
    return ascii ? QString::fromLatin1(raw) : sjis::toUnicode(raw);
}

int number(QByteArrayView record, qsizetype offset, qsizetype width)
{
    return textToInt(bytes(record, offset, width));
}

QString withoutLeadingZeros(QByteArrayView digits)
{
    qsizetype i = 0;
    while (i < digits.size() && digits[i] == '0')
        ++i;
    return text(digits, i, digits.size() - i);
}

QString zeroToBlank(QByteArrayView digits)
{
    QString result = text(digits, 0, digits.size());
    if (result.startsWith(QLatin1Char('0')))
        result[0] = QLatin1Char(' ');
    return result;
}

bool isAllZeros(QByteArrayView digits)
{
    // An absent field is not a field of zeros, so a cut-off record does not pass for one filled
    // with "0".
    if (digits.isEmpty())
        return false;
    for (char c : digits) {
        if (c != '0')
            return false;
    }
    return true;
}

}  // namespace field
