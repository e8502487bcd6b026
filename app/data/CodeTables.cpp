/*
 * Turns the codes of the data files into display texts by searching small constant tables from the
 * first row on. Most tables pair a code with a string id, which loadString resolves only once a
 * row has matched; a few hold the text itself, blanks included. The two lookup overloads serve the
 * tables keyed by a number, and methods with another key or a fallback of their own add a loop or
 * a test. No method here changes a table or keeps state, so they can be called in any order.
 */
#include "app/data/CodeTables.h"

#include "app/data/TextToInt.h"
#include "app/resources/StringTable.h"

#include <QStringView>

#include <array>
#include <span>

namespace {

// A code and the string id of its text.
struct CodeText {
    int code;
    int id;
};

// A code and a text held in the code itself.
struct CodeWord {
    int code;
    QStringView text;
};

// The answer of GetTyakusaName and GetMaruNumber when nothing matches, and of GetIjyoName for code
// 0: one full-width character rather than an empty text.
constexpr QStringView kZenkakuBlank = u"\u3000";

// Ten JRA courses first: the course code lookup reads only those.
constexpr int kJraCourses = 10;
// The order of the rows matters: GetJyoCode takes the first kJraCourses of them, so a row inserted
// among those would push course 10 out of its search.
constexpr CodeText kJyo[] = {
    {1, 161},  {2, 162},  {3, 163},  {4, 164},  {5, 165},  {6, 166},  {7, 167},  {8, 168},  {9, 169},
    {10, 170}, {30, 265}, {31, 266}, {32, 267}, {33, 268}, {34, 269}, {35, 270}, {36, 271}, {37, 272},
    {38, 273}, {39, 274}, {40, 275}, {41, 276}, {42, 277}, {43, 278}, {44, 279}, {45, 280}, {46, 281},
    {47, 282}, {48, 283}, {49, 284}, {50, 285}, {51, 286}, {52, 287}, {53, 288}, {54, 289}, {55, 290},
    {56, 291}, {57, 292}, {58, 293}, {59, 294}, {60, 295}, {61, 296},
};

constexpr CodeText kSyubetu[] = {
    {11, 129}, {12, 131}, {13, 132}, {14, 136}, {18, 133}, {19, 137}, {21, 130}, {22, 134}, {23, 135}, {24, 138},
};

// Which of the race record's five condition codes a race type uses.
struct CodeIndex {
    int code;
    int index;
};
// Holds the same ten race types as kSyubetu, so a new type needs a row in both. Only the indexes 0
// to 2 occur.
constexpr CodeIndex kJyokenIndex[] = {
    {11, 0}, {21, 0}, {12, 1}, {13, 1}, {18, 1}, {22, 1}, {23, 1}, {14, 2}, {19, 2}, {24, 2},
};

// Conditions with a text of their own; GetJyokenName shows other positive codes as a number with
// the suffix below.
constexpr CodeText kJyoken[] = {{701, 139}, {702, 140}, {703, 141}, {999, 142}};
constexpr int kJyokenManSuffixId = 143;  // "00万下" after the condition number

constexpr CodeText kJyuryo[] = {{1, 144}, {2, 145}, {3, 146}, {4, 147}};

constexpr int kDirtId = 148;
constexpr int kTurfId = 149;

constexpr CodeText kYoubi[] = {
    {1, 159}, {2, 153}, {3, 160}, {4, 154}, {5, 155}, {6, 156}, {7, 157}, {8, 158},
};

struct GradeText {
    bool jump;
    char16_t grade;
    int id;
};
// The letter and the kind of race must both match: F has a text for a jump race and none for a
// flat one.
constexpr GradeText kGrade[] = {
    {true, u'F', 254}, {true, u'G', 256}, {true, u'H', 257}, {false, u'A', 150}, {false, u'B', 151}, {false, u'C', 152},
};

constexpr int kHinbaKigoId = 171;  // "[牝]": fillies and mares only

constexpr CodeText kTenko[] = {{1, 172}, {2, 173}, {3, 174}, {4, 175}, {5, 176}, {6, 177}};

constexpr CodeText kBaba[] = {{1, 178}, {2, 179}, {3, 180}, {4, 181}};

constexpr CodeWord kHinsyu[] = {
    {1, u" サラ "}, {2, u"サラ系"}, {3, u"凖サラ"}, {4, u" 軽半 "}, {5, u" アア "}, {6, u"アラ系"}, {7, u"アラブ"},
};

constexpr CodeText kKeiro[] = {
    {1, 189}, {2, 190}, {3, 191}, {4, 192}, {5, 193}, {6, 194}, {7, 195}, {8, 196}, {9, 197}, {10, 198}, {11, 199},
};

constexpr CodeText kSeibetu[] = {{1, 200}, {2, 201}, {3, 202}};

constexpr CodeText kSyozoku[] = {{1, 203}, {2, 204}};
constexpr int kSyozokuOtherId = 205;  // two full-width blanks

constexpr CodeText kUmaKigo[] = {
    {0, 206},  {1, 207},  {2, 208},  {3, 209},  {4, 210},  {5, 211},  {6, 212},  {7, 213},  {8, 214},  {9, 215},
    {10, 216}, {11, 217}, {12, 218}, {15, 219}, {16, 220}, {17, 221}, {18, 222}, {19, 223}, {20, 224}, {21, 225},
    {22, 226}, {23, 227}, {24, 228}, {25, 229}, {26, 230}, {27, 231}, {40, 297}, {41, 298},
};

// Kept apart from kIjyo because its text is held here and has no string id.
constexpr CodeWord kIjyoNone{0, kZenkakuBlank};
// Codes 2 and 3 share one text, so a code cannot be told from its text.
constexpr CodeText kIjyo[] = {{1, 259}, {2, 260}, {3, 260}, {4, 261}, {5, 262}, {6, 263}, {7, 264}};

// The three characters of the results file, blanks included.
struct TyakusaText {
    QStringView code;
    int id;
};
// Compared as whole texts, so the blanks belong to the key: "1  " has a row, "1" has none.
constexpr TyakusaText kTyakusa[] = {
    {u"A  ", 232}, {u"D  ", 233}, {u"H  ", 234}, {u"K  ", 235}, {u"T  ", 236}, {u"Z  ", 237},
    {u"1  ", 238}, {u"112", 239}, {u"114", 240}, {u"134", 241}, {u"2  ", 242}, {u"212", 243},
    {u"3  ", 244}, {u"312", 245}, {u"4  ", 246}, {u"5  ", 247}, {u"6  ", 248}, {u"7  ", 249},
    {u"8  ", 250}, {u"9  ", 251}, {u" 12", 252}, {u" 34", 253},
};

// Horse numbers 01 to 18 in order.
constexpr QStringView kMaruNumbers = u"①②③④⑤⑥⑦⑧⑨⑩⑪⑫⑬⑭⑮⑯⑰⑱";

// Gives the first matching row's text. An empty result means that no row has the code, which
// GetJyokenName and GetSyozokuName use to choose their fallback.
QString lookup(std::span<const CodeText> table, int code)
{
    for (const CodeText& row : table) {
        if (row.code == code)
            return loadString(row.id);
    }
    return {};
}

QString lookup(std::span<const CodeWord> table, int code)
{
    for (const CodeWord& row : table) {
        if (row.code == code)
            return row.text.toString();
    }
    return {};
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Selects between the jump and the flat rows of kGrade.
bool isJumpRace(int syubetu)
{
    return syubetu == 18 || syubetu == 19;
}

// Distance coefficients of the speed figure: tenths of a second per figure point.
struct KyoriSisu {
    int kyori;
    double sisu;
};

// Distances are matched exactly, with no interpolation: 1150 has a row of its own, while 1250 has
// none and GetKyoriSisu gives -1.0, which a caller must test for before calculating with it.
constexpr std::array<KyoriSisu, 28> kKyoriSisu{{
    {1000, 1.6}, {1100, 1.5}, {1150, 1.55}, {1200, 1.4}, {1300, 1.3}, {1400, 1.2}, {1500, 1.1},
    {1600, 1.0}, {1700, 0.9}, {1800, 0.9},  {1900, 0.8}, {2000, 0.8}, {2100, 0.8}, {2200, 0.7},
    {2300, 0.7}, {2400, 0.7}, {2500, 0.6},  {2600, 0.6}, {2700, 0.6}, {2800, 0.6}, {2900, 0.6},
    {3000, 0.5}, {3100, 0.5}, {3200, 0.5},  {3300, 0.5}, {3400, 0.5}, {3500, 0.5}, {3600, 0.5},
}};

}  // namespace

QString CodeTables::GetJyoName(int jyoCode)
{
    return lookup(kJyo, jyoCode);
}

// Loads the name of each of the first ten courses until one equals the given name exactly. A name
// found only in the later rows gives 0, though GetJyoName knows those courses.
int CodeTables::GetJyoCode(const QString& jyoName)
{
    for (const CodeText& row : std::span(kJyo).first(kJraCourses)) {
        if (loadString(row.id) == jyoName)
            return row.code;
    }
    return 0;
}

QString CodeTables::GetSyubetuName(int syubetu)
{
    return lookup(kSyubetu, syubetu);
}

// -1 stands for a race type without a row and must be tested for before the result is used as an
// index.
int CodeTables::GetJyokenIndex(int syubetu)
{
    for (const CodeIndex& row : kJyokenIndex) {
        if (row.code == syubetu)
            return row.index;
    }
    return -1;
}

QString CodeTables::GetJyokenName(int jyoken)
{
    // Zero and negative codes mean no text; without this test they would reach the last line and
    // be shown as a number with the suffix.
    if (jyoken <= 0)
        return {};
    // The named conditions must be tried before the number: 701 has a text of its own, while 500
    // finds no row and becomes "500" followed by the suffix.
    const QString named = lookup(kJyoken, jyoken);
    if (!named.isEmpty())
        return named;
    return QString::number(jyoken) + loadString(kJyokenManSuffixId);
}

QString CodeTables::GetJyuryoName(int jyuryo)
{
    return lookup(kJyuryo, jyuryo);
}

// There are only two answers, so a code that IsDirt does not list, 0 included, is shown as turf.
QString CodeTables::GetTrackName(int trackCode)
{
    return loadString(IsDirt(trackCode) ? kDirtId : kTurfId);
}

int CodeTables::IsDirt(int trackCode)
{
    return (trackCode == 23 || trackCode == 24 || trackCode == 29) ? 1 : 0;
}

QString CodeTables::GetYoubiName(int youbi)
{
    return lookup(kYoubi, youbi);
}

QString CodeTables::GetGradeName(const QString& grade, int syubetu)
{
    // Also guards grade[0] below, since an empty text has no first character.
    if (grade.size() != 1)
        return {};
    const bool jump = isJumpRace(syubetu);
    for (const GradeText& row : kGrade) {
        if (row.jump == jump && row.grade == grade[0])
            return loadString(row.id);
    }
    return {};
}

QString CodeTables::GetKigoName(const QString& kigo)
{
    // Only the second character counts: "120" gives the text and "210" does not. The size is
    // tested first because a shorter text has no such character.
    if (kigo.size() >= 2 && kigo[1] == u'2')
        return loadString(kHinbaKigoId);
    return {};
}

QString CodeTables::GetTenkoName(int tenko)
{
    return lookup(kTenko, tenko);
}

QString CodeTables::GetBabaName(int baba)
{
    return lookup(kBaba, baba);
}

QString CodeTables::GetHinsyuName(int hinsyu)
{
    return lookup(kHinsyu, hinsyu);
}

QString CodeTables::GetKeiroName(int keiro)
{
    return lookup(kKeiro, keiro);
}

QString CodeTables::GetSeibetuName(int seibetu)
{
    return lookup(kSeibetu, seibetu);
}

QString CodeTables::GetSyozokuName(int syozoku)
{
    // Codes other than 1 and 2 find no row and get the blank text of kSyozokuOtherId, so the
    // result keeps its width.
    const QString name = lookup(kSyozoku, syozoku);
    return name.isEmpty() ? loadString(kSyozokuOtherId) : name;
}

QString CodeTables::GetUmaKigoName(int umaKigo)
{
    return lookup(kUmaKigo, umaKigo);
}

// Code 0 gives a full-width blank and 1 to 7 a loaded text, but another code gives an empty text,
// not the blank.
QString CodeTables::GetIjyoName(int ijyo)
{
    if (ijyo == kIjyoNone.code)
        return kIjyoNone.text.toString();
    return lookup(kIjyo, ijyo);
}

QString CodeTables::GetTyakusaName(const QString& tyakusa)
{
    for (const TyakusaText& row : kTyakusa) {
        if (row.code == tyakusa)
            return loadString(row.id);
    }
    return kZenkakuBlank.toString();
}

QString CodeTables::GetMaruNumber(const QString& umaban)
{
    // Takes exactly two ASCII digits, so "7" gives the blank while "07" goes on. Signs and blanks
    // are turned away before the conversion.
    if (umaban.size() != 2 || !isAsciiDigit(umaban[0]) || !isAsciiDigit(umaban[1]))
        return kZenkakuBlank.toString();
    const int number = textToInt(umaban);
    if (number < 1 || number > kMaruNumbers.size())
        return kZenkakuBlank.toString();
    // Each circled number is a single UTF-16 unit, so the position in the text is the number less
    // one: "07" is 7 and takes the character at index 6, ⑦.
    return kMaruNumbers.mid(number - 1, 1).toString();
}

double CodeTables::GetKyoriSisu(int kyori)
{
    for (const KyoriSisu& row : kKyoriSisu) {
        if (row.kyori == kyori)
            return row.sisu;
    }
    return -1.0;
}
