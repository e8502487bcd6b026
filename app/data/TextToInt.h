#pragma once

#include <QByteArrayView>
#include <QStringView>

// The one text-to-integer rule of the data files: leading blanks skipped, an optional sign,
// then the leading digits; 0 when there are none. Overflow saturates instead of wrapping.
int textToInt(QByteArrayView text);
int textToInt(QStringView text);
