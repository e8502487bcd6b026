#include "engine/forms/EditMask.h"
#include "engine/include/mlreport.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct MaskCase {
    const char* mask;
    const char* value;
    bool truncate;
    std::optional<char> fill;
    const char* expected;  // the formatted value; "" when nothing is produced
    int error;
};

void PrintTo(const MaskCase& c, std::ostream* os)
{
    *os << "mask \"" << c.mask << "\" value \"" << c.value << "\"";
}

class EditMaskTable : public ::testing::TestWithParam<MaskCase> { };

TEST_P(EditMaskTable, FormatsValue)
{
    const MaskCase& c = GetParam();
    const MlEditResult result = applyEditMask(c.mask, c.value, MlEditSettings{c.truncate, c.fill});
    EXPECT_EQ(result.text.toStdString(), c.expected);
    EXPECT_EQ(result.error, c.error);
}

// "\x95\x5C" is 表 in CP932: a double-byte character whose second byte is a backslash.
const MaskCase kCases[] = {
    // "@": right-aligned in the mask width; overlong values cut only with the truncation flag.
    {"@@@@@", "AB", false, {}, "   AB", 0},
    {"@@@@@", "ABCDEFG", false, {}, "", ML_ERR_FIELD_OVERFLOW},
    {"@@@@@", "ABCDEFG", true, {}, "ABCDE", ML_ERR_FIELD_OVERFLOW},
    {"@@@@@", "ABCDE", false, {}, "ABCDE", 0},
    {"@@@", "A\x95\x5C", false, {}, "A\x95\x5C", 0},
    {"@@@", "AB\x95\x5C", true, {}, "AB", ML_ERR_FIELD_OVERFLOW},
    {"@@@",
     "A\x95\x5C"
     "B",
     true,
     {},
     "A\x95\x5C",
     ML_ERR_FIELD_OVERFLOW},
    {"@@", "A\x95\x5C", true, {}, "A", ML_ERR_FIELD_OVERFLOW},
    {"@@@", "", false, {}, "   ", 0},
    {"@@#", "1", false, {}, "", ML_ERR_EDIT_MASK},
    // "&": the value as it is; overflow as for "@".
    {"&&&&", "AB", false, {}, "AB", 0},
    {"&&&&", "", false, {}, "", 0},
    {"&&&&", "ABCDE", true, {}, "ABCD", ML_ERR_FIELD_OVERFLOW},
    {"&&&&", "ABCDE", false, {'*'}, "", ML_ERR_FIELD_OVERFLOW},
    {"&&@&", "AB", false, {}, "", ML_ERR_EDIT_MASK},
    // Numeric masks: thousands separators, zero positions, sign.
    {"#,##0", "0", false, {}, "    0", 0},
    {"#,##0", "1234", false, {}, "1,234", 0},
    {"#,##0", "123", false, {}, "  123", 0},
    {"#,##0", "12345", false, {}, "", ML_ERR_FIELD_OVERFLOW},
    {"#,##0", "", false, {}, "    0", 0},
    {"#,##0", "abc", false, {}, "    0", 0},
    {"##,###", "-1234", false, {}, "-1,234", 0},
    {"##,###", "-123", false, {}, "  -123", 0},
    {"0,000", "-123", false, {}, " -123", 0},
    {"0,000", "12", false, {}, "0,012", 0},
    {"####", "12a3", false, {}, " 123", 0},
    {"###", "0", false, {}, "", 0},
    {"###", "1234", false, {'*'}, "***", ML_ERR_FIELD_OVERFLOW},
    {"###", "1234", false, {}, "", ML_ERR_FIELD_OVERFLOW},
    {"#,###", "1,234", false, {}, "1,234", 0},
    // Decimals: unused "#" decimal positions stay as trailing spaces so that points line up.
    {"#,##0.0#", "1234.5", false, {}, "1,234.5 ", 0},
    {"#,##0.0#", "1234.56", false, {}, "1,234.56", 0},
    {"#,##0.0#", "1234.567", false, {}, "", ML_ERR_FIELD_OVERFLOW},
    {"##0.##", "12.00", false, {}, " 12   ", 0},
    {"##0.00", "3.5", false, {}, "  3.50", 0},
    {"##0.00", "-3.25", false, {}, " -3.25", 0},
    // Invalid masks and values.
    {"#0#", "1", false, {}, "", ML_ERR_EDIT_MASK},
    {"#.0#,", "1", false, {}, "", ML_ERR_EDIT_MASK},
    {"#.#0", "1", false, {}, "", ML_ERR_EDIT_MASK},
    {"##.#.#", "1", false, {}, "", ML_ERR_EDIT_MASK},
    {"##X#", "1", false, {}, "", ML_ERR_EDIT_MASK},
    {"####", "1.2.3", false, {}, "", ML_ERR_EDIT_MASK},
    // An empty mask, and a value past 128 bytes, overflow; the fill does not apply to the long value.
    {"", "1", false, {'*'}, "", ML_ERR_FIELD_OVERFLOW},
    {"###",
     "0000000000000000000000000000000000000000000000000000000000000000"
     "00000000000000000000000000000000000000000000000000000000000000001",
     false,
     {'*'},
     "",
     ML_ERR_FIELD_OVERFLOW},
};

INSTANTIATE_TEST_SUITE_P(Masks, EditMaskTable, ::testing::ValuesIn(kCases));

}  // namespace
