/*
 * Checks that textToInt reads leading blanks, one optional sign and digits, stops at the first
 * other character and clamps to the int range. One table drives the byte and the text overload, so
 * both must give the same results.
 */
#include "app/data/TextToInt.h"

#include <QString>

#include <gtest/gtest.h>

#include <climits>

namespace {

struct TextToIntCase {
    const char* text;
    int value;
};

const TextToIntCase kCases[] = {
    {"0", 0},
    {"42", 42},
    {"0001500", 1500},
    {"   12", 12},
    {"\t 7", 7},
    {"12 34", 12},  // stops at the first non-digit
    {"12ab", 12},
    {"+8", 8},
    {"-8", -8},
    {"  -0012", -12},
    {"- 5", 0},  // no blank between sign and digits
    {"+-5", 0},
    {"", 0},
    {"   ", 0},
    {"*", 0},
    {"abc", 0},
    {"-", 0},
    {"2147483647", INT_MAX},
    {"2147483648", INT_MAX},
    {"99999999999999999999", INT_MAX},
    {"-2147483647", -INT_MAX},
    {"-2147483648", INT_MIN},
    {"-99999999999999999999", INT_MIN},
    {"000000000000000000001", 1},  // leading zeros do not overflow
};

TEST(TextToIntTest, BytesAndTextFollowTheSameRule)
{
    for (const TextToIntCase& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(textToInt(QByteArrayView(c.text)), c.value);
        EXPECT_EQ(textToInt(QString::fromLatin1(c.text)), c.value);
    }
}

TEST(TextToIntTest, OnlyAsciiBlanksAndDigitsCount)
{
    // A full-width blank or digit is text, not a number.
    EXPECT_EQ(textToInt(QStringView(u"\u300012")), 0);
    EXPECT_EQ(textToInt(QStringView(u"１２")), 0);
    // 0x81 0x40 is the full-width blank in CP932. The literal is split because a hex escape takes
    // in all hex digits that follow, so "\x4012" would be a single escape.
    EXPECT_EQ(textToInt(QByteArrayView("\x81\x40"
                                       "12")),
              0);
}

TEST(TextToIntTest, ReadsOnlyTheViewNotTheBufferBehindIt)
{
    // The digits after the view are bait: reading on to the terminator would give 1234567.
    const QByteArray field("1234567");
    EXPECT_EQ(textToInt(QByteArrayView(field).first(3)), 123);
    EXPECT_EQ(textToInt(QStringView(u"98765").sliced(1, 2)), 87);
}

}  // namespace
