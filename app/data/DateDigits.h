#pragma once

#include <QStringView>

// Dates as outside bytes carry them. Only a date that passes these checks may become part
// of a file name or a table key.

// Eight ASCII digits YYYYMMDD of a real calendar date (20040612).
bool isDateDigits(QStringView yyyymmdd);

// Six ASCII digits YYMMDD of a real calendar date in the 1900s or the 2000s (040612).
bool isShortDateDigits(QStringView yymmdd);

// Every character from U+0000 to U+001F and U+007F shown as "?", for quoting outside text in a message.
QString printableText(QStringView text);
