#pragma once

#include <QByteArray>

// Appends the decimal text of the value, right-aligned with blanks in width characters when it
// is shorter: the text of QByteArray::number(value) and of QString::arg(value, width), written
// into the bytes being assembled without a text of its own.
void appendDecimal(QByteArray& bytes, int value, qsizetype width = 0);
