// Settings lists: their fields, quotes and mask, and a record written back as a list.
#include "engine/devices/DevModeList.h"

#include <gtest/gtest.h>

namespace {

using spooler::Field;

struct ListCase {
    const char* text;
    std::uint32_t fields;
    std::int16_t orientation;
    std::int16_t paper;
    std::int16_t copies;
};

// The print bridge's "%ld,%ld,,,,%ld" and its variations.
const ListCase kLists[] = {
    {"2,9,,,,3", 0x103, 2, 9, 3},   {"1", 0x1, 1, 0, 0},     {",9", 0x2, 0, 9, 0},    {"\"2\",\"9\"", 0x3, 2, 9, 0},
    {",,,,,,,,,,,,", 0x0, 0, 0, 0}, {" 2 ,9", 0x3, 2, 9, 0}, {"-1,9", 0x3, -1, 9, 0},
};

TEST(SettingsList, FieldsQuotesAndMask)
{
    for (const ListCase& c : kLists) {
        SCOPED_TRACE(c.text);
        const std::optional<mldevmode::SettingsList> list = mldevmode::parseList(c.text);
        ASSERT_TRUE(list);
        EXPECT_EQ(list->fields, c.fields);
        EXPECT_EQ(list->values[0], c.orientation);
        EXPECT_EQ(list->values[1], c.paper);
        EXPECT_EQ(list->values[5], c.copies);
    }
}

TEST(SettingsList, RefusedLists)
{
    // The quotes of the last keep "2," one field, which is no number.
    for (const char* text : {"a", "1,,,,,,,,,,,,,1", "\"1", "1,32768", "1.5", "0x10", "\"2,\",9"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(mldevmode::parseList(text));
    }
}

TEST(SettingsList, MergeReplacesTheMaskAndTheListsFields)
{
    spooler::DeviceSettings record;
    record.set(Field::Copies, 1);
    record.set(Field::Color, 2);
    record.set(Field::PaperSize, 8);
    mldevmode::mergeList(record, *mldevmode::parseList("2,9"));
    EXPECT_EQ(record.fields, 0x3u);
    EXPECT_EQ(record.value(Field::Orientation), 2);
    EXPECT_EQ(record.value(Field::PaperSize), 9);
    // Unmarked now, the value stays in the record.
    EXPECT_EQ(record.value(Field::Color), 2);
    EXPECT_EQ(mldevmode::formatList(record), "2,9,,,,,,,,,,,");
}

TEST(SettingsList, FormatWritesEveryMarkedField)
{
    spooler::DeviceSettings record;
    for (int i = 0; i < spooler::kFieldCount; ++i)
        record.set(Field(i), std::int16_t(i - 1));
    EXPECT_EQ(mldevmode::formatList(record), "-1,0,1,2,3,4,5,6,7,8,9,10,11");
    EXPECT_EQ(mldevmode::formatList(spooler::DeviceSettings{}), ",,,,,,,,,,,,");
}

}  // namespace
