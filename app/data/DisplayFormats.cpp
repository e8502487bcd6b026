#include "app/data/DisplayFormats.h"

#include "app/data/TextToInt.h"
#include "platform/sjis/Sjis.h"

#include <QStringView>

namespace {

struct SyokinUnit {
    int divisor;
    QChar unit;
};

// Thousands of yen: 100000 make one 億, 10 make one 万, what is left are 千.
constexpr SyokinUnit kSyokinUnits[] = {{100000, u'億'}, {10, u'万'}, {1, u'千'}};

constexpr QChar kYen = u'円';
constexpr QStringView kNamePadding = u"\u3000\u3000";
constexpr QByteArrayView kNamePaddingBytes = "\x81\x40\x81\x40";

}  // namespace

QString FormatSyokin(const QString& syokin)
{
    int value = textToInt(syokin);
    if (value <= 0)
        return QString(u'0') + kYen;
    QString text;
    for (const SyokinUnit& step : kSyokinUnits) {
        if (value / step.divisor > 0) {
            text += QString::number(value / step.divisor) + step.unit;
            value %= step.divisor;
        }
    }
    return text + kYen;
}

QString FormatStartTime(const QString& hhmm)
{
    return hhmm.left(2) + QChar(u'時') + hhmm.right(2) + QChar(u'分');
}

QString FormatKyori(int kyori)
{
    return QString::number(kyori) + QStringLiteral("m ");
}

QString TrimName(const QString& name)
{
    const qsizetype padding = name.indexOf(kNamePadding);
    return padding < 0 ? name : name.left(padding);
}

QByteArray trimNameBytes(QByteArrayView name)
{
    qsizetype at = 0;
    while (at < name.size() && !name.sliced(at).startsWith(kNamePaddingBytes))
        at += sjis::charLength(name, at);
    return name.first(at).toByteArray();
}

int TimeToTenths(const QString& time)
{
    // MSSd: the first character, the next two and the last one, whatever the length, so
    // "575" is 5, 75 and 5. mid() gives missing parts empty; they count as 0.
    const QString minutes = time.mid(0, 1);
    const QString seconds = time.mid(1, 2);
    const QString tenths = time.right(1);
    return textToInt(minutes) * 600 + textToInt(seconds) * 10 + textToInt(tenths);
}

QString ZeroSuppress(const QString& number)
{
    QString text = number;
    for (QChar& c : text) {
        if (c != u'0')
            break;
        c = u' ';
    }
    return text;
}
