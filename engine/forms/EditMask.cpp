#include "engine/forms/EditMask.h"

#include "engine/include/mlreport.h"
#include "platform/sjis/Sjis.h"

#include <algorithm>

namespace {

constexpr qsizetype kMaxNumericValue = 128;

bool allBytes(QByteArrayView text, char c)
{
    return std::all_of(text.begin(), text.end(), [c](char b) { return b == c; });
}

// The longest prefix of at most n bytes that does not end in the first byte of a double-byte character.
QByteArray cut(QByteArrayView value, qsizetype n)
{
    qsizetype end = 0;
    while (end < value.size()) {
        const qsizetype width = sjis::isLeadByte(static_cast<unsigned char>(value[end])) ? 2 : 1;
        if (end + width > n)
            break;
        end += width;
    }
    return value.first(end).toByteArray();
}

QByteArray rightAligned(const QByteArray& text, qsizetype width)
{
    return text.size() < width ? QByteArray(width - text.size(), ' ') + text : text;
}

MlEditResult characterMask(QByteArrayView mask, QByteArrayView value, bool rightAlign, const MlEditSettings& settings)
{
    if (!allBytes(mask, mask[0]))
        return {{}, ML_ERR_EDIT_MASK};
    if (value.size() > mask.size())
        return {settings.truncate ? cut(value, mask.size()) : QByteArray(), ML_ERR_FIELD_OVERFLOW};
    return {rightAlign ? rightAligned(value.toByteArray(), mask.size()) : value.toByteArray(), 0};
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Positions or digits before and after the decimal point.
struct Counts {
    int integer = 0;
    int decimal = 0;
    qsizetype point = -1;
};

enum class Outcome { Ok, Overflow, Error };

Outcome countMask(QByteArrayView mask, Counts& counts)
{
    for (qsizetype k = 0; k < mask.size(); ++k) {
        const char c = mask[k];
        if (c == '.') {
            if (counts.point >= 0)
                return Outcome::Error;
            counts.point = k;
        } else if (c == '#' || c == '0') {
            (counts.point < 0 ? counts.integer : counts.decimal)++;
        } else if (c != ',') {
            return Outcome::Error;
        }
    }
    return Outcome::Ok;
}

Outcome countValue(QByteArrayView digits, Counts& counts)
{
    for (qsizetype k = 0; k < digits.size(); ++k) {
        if (digits[k] == '.') {
            if (counts.point >= 0)
                return Outcome::Error;
            counts.point = k;
        } else {
            (counts.point < 0 ? counts.integer : counts.decimal)++;
        }
    }
    return Outcome::Ok;
}

// In the integer part no "#" right of a "0"; in the decimal part no "#" left of a "0" and no ",".
bool maskShapeValid(QByteArrayView mask, qsizetype point)
{
    const qsizetype end = point < 0 ? mask.size() : point;
    bool zeroSeen = false;
    for (qsizetype k = 0; k < end; ++k) {
        if (mask[k] == '0')
            zeroSeen = true;
        else if (mask[k] == '#' && zeroSeen)
            return false;
    }
    if (point < 0)
        return true;
    bool hashSeen = false;
    for (qsizetype k = point + 1; k < mask.size(); ++k) {
        if (mask[k] == ',')
            return false;
        if (mask[k] == '#')
            hashSeen = true;
        else if (mask[k] == '0' && hashSeen)
            return false;
    }
    return true;
}

struct NumericResult {
    QByteArray text;
    Outcome outcome = Outcome::Ok;
};

// Places the integer digits of d into b from position i leftwards; returns whether the sign is still pending.
bool placeIntegerDigits(QByteArray& b, qsizetype& i, QByteArrayView d, const Counts& dc)
{
    qsizetype j = dc.decimal > 0 ? dc.point - 1 : d.size() - 1;
    if (i >= 0 && j >= 0 && b[i] == '#' && d[j] == '0') {
        if (dc.integer == 1)
            return false;
        if (dc.integer == 2 && j >= 1 && d[j - 1] == '-')
            return true;
    }
    while (j >= 0 && i >= 0) {
        if (b[i] == '#' || b[i] == '0') {
            if (isDigit(d[j])) {
                b[i] = d[j];
                --i;
            } else if (d[j] == '-') {
                if (i == 0) {
                    b[0] = '-';
                    return false;
                }
                return true;
            }
            --j;
        } else if (b[i] == ',') {
            if (d[j] == '-') {
                if (i != 0 && b[i - 1] == '#') {
                    b[i] = '-';
                    return false;
                }
                return true;
            }
            --i;
        } else {
            break;
        }
    }
    return false;
}

void finishIntegerPart(QByteArray& b, qsizetype i, bool signPending)
{
    for (qsizetype k = i; k >= 0; --k) {
        if (signPending) {
            if (b[k] == '#' || (b[k] == '0' && k == 0)) {
                b[k] = '-';
                signPending = false;
            }
        } else if (b[k] == '#') {
            b[k] = ' ';
        }
    }
}

// Unused decimal positions: trailing "#" positions that hold "#" or "0" become spaces, and so
// does the point when nothing follows it.
void blankUnusedDecimals(QByteArray& b, QByteArrayView mask, qsizetype point)
{
    for (qsizetype k = b.size() - 1; k > point; --k) {
        if (mask[k] == '#') {
            if (b[k] != '#' && b[k] != '0')
                return;
            b[k] = ' ';
        }
    }
    if (point + 1 < b.size() && b[point + 1] == ' ')
        b[point] = ' ';
}

NumericResult numericEdit(QByteArrayView mask, QByteArrayView value, const std::optional<char>& fill)
{
    if (value.size() > kMaxNumericValue)
        return {{}, Outcome::Overflow};
    QByteArray d;
    for (char c : value)
        if (c == '-' || c == '.' || isDigit(c))
            d.append(c);
    const auto overflow = [&]() {
        return NumericResult{fill ? QByteArray(mask.size(), *fill) : QByteArray(), Outcome::Overflow};
    };
    if (mask.isEmpty())
        return overflow();
    Counts mc;
    Counts dc;
    if (countMask(mask, mc) == Outcome::Error || countValue(d, dc) == Outcome::Error)
        return {{}, Outcome::Error};
    const bool tooLong = !d.isEmpty() && (dc.integer > mc.integer || dc.decimal > mc.decimal);
    if (!maskShapeValid(mask, mc.point))
        return {{}, Outcome::Error};
    if (tooLong)
        return overflow();

    QByteArray b = mask.toByteArray();
    qsizetype i = mc.point < 0 ? b.size() - 1 : mc.point - 1;
    if (d.isEmpty()) {
        for (qsizetype k = 0; k <= i; ++k)
            if (b[k] == '#')
                b[k] = ' ';
    } else {
        const bool signPending = placeIntegerDigits(b, i, d, dc);
        finishIntegerPart(b, i, signPending);
    }
    if (mc.decimal > 0 && dc.decimal > 0) {
        const QByteArrayView decimals = QByteArrayView(d).sliced(dc.point + 1);
        for (qsizetype k = 0; k < decimals.size() && k < mc.decimal; ++k)
            b[mc.point + 1 + k] = decimals[k];
    }
    if (mc.point >= 0)
        blankUnusedDecimals(b, mask, mc.point);

    qsizetype start = 0;
    while (start < b.size() && (b[start] == ' ' || b[start] == '#' || b[start] == ','))
        ++start;
    b = b.mid(start);
    if (b.size() >= 2 && b[0] == '-' && b[1] == ',') {
        b.remove(0, 1);
        b[0] = '-';
    }
    return {b, Outcome::Ok};
}

}  // namespace

MlEditResult applyEditMask(QByteArrayView mask, QByteArrayView value, const MlEditSettings& settings)
{
    if (!mask.isEmpty() && mask[0] == '@')
        return characterMask(mask, value, true, settings);
    if (!mask.isEmpty() && mask[0] == '&')
        return characterMask(mask, value, false, settings);
    const NumericResult numeric = numericEdit(mask, value, settings.fill);
    const int error = numeric.outcome == Outcome::Ok ? 0
        : numeric.outcome == Outcome::Overflow       ? ML_ERR_FIELD_OVERFLOW
                                                     : ML_ERR_EDIT_MASK;
    // An empty result means nothing was produced; it is not padded into a blank value.
    return {numeric.text.isEmpty() ? QByteArray() : rightAligned(numeric.text, mask.size()), error};
}
