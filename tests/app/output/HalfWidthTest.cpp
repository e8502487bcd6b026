#include "app/output/HalfWidth.h"

#include "platform/sjis/Sjis.h"
#include "support/HexBytes.h"

#include <gtest/gtest.h>

using testsupport::hexBytes;

namespace {

struct TextCase {
    const char* full;
    const char* half;
};

const TextCase kTextCases[] = {
    {"ディーノパッサン", "ﾃﾞｨｰﾉﾊﾟｯｻﾝ"},
    {"ヴィオレットピノ", "ｳﾞｨｵﾚｯﾄﾋﾟﾉ"},
    {"「ア・イ」、。゛゜", "｢ｱ･ｲ｣､｡ﾞﾟ"},
    {"ＡＢＣ１２３！～", "ABC123!~"},
    {"馬　名", "馬 名"},
    {"ひらがな漢字", "ひらがな漢字"},  // kanji and hiragana stay
    {"ヵヶヮ", "ヵヶヮ"},  // no half-width form
    {"ｱｲｳ abc", "ｱｲｳ abc"},
};

TEST(HalfWidth, KatakanaMarksAsciiAndBlanks)
{
    for (const TextCase& c : kTextCases)
        EXPECT_EQ(toHalfWidth(QString::fromUtf8(c.full)), QString::fromUtf8(c.half)) << c.full;
}

// On bytes of texts that CP932 holds one way only, the byte conversion is the text conversion.
TEST(HalfWidth, BytesOfCanonicalTextConvertAsTheText)
{
    for (const TextCase& c : kTextCases) {
        const QString full = QString::fromUtf8(c.full);
        EXPECT_EQ(toHalfWidthBytes(sjis::fromUnicode(full)), sjis::fromUnicode(toHalfWidth(full))) << c.full;
    }
}

// A character that converts is written half-width whatever its code; any other keeps its bytes,
// where decoding and encoding again would give the IBM code, the JIS code or a "?".
TEST(HalfWidth, BytesKeepTheCharactersThatDoNotConvert)
{
    const struct {
        const char* name;
        QByteArray full;
        QByteArray half;
    } cases[] = {
        {"katakana before NEC-selected IBM extension kanji", QByteArray("\x83\x41\xED\x40\xEE\x9C"),
         QByteArray("\xB1\xED\x40\xEE\x9C")},
        {"NEC row 13 and its duplicates of JIS symbols", QByteArray("\x87\x54\x87\x90\x87\x91"),
         QByteArray("\x87\x54\x87\x90\x87\x91")},
        {"IBM extension kanji", QByteArray("\xFA\x5C\xFB\x9E\xFB\xFC"), QByteArray("\xFA\x5C\xFB\x9E\xFB\xFC")},
        {"full-width quotation mark of both extensions", QByteArray("\xEE\xFC\xFA\x57\x81\x68"),
         QByteArray("\x22\x22\x81\x68")},
        {"voiced katakana and the ideographic space", QByteArray("\x83\x4B\x81\x40"), QByteArray("\xB6\xDE\x20")},
        {"a pair that does not decode", QByteArray("\x85\x40\x82\x60"), QByteArray("\x85\x40\x41")},
        {"a bad lead byte before a full-width letter", QByteArray("\x85\x82\x60"), QByteArray("\x85\x41")},
        {"a lead byte cut off at the end", QByteArray("\x82\x60\x83"), QByteArray("\x41\x83")},
        {"user-defined area", QByteArray("\xF0\x40\x82\x61"), QByteArray("\xF0\x40\x42")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hexBytes(toHalfWidthBytes(c.full)), hexBytes(c.half)) << c.name;
}

}  // namespace
