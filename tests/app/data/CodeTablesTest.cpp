/*
 * Checks the texts that code lookups and display formatters return, mostly from tables of cases
 * whose rows hold a function pointer, an input and the expected text. Two pointer types, one for
 * int codes and one for text codes, let a single loop test many functions; lookups that take two
 * arguments or return a number have tests of their own. The text cases are used twice, once
 * against their expected values and once, by input alone, in the CP932 round trip, so a new row
 * must also give a text that survives that conversion.
 */
#include "app/data/CodeTables.h"
#include "app/data/DisplayFormats.h"

#include "platform/sjis/Sjis.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <string>

namespace {

// Comparing std::string values in UTF-8 makes a failed check print the text itself. A null and an
// empty QString both become an empty string here, so the checks do not tell them apart.
std::string u8(const QString& text)
{
    return text.toStdString();
}

using IntTable = QString (*)(int);
using TextTable = QString (*)(const QString&);

// One row for a lookup by number. The expected text is a view into a string literal, which lives
// as long as the program, so the row owns nothing; a view of a temporary QString would dangle
// here.
struct IntCodeCase {
    // Only labels the trace of a failure; the function called is the pointer in the next field, so
    // the two must be kept in step by hand.
    const char* table;
    IntTable name;
    int code;
    QStringView expected;
};

// Boundaries, the rows beside each gap, rows whose ids are out of code order, and fallbacks.
const IntCodeCase kIntCodeCases[] = {
    {"Jyo", CodeTables::GetJyoName, 1, u"札幌"},
    {"Jyo", CodeTables::GetJyoName, 10, u"小倉"},
    {"Jyo", CodeTables::GetJyoName, 0, u""},
    {"Jyo", CodeTables::GetJyoName, 11, u""},
    {"Jyo", CodeTables::GetJyoName, 29, u""},
    {"Jyo", CodeTables::GetJyoName, 30, u"門別"},
    {"Jyo", CodeTables::GetJyoName, 49, u"紀三井寺"},
    {"Jyo", CodeTables::GetJyoName, 58, u"札幌(地)"},
    {"Jyo", CodeTables::GetJyoName, 61, u"中京(地)"},
    {"Jyo", CodeTables::GetJyoName, 62, u""},
    {"Syubetu", CodeTables::GetSyubetuName, 11, u"ｻﾗ系2歳"},
    {"Syubetu", CodeTables::GetSyubetuName, 14, u"ｻﾗ系4歳以上"},
    {"Syubetu", CodeTables::GetSyubetuName, 18, u"ｻﾗ系障害3歳以上"},
    {"Syubetu", CodeTables::GetSyubetuName, 19, u"ｻﾗ系障害4歳以上"},
    {"Syubetu", CodeTables::GetSyubetuName, 21, u"ｱﾗﾌﾞ系2歳"},
    {"Syubetu", CodeTables::GetSyubetuName, 24, u"ｱﾗﾌﾞ系4歳以上"},
    {"Syubetu", CodeTables::GetSyubetuName, 15, u""},
    {"Syubetu", CodeTables::GetSyubetuName, 20, u""},
    {"Jyoken", CodeTables::GetJyokenName, 701, u"新馬"},
    {"Jyoken", CodeTables::GetJyokenName, 702, u"未出走"},
    {"Jyoken", CodeTables::GetJyokenName, 703, u"未勝利"},
    {"Jyoken", CodeTables::GetJyokenName, 999, u"ｵｰﾌﾟﾝ"},
    {"Jyoken", CodeTables::GetJyokenName, 1, u"100万下"},
    {"Jyoken", CodeTables::GetJyokenName, 5, u"500万下"},
    {"Jyoken", CodeTables::GetJyokenName, 10, u"1000万下"},
    {"Jyoken", CodeTables::GetJyokenName, 16, u"1600万下"},
    {"Jyoken", CodeTables::GetJyokenName, 704, u"70400万下"},
    {"Jyoken", CodeTables::GetJyokenName, 0, u""},
    {"Jyoken", CodeTables::GetJyokenName, -1, u""},
    {"Jyuryo", CodeTables::GetJyuryoName, 1, u"ﾊﾝﾃﾞ"},
    {"Jyuryo", CodeTables::GetJyuryoName, 4, u"定量"},
    {"Jyuryo", CodeTables::GetJyuryoName, 5, u""},
    {"Track", CodeTables::GetTrackName, 23, u"ﾀﾞｰﾄ"},
    {"Track", CodeTables::GetTrackName, 24, u"ﾀﾞｰﾄ"},
    {"Track", CodeTables::GetTrackName, 29, u"ﾀﾞｰﾄ"},
    {"Track", CodeTables::GetTrackName, 0, u" 芝 "},
    {"Track", CodeTables::GetTrackName, 25, u" 芝 "},
    {"Track", CodeTables::GetTrackName, 51, u" 芝 "},
    {"Youbi", CodeTables::GetYoubiName, 1, u"土"},
    {"Youbi", CodeTables::GetYoubiName, 2, u"日"},
    {"Youbi", CodeTables::GetYoubiName, 3, u"祝"},
    {"Youbi", CodeTables::GetYoubiName, 4, u"月"},
    {"Youbi", CodeTables::GetYoubiName, 8, u"金"},
    {"Youbi", CodeTables::GetYoubiName, 0, u""},
    {"Youbi", CodeTables::GetYoubiName, 9, u""},
    {"Tenko", CodeTables::GetTenkoName, 1, u" 晴 "},
    {"Tenko", CodeTables::GetTenkoName, 4, u"小雨"},
    {"Tenko", CodeTables::GetTenkoName, 6, u"小雪"},
    {"Tenko", CodeTables::GetTenkoName, 7, u""},
    {"Baba", CodeTables::GetBabaName, 1, u" 良 "},
    {"Baba", CodeTables::GetBabaName, 2, u"稍重"},
    {"Baba", CodeTables::GetBabaName, 4, u"不良"},
    {"Baba", CodeTables::GetBabaName, 0, u""},
    {"Hinsyu", CodeTables::GetHinsyuName, 1, u" サラ "},
    {"Hinsyu", CodeTables::GetHinsyuName, 3, u"凖サラ"},
    {"Hinsyu", CodeTables::GetHinsyuName, 7, u"アラブ"},
    {"Hinsyu", CodeTables::GetHinsyuName, 8, u""},
    {"Keiro", CodeTables::GetKeiroName, 1, u" 栗毛 "},
    {"Keiro", CodeTables::GetKeiroName, 2, u"栃栗毛"},
    {"Keiro", CodeTables::GetKeiroName, 11, u" 白毛 "},
    {"Keiro", CodeTables::GetKeiroName, 12, u""},
    {"Seibetu", CodeTables::GetSeibetuName, 1, u" 牡馬 "},
    {"Seibetu", CodeTables::GetSeibetuName, 3, u"セン馬"},
    {"Seibetu", CodeTables::GetSeibetuName, 4, u""},
    {"Syozoku", CodeTables::GetSyozokuName, 1, u"地方"},
    {"Syozoku", CodeTables::GetSyozokuName, 2, u"外国"},
    {"Syozoku", CodeTables::GetSyozokuName, 0, u"\u3000\u3000"},
    {"Syozoku", CodeTables::GetSyozokuName, 3, u"\u3000\u3000"},
    {"UmaKigo", CodeTables::GetUmaKigoName, 0, u"    "},
    {"UmaKigo", CodeTables::GetUmaKigoName, 1, u"○抽"},
    {"UmaKigo", CodeTables::GetUmaKigoName, 12, u"○父○市○地"},
    {"UmaKigo", CodeTables::GetUmaKigoName, 13, u""},
    {"UmaKigo", CodeTables::GetUmaKigoName, 14, u""},
    {"UmaKigo", CodeTables::GetUmaKigoName, 15, u"○招"},
    {"UmaKigo", CodeTables::GetUmaKigoName, 19, u"○招○父○市"},
    {"UmaKigo", CodeTables::GetUmaKigoName, 27, u"○父□外"},
    {"UmaKigo", CodeTables::GetUmaKigoName, 28, u""},
    {"UmaKigo", CodeTables::GetUmaKigoName, 39, u""},
    {"UmaKigo", CodeTables::GetUmaKigoName, 40, u"○父○外○地"},
    {"UmaKigo", CodeTables::GetUmaKigoName, 41, u"○父○外□地"},
    {"UmaKigo", CodeTables::GetUmaKigoName, 42, u""},
    {"UmaKigo", CodeTables::GetUmaKigoName, -1, u""},
    {"Ijyo", CodeTables::GetIjyoName, 0, u"\u3000"},
    {"Ijyo", CodeTables::GetIjyoName, 1, u"取消"},
    {"Ijyo", CodeTables::GetIjyoName, 2, u"除外"},
    {"Ijyo", CodeTables::GetIjyoName, 3, u"除外"},
    {"Ijyo", CodeTables::GetIjyoName, 6, u"落馬再騎乗"},
    {"Ijyo", CodeTables::GetIjyoName, 7, u"降着"},
    {"Ijyo", CodeTables::GetIjyoName, 8, u""},
    {"Ijyo", CodeTables::GetIjyoName, -1, u""},
};

// Expects rather than asserts, so one wrong row does not hide the rows after it. The Jyoken rows
// include texts built from the number: 5 gives 500万下 and 704, just past the codes with a name of
// their own, gives 70400万下, while 0 and -1 give an empty text.
TEST(CodeTablesTest, IntCodesGiveTheirTexts)
{
    for (const IntCodeCase& c : kIntCodeCases) {
        // The first operand is made a std::string because two char pointers cannot be joined with
        // +.
        SCOPED_TRACE(std::string(c.table) + " " + std::to_string(c.code));
        EXPECT_EQ(u8(c.name(c.code)), u8(c.expected.toString()));
    }
}

// One row for a function that takes text. Code and expected text are views of literals, and the
// code becomes a QString at each call because the functions take a QString reference.
struct TextCodeCase {
    const char* table;
    TextTable name;
    QStringView code;
    QStringView expected;
};

// The FormatSyokin inputs count thousands of yen: 123456 splits into 1 times 100000, which is 1億,
// 2345 times 10, which is 2345万, and a rest of 6, which is 6千. Parts that are zero are left out,
// so 100003 gives 1億3千円, and only a total of zero prints as 0円. Negative and unreadable amounts
// also end as 0円.
const TextCodeCase kTextCodeCases[] = {
    // The margin is the whole three-character field, blanks included.
    {"Tyakusa", CodeTables::GetTyakusaName, u"A  ", u"アタマ"},
    {"Tyakusa", CodeTables::GetTyakusaName, u"T  ", u"大差"},
    {"Tyakusa", CodeTables::GetTyakusaName, u"Z  ", u"10"},
    {"Tyakusa", CodeTables::GetTyakusaName, u"1  ", u"1"},
    {"Tyakusa", CodeTables::GetTyakusaName, u"112", u"1 1/2"},
    {"Tyakusa", CodeTables::GetTyakusaName, u"134", u"1 3/4"},
    {"Tyakusa", CodeTables::GetTyakusaName, u"9  ", u"9"},
    {"Tyakusa", CodeTables::GetTyakusaName, u" 12", u"1/2"},
    {"Tyakusa", CodeTables::GetTyakusaName, u" 34", u"3/4"},
    {"Tyakusa", CodeTables::GetTyakusaName, u"A", u"\u3000"},
    {"Tyakusa", CodeTables::GetTyakusaName, u"a  ", u"\u3000"},
    {"Tyakusa", CodeTables::GetTyakusaName, u"12 ", u"\u3000"},
    {"Tyakusa", CodeTables::GetTyakusaName, u"   ", u"\u3000"},
    {"Tyakusa", CodeTables::GetTyakusaName, u"", u"\u3000"},
    {"MaruNumber", CodeTables::GetMaruNumber, u"01", u"①"},
    {"MaruNumber", CodeTables::GetMaruNumber, u"09", u"⑨"},
    {"MaruNumber", CodeTables::GetMaruNumber, u"10", u"⑩"},
    {"MaruNumber", CodeTables::GetMaruNumber, u"18", u"⑱"},
    {"MaruNumber", CodeTables::GetMaruNumber, u"00", u"\u3000"},
    {"MaruNumber", CodeTables::GetMaruNumber, u"19", u"\u3000"},
    {"MaruNumber", CodeTables::GetMaruNumber, u"1", u"\u3000"},
    {"MaruNumber", CodeTables::GetMaruNumber, u" 1", u"\u3000"},
    {"MaruNumber", CodeTables::GetMaruNumber, u"011", u"\u3000"},
    {"MaruNumber", CodeTables::GetMaruNumber, u"０１", u"\u3000"},
    {"MaruNumber", CodeTables::GetMaruNumber, u"", u"\u3000"},
    // Only the second character of the race symbol counts.
    {"Kigo", CodeTables::GetKigoName, u"020", u"[牝]"},
    {"Kigo", CodeTables::GetKigoName, u"A2 ", u"[牝]"},
    {"Kigo", CodeTables::GetKigoName, u"02", u"[牝]"},
    {"Kigo", CodeTables::GetKigoName, u"200", u""},
    {"Kigo", CodeTables::GetKigoName, u"002", u""},
    {"Kigo", CodeTables::GetKigoName, u"2", u""},
    {"Kigo", CodeTables::GetKigoName, u"", u""},
    {"FormatSyokin", FormatSyokin, u"123456", u"1億2345万6千円"},
    {"FormatSyokin", FormatSyokin, u"50", u"5万円"},
    {"FormatSyokin", FormatSyokin, u"100003", u"1億3千円"},
    {"FormatSyokin", FormatSyokin, u"7", u"7千円"},
    {"FormatSyokin", FormatSyokin, u"0000000", u"0円"},
    {"FormatSyokin", FormatSyokin, u"0001500", u"150万円"},
    {"FormatSyokin", FormatSyokin, u"100000", u"1億円"},
    {"FormatSyokin", FormatSyokin, u"123450", u"1億2345万円"},
    {"FormatSyokin", FormatSyokin, u"   12", u"1万2千円"},
    {"FormatSyokin", FormatSyokin, u"-500", u"0円"},
    {"FormatSyokin", FormatSyokin, u"", u"0円"},
    {"FormatSyokin", FormatSyokin, u"ABC", u"0円"},
    // Saturated at the largest int, 2147483647 thousand yen.
    {"FormatSyokin", FormatSyokin, u"99999999999", u"21474億8364万7千円"},
    {"FormatStartTime", FormatStartTime, u"1525", u"15時25分"},
    {"FormatStartTime", FormatStartTime, u"0950", u"09時50分"},
    // Cut at the first pair of full-width blanks; a single one belongs to the name.
    {"TrimName", TrimName, u"ｱｲﾈｽ\u3000\u3000\u3000\u3000", u"ｱｲﾈｽ"},
    {"TrimName", TrimName, u"山田\u3000太郎\u3000\u3000\u3000", u"山田\u3000太郎"},
    {"TrimName", TrimName, u"山田\u3000太郎\u3000", u"山田\u3000太郎\u3000"},
    {"TrimName", TrimName, u"\u3000\u3000山田", u""},
    {"TrimName", TrimName, u"ABC  ", u"ABC  "},
    {"TrimName", TrimName, u"", u""},
    {"ZeroSuppress", ZeroSuppress, u"0340", u" 340"},
    {"ZeroSuppress", ZeroSuppress, u"000", u"   "},
    {"ZeroSuppress", ZeroSuppress, u"12", u"12"},
    {"ZeroSuppress", ZeroSuppress, u"1000", u"1000"},
    {"ZeroSuppress", ZeroSuppress, u"0 05", u"  05"},
    {"ZeroSuppress", ZeroSuppress, u"", u""},
};

TEST(CodeTablesTest, TextCodesGiveTheirTexts)
{
    for (const TextCodeCase& c : kTextCodeCases) {
        // The quotes show where the code ends. Without them the rows "A  " and "A", which differ
        // only in trailing blanks and give different results, would look alike in a failure.
        SCOPED_TRACE(std::string(c.table) + " \"" + u8(c.code.toString()) + "\"");
        EXPECT_EQ(u8(c.name(c.code.toString())), u8(c.expected.toString()));
    }
}

// The sweep runs over a whole range because the dirt codes are not contiguous: 25 lies between 24
// and 29 and is not dirt, so a plain range test in IsDirt would fail here. The result is compared
// with 1 or 0, so some other nonzero value would not pass as true.
TEST(CodeTablesTest, IsDirtOnlyForTheThreeDirtTracks)
{
    for (int track = -1; track <= 100; ++track) {
        SCOPED_TRACE(track);
        const bool dirt = track == 23 || track == 24 || track == 29;
        EXPECT_EQ(CodeTables::IsDirt(track), dirt ? 1 : 0);
    }
}

// The index follows the age group and not the breed or the kind of race: 11 and 21 share 0, while
// the jump code 18, for three years and up, shares 1 with 13, and 19, for four years and up,
// shares 2 with 14. Unknown codes such as 15 give -1, which a caller has to rule out before using
// the result as an array index.
TEST(CodeTablesTest, JyokenIndexByRaceType)
{
    const struct {
        int syubetu;
        int index;
    } cases[] = {
        {11, 0}, {21, 0}, {12, 1}, {13, 1}, {18, 1},  {22, 1},  {23, 1},
        {14, 2}, {19, 2}, {24, 2}, {0, -1}, {15, -1}, {20, -1}, {25, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.syubetu);
        EXPECT_EQ(CodeTables::GetJyokenIndex(c.syubetu), c.index);
    }
}

// The letter and the race type must agree: A, B and C have names in the flat races listed, F, G
// and H in the jump races 18 and 19. F with 13 and A with 18 therefore both give an empty text.
// The letter must match exactly, so a lower-case a or an A followed by a blank finds nothing, and
// neither does D.
TEST(CodeTablesTest, GradeDependsOnJumpRace)
{
    const struct {
        QStringView grade;
        int syubetu;
        QStringView expected;
    } cases[] = {
        {u"A", 13, u"GＩ"},   {u"B", 11, u"GⅡ"}, {u"C", 24, u"GⅢ"}, {u"F", 18, u"J・GＩ"}, {u"G", 19, u"J・GⅡ"},
        {u"H", 18, u"J・GⅢ"}, {u"F", 13, u""},   {u"A", 18, u""},   {u"C", 19, u""},       {u"a", 13, u""},
        {u"A ", 13, u""},     {u"", 13, u""},    {u"D", 13, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(u8(c.grade.toString()) + " " + std::to_string(c.syubetu));
        EXPECT_EQ(u8(CodeTables::GetGradeName(c.grade.toString(), c.syubetu)), u8(c.expected.toString()));
    }
}

// Going from code to name and back also proves that the ten names differ, since two equal names
// could not lead back to two codes.
TEST(CodeTablesTest, JyoCodeKnowsOnlyTheTenJraNames)
{
    for (int code = 1; code <= 10; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(CodeTables::GetJyoCode(CodeTables::GetJyoName(code)), code);
    }
    // The whole name has to match: 札幌(地) begins with a known name and 札幌 with a trailing blank
    // differs only by that blank, yet both give 0, the result for an unknown name. 門別 does have a
    // name in the lookup by code but no way back.
    for (QStringView name : {u"門別", u"札幌(地)", u"中京(地)", u"札幌 ", u"東", u""}) {
        SCOPED_TRACE(u8(name.toString()));
        EXPECT_EQ(CodeTables::GetJyoCode(name.toString()), 0);
    }
}

// Fixed-width outputs line the names up by CP932 bytes, so the padding blanks are part of them.
TEST(CodeTablesTest, PaddedNamesKeepTheirByteWidth)
{
    // A full-width character takes two bytes in CP932 and a half-width blank or kana one. So 芝
    // between two blanks is 1 + 2 + 1 = 4 bytes, the same as the four half-width characters of
    // ﾀﾞｰﾄ.
    const struct {
        const char* table;
        IntTable name;
        // Both ends are included, and the range may cover only codes that have a text. Tenko stops
        // at 6 because 7 gives an empty text of 0 bytes, while Syozoku can include 0 and 3, whose
        // fallback is two full-width blanks and so keeps the 4 bytes.
        int first;
        int last;
        qsizetype bytes;
    } cases[] = {
        {"Track", CodeTables::GetTrackName, 0, 29, 4},    {"Tenko", CodeTables::GetTenkoName, 1, 6, 4},
        {"Baba", CodeTables::GetBabaName, 1, 4, 4},       {"Syozoku", CodeTables::GetSyozokuName, 0, 3, 4},
        {"Hinsyu", CodeTables::GetHinsyuName, 1, 7, 6},   {"Keiro", CodeTables::GetKeiroName, 1, 11, 6},
        {"Seibetu", CodeTables::GetSeibetuName, 1, 3, 6},
    };
    for (const auto& c : cases) {
        for (int code = c.first; code <= c.last; ++code) {
            SCOPED_TRACE(std::string(c.table) + " " + std::to_string(code));
            EXPECT_EQ(sjis::byteLength(c.name(code)), c.bytes) << u8(c.name(code));
        }
    }
}

// Every text leaves the program as CP932; one that has no CP932 form would print as "?".
TEST(CodeTablesTest, EveryTextHasACp932Form)
{
    // A lookup by number that is missing from this list is not checked for CP932, even if it has
    // rows in the case table above.
    const IntTable tables[] = {
        CodeTables::GetJyoName,     CodeTables::GetSyubetuName, CodeTables::GetJyokenName,  CodeTables::GetJyuryoName,
        CodeTables::GetTrackName,   CodeTables::GetYoubiName,   CodeTables::GetTenkoName,   CodeTables::GetBabaName,
        CodeTables::GetHinsyuName,  CodeTables::GetKeiroName,   CodeTables::GetSeibetuName, CodeTables::GetSyozokuName,
        CodeTables::GetUmaKigoName, CodeTables::GetIjyoName,
    };
    QStringList texts;
    for (IntTable table : tables) {
        // The limit lies above 999, the highest code with a name in the cases, so the sweep
        // reaches the Jyoken names from 701 up as well as the low codes. Codes without a text add
        // empty strings, which pass trivially.
        for (int code = 0; code <= 1000; ++code)
            texts << table(code);
    }
    // The result of the call is collected and not the expected text, so the round trip tests what
    // the functions really return.
    for (const TextCodeCase& c : kTextCodeCases)
        texts << c.name(c.code.toString());
    // Each letter is asked for with a flat race, 13, and a jump race, 18, because it has a name in
    // only one of them; the other call adds an empty text.
    for (QStringView grade : {u"A", u"B", u"C", u"F", u"G", u"H"}) {
        texts << CodeTables::GetGradeName(grade.toString(), 13) << CodeTables::GetGradeName(grade.toString(), 18);
    }
    for (const QString& text : texts) {
        SCOPED_TRACE(u8(text));
        // A character without a CP932 form is replaced on the way out and comes back different, so
        // comparing with the text before the conversion finds it.
        EXPECT_EQ(u8(sjis::toUnicode(sjis::fromUnicode(text))), u8(text));
    }
}

// The blank is part of the returned text, so a caller that adds a separator of its own gets two.
TEST(CodeTablesTest, FormatKyoriEndsWithOneBlank)
{
    EXPECT_EQ(u8(FormatKyori(1600)), "1600m ");
    EXPECT_EQ(u8(FormatKyori(1150)), "1150m ");
}

// The text is read by position: minute from the first character, seconds from the next two, tenths
// from the last. 1345 gives 600 + 340 + 5 = 945. The fields can overlap in a short text: in 575
// the last 5 counts both in the seconds and as the tenths, 3000 + 750 + 5 = 3755, and a lone 1 is
// minute and tenths at once, 601. In a longer text the characters between are skipped, so 12345
// gives 600 + 230 + 5 = 835.
TEST(CodeTablesTest, TimeToTenths)
{
    const struct {
        QStringView time;
        int tenths;
    } cases[] = {
        {u"1345", 945},  // 1:34.5
        {u"2012", 1212},  // 2:01.2
        {u"0575", 575},
        {u" 585", 585},  // a blank minute counts as 0
        {u"0000", 0},
        {u"9599", 5999},
        {u"12345", 835},  // the tenths are the last character
        {u"    ", 0},
        // Shorter texts: the last character is still the tenths, missing parts count as 0.
        {u"575", 3755},
        {u"134", 944},
        {u"13", 633},
        {u"1", 601},
        {u"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(u8(c.time.toString()));
        EXPECT_EQ(TimeToTenths(c.time.toString()), c.tenths);
    }
}

}  // namespace
