#include "platform/sjis/Sjis.h"

#include <gtest/gtest.h>

namespace {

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
        EXPECT_EQ(sjis::byteLength(c.text), c.bytes.size());
    }
}

TEST(Sjis, InvalidBytesBecomeReplacementsAndDecodingGoesOn)
{
    // 0x81 followed by a byte that is no trail byte, and a lead byte cut off at the end.
    const QString decoded = sjis::toUnicode(QByteArray("A\x81\x20"
                                                       "B\x82",
                                                       5));
    EXPECT_EQ(decoded, QString::fromUtf16(u"A\uFFFD B\uFFFD"));
    EXPECT_EQ(sjis::toUnicode(QByteArray("\x00\x01", 2)), QString(QChar(0)) + QChar(1));
}

TEST(Sjis, UnrepresentableCharactersEncodeAsQuestionMarks)
{
    EXPECT_EQ(sjis::fromUnicode(QStringLiteral("a😀b€")), QByteArray("a?b?"));
}

TEST(Sjis, CutsWithoutSplittingADoubleByteCharacter)
{
    const QByteArray name = sjis::fromUnicode(QStringLiteral("ABｱ馬場"));  // 1+1+1+2+2 bytes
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
        EXPECT_EQ(sjis::cut(QStringLiteral("ABｱ馬場"), c.max), c.expected);
    }
    // A lead byte at the very end has no partner: it counts as one byte.
    EXPECT_EQ(sjis::cutBytes(QByteArray("AB\x88"), 3), QByteArray("AB\x88"));
}

}  // namespace
