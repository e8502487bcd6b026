/*
 * Turns full-width Japanese text into half-width, both for decoded text and for CP932 bytes.
 * toHalfWidthBytes() walks its input one character at a time and hands each, decoded, to
 * toHalfWidth(), which looks it up in a table built on the first call and shared by the later
 * ones.
 */
#include "app/output/HalfWidth.h"

#include "platform/sjis/Sjis.h"

#include <QHash>

namespace {

constexpr char16_t kHalfVoiced = u'\uFF9E';
constexpr char16_t kHalfSemiVoiced = u'\uFF9F';
constexpr char16_t kCombiningVoiced = u'\u3099';
constexpr char16_t kCombiningSemiVoiced = u'\u309A';

// Built from Unicode's own compatibility mappings of the half-width katakana block.
QHash<char16_t, QString> makeTable()
{
    QHash<char16_t, QString> table;
    for (char16_t half = u'\uFF61'; half <= u'\uFF9D'; ++half) {
        const QString full = QString(QChar(half)).normalized(QString::NormalizationForm_KC);
        if (full.size() != 1)
            continue;
        table.insert(full[0].unicode(), QString(QChar(half)));
        // A voiced entry exists only where base and mark compose into one character: カ composes to
        // ガ and is stored as "ｶﾞ", while ア with the mark stays two characters and gets no entry.
        for (const auto& [mark, halfMark] :
             {std::pair{kCombiningVoiced, kHalfVoiced}, std::pair{kCombiningSemiVoiced, kHalfSemiVoiced}}) {
            const QString voiced = (full + QChar(mark)).normalized(QString::NormalizationForm_C);
            if (voiced.size() == 1)
                table.insert(voiced[0].unicode(), QString(QChar(half)) + QChar(halfMark));
        }
    }
    // The loop stops before the two half-width marks, so the full-width forms that stand alone are
    // entered by hand.
    table.insert(u'゛', QString(QChar(kHalfVoiced)));
    table.insert(u'゜', QString(QChar(kHalfSemiVoiced)));
    table.insert(u'\u3000', QStringLiteral(" "));
    return table;
}

}  // namespace

QString toHalfWidth(const QString& text)
{
    static const QHash<char16_t, QString> table = makeTable();
    QString half;
    half.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // Full-width ASCII lies 0xFEE0 above plain ASCII: Ａ, U+FF21, becomes U+0041.
        if (u >= u'\uFF01' && u <= u'\uFF5E')
            half += QChar(static_cast<char16_t>(u - 0xFEE0));
        else if (const auto it = table.constFind(u); it != table.constEnd())
            half += *it;
        else
            half += c;
    }
    return half;
}

QByteArray toHalfWidthBytes(QByteArrayView bytes)
{
    QByteArray half;
    half.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        const QByteArrayView character = bytes.sliced(at, sjis::charLength(bytes, at));
        const QString text = sjis::toUnicode(character);
        const QString converted = toHalfWidth(text);
        half += converted == text ? character.toByteArray() : sjis::fromUnicode(converted);
        at += character.size();
    }
    return half;
}
