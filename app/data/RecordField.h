#pragma once

#include <QByteArrayView>
#include <QString>

// Fixed-width fields of the data files' records. A field that reaches past the end of the
// record is cut at the end; one that starts past it is empty, so a short record never reads
// beyond its buffer.
namespace field {

QByteArrayView bytes(QByteArrayView record, qsizetype offset, qsizetype width);
// The field decoded from CP932, padding kept.
QString text(QByteArrayView record, qsizetype offset, qsizetype width);
// The field through textToInt.
int number(QByteArrayView record, qsizetype offset, qsizetype width);
// The decimal text without its leading "0" characters ("005" gives "5", "000" an empty text).
QString withoutLeadingZeros(QByteArrayView digits);
// The text with a leading "0" replaced by one blank ("07" gives " 7").
QString zeroToBlank(QByteArrayView digits);
// True when the field holds nothing but "0" characters.
bool isAllZeros(QByteArrayView digits);

}  // namespace field
