/*
 * Both date checks test length and digits first, so the slicing and arithmetic that follow meet
 * only ASCII digits; QDate then refuses days that do not exist, such as 20230230.
 */
#include "app/data/DateDigits.h"

#include <QDate>
#include <QString>

#include <algorithm>

namespace {

bool allAsciiDigits(QStringView text)
{
    // QChar::isDigit would also accept digits of other scripts, which digitsValue cannot convert.
    // An empty text passes, so the callers test the size themselves.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

int digitsValue(QStringView text)
{
    // "0612" runs through 0, 6, 61 and 612. Callers pass at most four digits, so the int cannot
    // overflow.
    int value = 0;
    for (QChar c : text)
        value = value * 10 + (c.unicode() - u'0');
    return value;
}

}  // namespace

bool isDateDigits(QStringView yyyymmdd)
{
    if (yyyymmdd.size() != 8 || !allAsciiDigits(yyyymmdd))
        return false;
    return QDate::isValid(digitsValue(yyyymmdd.first(4)), digitsValue(yyyymmdd.sliced(4, 2)),
                          digitsValue(yyyymmdd.sliced(6, 2)));
}

bool isShortDateDigits(QStringView yymmdd)
{
    if (yymmdd.size() != 6 || !allAsciiDigits(yymmdd))
        return false;
    const int yy = digitsValue(yymmdd.first(2));
    const int month = digitsValue(yymmdd.sliced(2, 2));
    const int day = digitsValue(yymmdd.sliced(4, 2));
    // 29 February of a year ending in 00 is a date of 2000 though not of 1900.
    return QDate::isValid(2000 + yy, month, day) || QDate::isValid(1900 + yy, month, day);
}

QString printableText(QStringView text)
{
    // Characters are replaced one for one, so the length stays the same.
    QString printable = text.toString();
    for (QChar& c : printable) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u'?';
    }
    return printable;
}
