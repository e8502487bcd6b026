#pragma once

#include <QString>

// Full-width katakana, its marks and punctuation, full-width ASCII and the ideographic space
// in their half-width forms; a voiced katakana becomes its base and "ﾞ" or "ﾟ". Kanji,
// hiragana and everything else stay as they are.
QString ToHalfWidth(const QString& text);
