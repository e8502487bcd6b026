/*
 * Turns a code into the bars and spaces of a barcode in two steps. encode checks the characters
 * and the length and completes the text with check, start or stop characters; elements then turns
 * that text into a list of runs that hold only width classes. Real widths come in last, when
 * elementWidth looks each class up in a Widths table such as the one from defaultWidths, so the
 * same list serves any resolution. A refused code gives an error and an empty text, for which
 * elements returns an empty list.
 */
#include "engine/barcodes/BarcodeSymbols.h"

#include "engine/include/mlreport.h"

#include <QList>

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace mlbarcode {

namespace {

// Counts the characters given by the caller, before any check, start or stop character is added. A
// Code 39 text can thus reach 53 characters.
constexpr qsizetype kMaxLength = 50;

// EAN digit codes, seven modules each, 1 a dark module: left-hand odd (A) and even (B) parity;
// the right-hand codes are the complement of the odd ones.
constexpr std::array<std::string_view, 10> kEanOdd = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                                      "0110001", "0101111", "0111011", "0110111", "0001011"};
// Each even code is the complement of the odd one read backwards: for 0, 0001101 becomes 1110010
// and then 0100111.
constexpr std::array<std::string_view, 10> kEanEven = {"0100111", "0110011", "0011011", "0100001", "0011101",
                                                       "0111001", "0000101", "0010001", "0001001", "0010111"};
// The parities of EAN-13 digits 2 to 7 that carry its first digit, 1 for even.
constexpr std::array<std::string_view, 10> kEan13Parity = {"000000", "001011", "001101", "001110", "010011",
                                                           "011001", "011100", "010101", "010110", "011010"};
// Left-hand codes begin with 0 and end with 1, right-hand codes the other way round, so no guard
// bar merges with a bar of a neighbouring digit.
constexpr std::string_view kEanGuard = "101";
constexpr std::string_view kEanCentre = "01010";

// A character of the width symbologies: its pattern of bars and spaces from a bar on, n narrow, w wide.
struct Pattern {
    char character;
    // The count is odd, nine for Code 39 and seven for Codabar, so a character also ends on a bar
    // and needs a gap before the next one.
    std::string_view elements;
};

// Code 39 in the order of the character values of its modulus-43 check; "*" is start and stop.
constexpr std::array<Pattern, 44> kCode39Table = {{
    {'0', "nnnwwnwnn"}, {'1', "wnnwnnnnw"}, {'2', "nnwwnnnnw"}, {'3', "wnwwnnnnn"}, {'4', "nnnwwnnnw"},
    {'5', "wnnwwnnnn"}, {'6', "nnwwwnnnn"}, {'7', "nnnwnnwnw"}, {'8', "wnnwnnwnn"}, {'9', "nnwwnnwnn"},
    {'A', "wnnnnwnnw"}, {'B', "nnwnnwnnw"}, {'C', "wnwnnwnnn"}, {'D', "nnnnwwnnw"}, {'E', "wnnnwwnnn"},
    {'F', "nnwnwwnnn"}, {'G', "nnnnnwwnw"}, {'H', "wnnnnwwnn"}, {'I', "nnwnnwwnn"}, {'J', "nnnnwwwnn"},
    {'K', "wnnnnnnww"}, {'L', "nnwnnnnww"}, {'M', "wnwnnnnwn"}, {'N', "nnnnwnnww"}, {'O', "wnnnwnnwn"},
    {'P', "nnwnwnnwn"}, {'Q', "nnnnnnwww"}, {'R', "wnnnnnwwn"}, {'S', "nnwnnnwwn"}, {'T', "nnnnwnwwn"},
    {'U', "wwnnnnnnw"}, {'V', "nwwnnnnnw"}, {'W', "wwwnnnnnn"}, {'X', "nwnnwnnnw"}, {'Y', "wwnnwnnnn"},
    {'Z', "nwwnwnnnn"}, {'-', "nwnnnnwnw"}, {'.', "wwnnnnwnn"}, {' ', "nwwnnnwnn"}, {'$', "nwnwnwnnn"},
    {'/', "nwnwnnnwn"}, {'+', "nwnnnwnwn"}, {'%', "nnnwnwnwn"}, {'*', "nwnnwnwnn"},
}};
// One less than the table size: "*" lies behind the values, so a lookup with this limit refuses it
// inside a code.
constexpr int kCode39Values = 43;

// Codabar in the order of the character values of its modulus-16 check.
constexpr std::array<Pattern, 20> kCodabarTable = {{
    {'0', "nnnnnww"}, {'1', "nnnnwwn"}, {'2', "nnnwnnw"}, {'3', "wwnnnnn"}, {'4', "nnwnnwn"},
    {'5', "wnnnnwn"}, {'6', "nwnnnnw"}, {'7', "nwnnwnn"}, {'8', "nwwnnnn"}, {'9', "wnnwnnn"},
    {'-', "nnnwwnn"}, {'$', "nnwwnnn"}, {':', "wnnnwnw"}, {'/', "wnwnnnw"}, {'.', "wnwnwnn"},
    {'+', "nnwnwnw"}, {'A', "nnwwnwn"}, {'B', "nwnwnnw"}, {'C', "nnnwnww"}, {'D', "nnnwwwn"},
}};

// Interleaved 2 of 5: the five widths of a digit, taken by the bars of one digit and the spaces of the next.
constexpr std::array<std::string_view, 10> kInterleaved = {"nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw",
                                                           "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn"};

// A character's value is its row in the table. Only the first `values` rows are searched, which
// must not exceed N; -1 means not found.
template <std::size_t N> int valueOf(const std::array<Pattern, N>& table, char c, int values)
{
    for (int v = 0; v < values; ++v) {
        if (table[std::size_t(v)].character == c)
            return v;
    }
    return -1;
}

// True for an empty code, so callers that need digits to be present must also check the length.
bool allDigits(QByteArrayView code)
{
    for (const char c : code) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

Encoded failure(int error)
{
    return {QByteArray(), error};
}

Encoded encodeEan(QByteArrayView code, qsizetype dataDigits)
{
    // Characters are tested before the length, so a code wrong in both reports the character
    // error.
    if (!allDigits(code))
        return failure(ML_ERR_BARCODE_CHAR);
    if (code.size() != dataDigits && code.size() != dataDigits + 1)
        return failure(ML_ERR_BARCODE_LENGTH);
    QByteArray text = code.toByteArray();
    // A code that already has its last digit is taken as it stands; only the shorter form gets one
    // computed.
    if (code.size() == dataDigits)
        text.append(modulus10(code));
    return {text, 0};
}

Encoded encodeCode39(QByteArrayView code, bool check)
{
    int sum = 0;
    for (const char c : code) {
        const int value = valueOf(kCode39Table, c, kCode39Values);
        if (value < 0)
            return failure(ML_ERR_BARCODE_CHAR);
        sum += value;
    }
    if (code.size() > kMaxLength)
        return failure(ML_ERR_BARCODE_LENGTH);
    QByteArray text = "*" + code.toByteArray();
    // The sum covers the code without its start and stop. For "A1" it is 10 + 1 = 11, the value of
    // B, which gives "*A1B*".
    if (check)
        text.append(kCode39Table[std::size_t(sum % kCode39Values)].character);
    return {text + "*", 0};
}

Encoded encodeCodabar(QByteArrayView code, bool check)
{
    int sum = 0;
    for (const char c : code) {
        const int value = valueOf(kCodabarTable, c, int(kCodabarTable.size()));
        if (value < 0)
            return failure(ML_ERR_BARCODE_CHAR);
        sum += value;
    }
    if (code.size() > kMaxLength)
        return failure(ML_ERR_BARCODE_LENGTH);
    QByteArray text = code.toByteArray();
    // The code brings its own start and stop characters, and their values count in the sum, so the
    // check goes in before the last character. "A123B" sums to 16 + 1 + 2 + 3 + 17 = 39, and 9
    // fills it up to 48, giving "A1239B". The outer modulus turns 16 into 0 when the sum is
    // already a multiple.
    if (check)
        text.insert(text.size() - 1, kCodabarTable[std::size_t((16 - sum % 16) % 16)].character);
    return {text, 0};
}

Encoded encodeInterleaved(QByteArrayView code)
{
    if (!allDigits(code))
        return failure(ML_ERR_BARCODE_CHAR);
    if (code.size() > kMaxLength)
        return failure(ML_ERR_BARCODE_LENGTH);
    QByteArray text = code.toByteArray();
    // Digits are drawn in pairs, so an odd count is filled up with a check digit: "123" becomes
    // "1236". An even count gets none.
    if (text.size() % 2 == 1)
        text.append(modulus10(code));
    return {text, 0};
}

// The runs of a module string, each its bar or space of so many modules.
void appendModules(std::vector<Element>& out, std::string_view modules)
{
    // "0001101" gives a space of 3, a bar of 2, a space of 1 and a bar of 1; the run length
    // becomes the width class.
    for (std::size_t k = 0; k < modules.size();) {
        std::size_t run = 1;
        while (k + run < modules.size() && modules[k + run] == modules[k])
            ++run;
        out.push_back({modules[k] == '1', int(run), false});
        k += run;
    }
}

std::string complement(std::string_view modules)
{
    std::string out(modules);
    for (char& c : out)
        c = c == '1' ? '0' : '1';
    return out;
}

// Needs exactly 8 or 13 digits, which elements checks first, as the digits serve as table indexes
// here. The symbol is 95 modules wide for EAN-13 and 67 for EAN-8.
std::vector<Element> eanElements(QByteArrayView text)
{
    const bool ean13 = text.size() == 13;
    const qsizetype first = ean13 ? 1 : 0;
    const qsizetype half = ean13 ? 6 : 4;
    // The first digit of EAN-13 gets no bars of its own. A leading 4 selects "010011", so the
    // third, sixth and seventh digits use even codes.
    const std::string_view parity = ean13 ? kEan13Parity[std::size_t(text[0] - '0')] : "0000";
    std::string modules(kEanGuard);
    for (qsizetype k = 0; k < half; ++k) {
        const std::size_t digit = std::size_t(text[first + k] - '0');
        modules += parity[std::size_t(k)] == '1' ? kEanEven[digit] : kEanOdd[digit];
    }
    modules += kEanCentre;
    for (qsizetype k = 0; k < half; ++k)
        modules += complement(kEanOdd[std::size_t(text[first + half + k] - '0')]);
    modules += kEanGuard;
    std::vector<Element> out;
    // Runs are cut from the whole string, so equal modules on both sides of a code boundary form
    // one element.
    appendModules(out, modules);
    return out;
}

void appendWidths(std::vector<Element>& out, std::string_view widths, bool startsWithBar)
{
    bool bar = startsWithBar;
    for (const char w : widths) {
        out.push_back({bar, w == 'w' ? 2 : 1, false});
        bar = !bar;
    }
}

template <std::size_t N>
std::vector<Element> characterElements(const std::array<Pattern, N>& table, QByteArrayView text)
{
    std::vector<Element> out;
    for (qsizetype k = 0; k < text.size(); ++k) {
        // Gaps stand between characters only, so five Code 39 characters give 5 * 9 + 4 = 49
        // elements.
        if (k > 0)
            out.push_back({false, 1, true});
        // Searches the full table, since the encoded text holds the "*" that encodeCode39 refuses
        // as data.
        const int value = valueOf(table, text[k], int(N));
        if (value < 0)
            return {};
        appendWidths(out, table[std::size_t(value)].elements, true);
    }
    return out;
}

std::vector<Element> interleavedElements(QByteArrayView text)
{
    std::vector<Element> out;
    appendWidths(out, "nnnn", true);
    for (qsizetype k = 0; k + 1 < text.size(); k += 2) {
        // In "12" the bars take wnnnw from the 1 and the spaces nwnnw from the 2. Each pair ends
        // on a space, so the next pair or the stop pattern can start with a bar.
        const std::string_view bars = kInterleaved[std::size_t(text[k] - '0')];
        const std::string_view spaces = kInterleaved[std::size_t(text[k + 1] - '0')];
        for (std::size_t e = 0; e < bars.size(); ++e) {
            out.push_back({true, bars[e] == 'w' ? 2 : 1, false});
            out.push_back({false, spaces[e] == 'w' ? 2 : 1, false});
        }
    }
    appendWidths(out, "wnn", true);
    return out;
}

}  // namespace

// A range test, so a symbology numbered outside these two bounds is refused until a bound is
// moved.
bool isSymbology(int symbology)
{
    return symbology >= kEan13 && symbology <= kInterleaved25;
}

// Matches the symbologies that characterElements draws, the only source of gap elements.
bool hasCharacterGap(int symbology)
{
    return symbology == kCode39 || symbology == kCodabar;
}

bool isEan(int symbology)
{
    return symbology == kEan13 || symbology == kEan8;
}

// Weights 3 and 1 alternate from the right, so the last digit counts three times whatever the
// length. For 490123456789 the sum is 126 and the check digit 4. The input must be digits only.
char modulus10(QByteArrayView digits)
{
    int sum = 0;
    for (qsizetype k = 0; k < digits.size(); ++k) {
        const int digit = digits[digits.size() - 1 - k] - '0';
        sum += k % 2 == 0 ? 3 * digit : digit;
    }
    return char('0' + (10 - sum % 10) % 10);
}

// `check` matters only for Code 39 and Codabar; for the others the length of the code decides.
Encoded encode(int symbology, QByteArrayView code, bool check)
{
    switch (symbology) {
    case kEan13:
        return encodeEan(code, 12);
    case kEan8:
        return encodeEan(code, 7);
    case kCode39:
        return encodeCode39(code, check);
    case kCodabar:
        return encodeCodabar(code, check);
    case kInterleaved25:
        return encodeInterleaved(code);
    default:
        return failure(ML_ERR_PARAMETER);
    }
}

// Tests the text again instead of relying on encode, because digits are used as indexes further
// on. A text that does not fit gives an empty list.
std::vector<Element> elements(int symbology, QByteArrayView encoded)
{
    if (encoded.isEmpty())
        return {};
    switch (symbology) {
    case kEan13:
    case kEan8:
        return allDigits(encoded) && (encoded.size() == 13 || encoded.size() == 8) ? eanElements(encoded)
                                                                                   : std::vector<Element>{};
    case kCode39:
        return characterElements(kCode39Table, encoded);
    case kCodabar:
        return characterElements(kCodabarTable, encoded);
    case kInterleaved25:
        return allDigits(encoded) && encoded.size() % 2 == 0 ? interleavedElements(encoded) : std::vector<Element>{};
    default:
        return {};
    }
}

Widths defaultWidths(int symbology, int module, int gap)
{
    const int m = std::max(module, 1);
    Widths w;
    if (isEan(symbology)) {
        for (int n = 0; n < 4; ++n)
            w.bar[n] = w.space[n] = (n + 1) * m;
    } else {
        w.bar[0] = w.space[0] = m;
        if (symbology == kCode39) {
            // Wide elements are scaled in integers, and adding 5 rounds to the nearest pixel: a
            // module of 3 gives a bar of 74 / 10 = 7 and a space of 86 / 10 = 8.
            w.bar[1] = (23 * m + 5) / 10;
            w.space[1] = (27 * m + 5) / 10;
        } else if (symbology == kCodabar) {
            // Rounded down, unlike the space: a module of 1 gives a wide bar of 2 and a wide space
            // of 3.
            w.bar[1] = 25 * m / 10;
            w.space[1] = (25 * m + 5) / 10;
        } else {
            w.bar[1] = 26 * m / 10;
            w.space[1] = (28 * m + 5) / 10;
        }
    }
    // A gap below 1 asks for the default. Modules of 3 and 4 both give 12, so the gap does not
    // shrink where the factor changes.
    w.gap = gap >= 1 ? gap : (m < 4 ? 4 * m : 3 * m);
    return w;
}

int elementWidth(const Widths& widths, const Element& element)
{
    // Tested first, since a gap also carries width class 1 and would otherwise get the narrow
    // space width.
    if (element.gap)
        return widths.gap;
    // Classes count from 1 and the arrays from 0; clamping keeps the index within the four
    // entries.
    const std::size_t k = std::size_t(std::clamp(element.widthClass, 1, 4) - 1);
    return element.bar ? widths.bar[k] : widths.space[k];
}

// An empty text gives an empty list, which callers can tell from the nullopt of a malformed one.
std::optional<std::vector<std::int64_t>> parseWidths(QByteArrayView text)
{
    std::vector<std::int64_t> values;
    if (text.isEmpty())
        return values;
    for (const QByteArrayView part : QByteArray(text.toByteArray()).split(',')) {
        std::int64_t value = 0;
        const char* end = part.data() + part.size();
        const auto [ptr, ec] = std::from_chars(part.data(), end, value);
        // The number must fill its whole part, so "12a", " 12", an empty part from a doubled or
        // trailing comma, and a value too large for 64 bits all fail the entire list.
        if (part.isEmpty() || ec != std::errc() || ptr != end || value < 0)
            return std::nullopt;
        values.push_back(value);
    }
    if (values.size() != 8)
        return std::nullopt;
    return values;
}

}  // namespace mlbarcode
