#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The display formats the windows and outputs share: prize money, start time, distance, names
// and race times.

// Thousands of yen in 億, 万 and 千 and "円" (123456 is "1億2345万6千円"); "0円" for none.
QString FormatSyokin(const QString& syokin);
// "1525" as "15時25分".
QString FormatStartTime(const QString& hhmm);
// 1600 as "1600m " (with its trailing blank).
QString FormatKyori(int kyori);
// A name without the padding of two full-width blanks and what follows it.
QString TrimName(const QString& name);
// The same cut on a name's CP932 bytes: the two blanks are looked for between characters as
// the windows decode them, so the bytes kept are those of the text TrimName keeps.
QByteArray trimNameBytes(QByteArrayView name);
// A race time MSSd in tenths of a second: "1345" is 1 minute 34.5 seconds, 945 tenths.
int TimeToTenths(const QString& time);
// Leading zeros shown as blanks ("007" is "  7").
QString ZeroSuppress(const QString& number);
