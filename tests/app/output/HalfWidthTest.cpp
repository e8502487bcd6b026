#include "app/output/HalfWidth.h"

#include <gtest/gtest.h>

namespace {

TEST(HalfWidth, KatakanaMarksAsciiAndBlanks)
{
    const struct {
        const char* full;
        const char* half;
    } cases[] = {
        {"ディープインパクト", "ﾃﾞｨｰﾌﾟｲﾝﾊﾟｸﾄ"},
        {"ヴィクトワールピサ", "ｳﾞｨｸﾄﾜｰﾙﾋﾟｻ"},
        {"「ア・イ」、。゛゜", "｢ｱ･ｲ｣､｡ﾞﾟ"},
        {"ＡＢＣ１２３！～", "ABC123!~"},
        {"馬　名", "馬 名"},
        {"ひらがな漢字", "ひらがな漢字"},  // kanji and hiragana stay
        {"ヵヶヮ", "ヵヶヮ"},  // no half-width form
        {"ｱｲｳ abc", "ｱｲｳ abc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToHalfWidth(QString::fromUtf8(c.full)), QString::fromUtf8(c.half)) << c.full;
}

}  // namespace
