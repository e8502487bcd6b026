#include "app/data/RecordField.h"

#include "app/data/TextToInt.h"
#include "platform/sjis/Sjis.h"

namespace field {

QByteArrayView bytes(QByteArrayView record, qsizetype offset, qsizetype width)
{
    if (offset < 0 || width <= 0 || offset >= record.size())
        return {};
    return record.sliced(offset, std::min(width, record.size() - offset));
}

QString text(QByteArrayView record, qsizetype offset, qsizetype width)
{
    return sjis::toUnicode(bytes(record, offset, width));
}

int number(QByteArrayView record, qsizetype offset, qsizetype width)
{
    return TextToInt(bytes(record, offset, width));
}

QString withoutLeadingZeros(QByteArrayView digits)
{
    qsizetype i = 0;
    while (i < digits.size() && digits[i] == '0')
        ++i;
    return sjis::toUnicode(digits.sliced(i));
}

QString zeroToBlank(QByteArrayView digits)
{
    QString result = sjis::toUnicode(digits);
    if (result.startsWith(QLatin1Char('0')))
        result[0] = QLatin1Char(' ');
    return result;
}

bool isAllZeros(QByteArrayView digits)
{
    if (digits.isEmpty())
        return false;
    for (char c : digits) {
        if (c != '0')
            return false;
    }
    return true;
}

}  // namespace field
