/*
 * Checks that date texts are accepted only with the exact number of plain digits and a day that
 * exists in the calendar, and that control characters are replaced for printing.
 */
#include "app/data/DateDigits.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

TEST(DateDigits, EightDigitsOfARealDate)
{
    const struct {
        const char16_t* text;
        bool valid;
    } cases[] = {
        {u"20040612", true},   {u"20000229", true},  {u"19000229", false},  // 1900 was no leap year
        {u"20041301", false},  {u"20040631", false}, {u"20040600", false}, {u"2004061", false},
        {u"200406120", false}, {u"../../zz", false}, {u"2004 612", false}, {u"２００４０６１２", false},
        {u"+2040612", false},  {u"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isDateDigits(QStringView(c.text)), c.valid) << QString::fromUtf16(c.text).toStdString();
}

// A two-digit year 00 counts as 2000, a leap year, so 000229 is valid, while 010229 is not.
TEST(DateDigits, SixDigitsOfARealDate)
{
    const struct {
        const char16_t* text;
        bool valid;
    } cases[] = {
        {u"040612", true},  {u"000229", true},  // 2000
        {u"010229", false}, {u"26\nEND", false}, {u"26,219", false}, {u"0406123", false}, {u"041232", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isShortDateDigits(QStringView(c.text)), c.valid) << QString::fromUtf16(c.text).toStdString();
}

// Each control character becomes one question mark, so the length stays the same; the comma is
// kept.
TEST(DateDigits, ControlCharactersArePrintedAsQuestionMarks)
{
    EXPECT_EQ(printableText(u"2026\nEND\r\x7f,"), QStringLiteral("2026?END??,"));
}

}  // namespace
