#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Full-width katakana, its marks and punctuation, full-width ASCII and the ideographic space
// in their half-width forms; a voiced katakana becomes its base and "ﾞ" or "ﾟ". Kanji,
// hiragana and everything else stay as they are.
QString toHalfWidth(const QString& text);

// The same on CP932 bytes, one character at a time as the windows decode it: a character that
// converts is written in its half-width form; any other keeps its own bytes, which decoding and
// encoding again would change for a vendor duplicate or a pair that does not decode.
QByteArray toHalfWidthBytes(QByteArrayView bytes);
