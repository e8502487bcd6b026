#pragma once

#include <QStringView>

// The text-to-decimal rule: leading blanks skipped, an optional sign, then the longest
// leading decimal number (fraction and exponent included); 0 when there is none.
double textToDecimal(QStringView text);
