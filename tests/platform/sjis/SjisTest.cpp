/*
 * Checks the conversion between Unicode text and CP932 bytes, and the helpers that measure, walk
 * and cut such bytes by whole characters. Tables give the expected bytes or lengths, and each row
 * is traced by its name or limit. One rule runs through the tests: charLength, the cutting
 * functions and the decoder must agree on where a character ends, even where the bytes are
 * invalid.
 */
#include "platform/sjis/Sjis.h"

#include <QList>

#include <gtest/gtest.h>

namespace {

// Text and bytes must convert into each other both ways, so a character that has several codes
// belongs here only with the one the encoder picks.
struct RoundTrip {
    const char* name;
    QString text;
    QByteArray bytes;
};

// Byte values from the CP932 (Windows-31J) code table.
TEST(Sjis, ConvertsBothWaysIncludingVendorCharacters)
{
    const RoundTrip cases[] = {
        {"ascii", QStringLiteral("ABC 123"), QByteArray("ABC 123")},
        {"half-width katakana", QStringLiteral("ｽﾋﾟｰﾄﾞ"), QByteArray("\xBD\xCB\xDF\xB0\xC4\xDE")},
        {"second byte 0x5C", QStringLiteral("表ソ"), QByteArray("\x95\x5C\x83\x5C")},
        {"circled digit (NEC row 13)", QStringLiteral("①⑱"), QByteArray("\x87\x40\x87\x51")},
        {"roman numeral", QStringLiteral("Ⅱ"), QByteArray("\x87\x55")},
        {"IBM extension kanji", QStringLiteral("髙"), QByteArray("\xFB\xFC")},
        {"full-width minus", QStringLiteral("－"), QByteArray("\x81\x7C")},
        {"wave dash", QStringLiteral("～"), QByteArray("\x81\x60")},
        {"ideographic space", QStringLiteral("　"), QByteArray("\x81\x40")},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sjis::fromUnicode(c.text), c.bytes);
        EXPECT_EQ(sjis::toUnicode(c.bytes), c.text);
        // The length is in encoded bytes, not characters: "ABC 123" takes 7, and the two
        // kanji-like characters of the 0x5C row take 4.
        EXPECT_EQ(sjis::byteLength(c.text), c.bytes.size());
    }
}

TEST(Sjis, InvalidBytesBecomeReplacementsAndDecodingGoesOn)
{
    // 0x81 followed by a byte that is no trail byte, and a lead byte cut off at the end.
    const QString decoded = sjis::toUnicode(QByteArray("A\x81\x20"
                                                       "B\x82",
                                                       5));
    // The byte after the bad lead byte is not swallowed: 0x81 becomes one replacement and the
    // blank stays. The input literal is broken before B, as \x20B would be read as a single
    // escape.
    EXPECT_EQ(decoded, QString::fromUtf16(u"A\uFFFD B\uFFFD"));
    // The size is passed because a zero byte would otherwise end the literal; it has to decode as
    // a character like the others.
    EXPECT_EQ(sjis::toUnicode(QByteArray("\x00\x01", 2)), QString(QChar(0)) + QChar(1));
}

// The characters charLength walks are those toUnicode reads: each decodes on its own to one
// character of the whole decoding, so a byte-level rule about characters sees what the windows show.
TEST(Sjis, CharLengthWalksTheCharactersTheDecoderReads)
{
    // A lead byte without a valid partner counts as 1, so the walk starts afresh at the next byte.
    // In 85 82 60 the first byte stands alone and 82 60 is still found as a pair, giving 1 and 2.
    const struct {
        const char* name;
        QByteArray bytes;
        QList<qsizetype> lengths;
    } cases[] = {
        {"ascii, kanji, half-width katakana", QByteArray("A\x88\x9F\xB1"), {1, 2, 1}},
        {"NEC-selected IBM extension, NEC row 13, IBM extension", QByteArray("\xED\x40\x87\x90\xFA\x5C"), {2, 2, 2}},
        {"user-defined area", QByteArray("\xF0\x40"), {2}},
        {"a pair that does not decode", QByteArray("\x85\x40"), {1, 1}},
        {"an unassigned pair with a '[' trail", QByteArray("\xEB\x5B"), {1, 1}},
        {"a lead byte before a blank", QByteArray("\x82\x20"), {1, 1}},
        {"a bad lead byte before a good pair", QByteArray("\x85\x82\x60"), {1, 2}},
        {"a lead byte at the end", QByteArray("A\x88"), {1, 1}},
        {"bytes that lead nothing", QByteArray("\x80\xA0\xFD"), {1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QList<qsizetype> lengths;
        QString joined;
        for (qsizetype at = 0; at < c.bytes.size(); at += lengths.back()) {
            lengths << sjis::charLength(c.bytes, at);
            // The loop moves on by this length, so a 0 would keep it at the same place for ever;
            // the assertion leaves the test instead.
            ASSERT_GT(lengths.back(), 0) << at;
            const QString character = sjis::toUnicode(QByteArrayView(c.bytes).sliced(at, lengths.back()));
            EXPECT_EQ(character.size(), 1) << at;
            joined += character;
        }
        EXPECT_EQ(lengths, c.lengths);
        // Decoding piece by piece must give the same text as decoding at once, replacements
        // included.
        EXPECT_EQ(joined, sjis::toUnicode(c.bytes));
    }
    // A position at the end or before the start gives 0, which no real character has.
    EXPECT_EQ(sjis::charLength(QByteArray("AB"), 2), 0);
    EXPECT_EQ(sjis::charLength(QByteArray("AB"), -1), 0);
}

TEST(Sjis, UnrepresentableCharactersEncodeAsQuestionMarks)
{
    // The emoji is two UTF-16 units but one character, and so becomes one question mark, not two.
    EXPECT_EQ(sjis::fromUnicode(QStringLiteral("a😀b€")), QByteArray("a?b?"));
}

TEST(Sjis, CutsWithoutSplittingADoubleByteCharacter)
{
    const QByteArray name = sjis::fromUnicode(QStringLiteral("ABｱ馬場"));  // 1+1+1+2+2 bytes
    // The characters end at bytes 1, 2, 3, 5 and 7. A limit of 4 falls inside the fourth, which is
    // dropped whole, leaving 3 bytes; 6 likewise leaves 5. A limit past the end keeps everything.
    const struct {
        qsizetype max;
        QString expected;
    } cases[] = {
        {0, QString()},
        {3, QStringLiteral("ABｱ")},
        {4, QStringLiteral("ABｱ")},
        {5, QStringLiteral("ABｱ馬")},
        {6, QStringLiteral("ABｱ馬")},
        {7, QStringLiteral("ABｱ馬場")},
        {100, QStringLiteral("ABｱ馬場")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.max);
        EXPECT_EQ(sjis::toUnicode(sjis::cutBytes(name, c.max)), c.expected);
        // cut() takes Unicode text but counts its limit in encoded bytes, so it must agree with
        // cutBytes() for each limit.
        EXPECT_EQ(sjis::cut(QStringLiteral("ABｱ馬場"), c.max), c.expected);
    }
    // A lead byte at the very end has no partner: it counts as one byte.
    EXPECT_EQ(sjis::cutBytes(QByteArray("AB\x88"), 3), QByteArray("AB\x88"));
}

}  // namespace
