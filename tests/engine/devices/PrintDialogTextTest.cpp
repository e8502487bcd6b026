#include "engine/devices/PrintDialogText.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <ostream>

namespace mlprintdialog {

bool operator==(const Presets& a, const Presets& b)
{
    return a.minPage == b.minPage && a.maxPage == b.maxPage && a.firstPage == b.firstPage && a.lastPage == b.lastPage
        && a.copies == b.copies;
}

void PrintTo(const Presets& p, std::ostream* os)
{
    *os << "{min " << p.minPage << ", max " << p.maxPage << ", first " << p.firstPage << ", last " << p.lastPage
        << ", copies " << p.copies << "}";
}

}  // namespace mlprintdialog

namespace {

using mlprintdialog::Presets;

struct PresetCase {
    const char* text;
    Presets expected;
};

class PresetParsing : public ::testing::TestWithParam<PresetCase> { };

TEST_P(PresetParsing, ReadsTheCallersNumbers)
{
    const PresetCase& c = GetParam();
    EXPECT_EQ(mlprintdialog::parsePresets(c.text), c.expected) << "buffer «" << c.text << "»";
}

const PresetCase kPresetCases[] = {
    // All five: the last page is lowered to the maximum.
    {"1,10,3,20,2", {1, 10, 3, 10, 2}},
    // All five: the first page is raised to the minimum.
    {"5,10,2,7,1", {5, 10, 5, 7, 1}},
    // Four parts: the range is taken as given, copies default to 1.
    {"5,10,2,20", {5, 10, 2, 20, 1}},
    {"", {0, 0, 0, 0, 1}},
    {"1,10", {1, 10, 0, 0, 1}},
    // Parsing stops at the first empty part.
    {"1,,3,4,5", {1, 0, 0, 0, 1}},
    {",10,3,4,5", {0, 0, 0, 0, 1}},
    // A part counts with its first nine characters.
    {"1234567890,2", {32767, 2, 0, 0, 1}},
    {"1,0000000009999,2", {1, 0, 2, 0, 1}},
    // Numbers as the C library reads them: leading digits, else 0.
    {"2x,9 pages, 3,4,2", {2, 9, 3, 4, 2}},
    {"abc,10", {0, 10, 0, 0, 1}},
    // What a short cannot hold, or a page count below 0, does not reach the dialog.
    {"-4,40000,1,2,3", {0, 32767, 1, 2, 3}},
    // No copies is one copy.
    {"1,10,3,5,0", {1, 10, 3, 5, 1}},
    // A sixth number is not read.
    {"1,10,3,5,2,7", {1, 10, 3, 5, 2}},
};

INSTANTIATE_TEST_SUITE_P(Buffers, PresetParsing, ::testing::ValuesIn(kPresetCases),
                         [](const auto& info) { return testsupport::caseName(info.param.text); });

struct ChoiceCase {
    const char* device;
    int first;
    int last;
    int copies;
    const char* expected;
};

class ChoiceText : public ::testing::TestWithParam<ChoiceCase> { };

TEST_P(ChoiceText, IsTheDeviceAndThreeShorts)
{
    const ChoiceCase& c = GetParam();
    EXPECT_EQ(mlprintdialog::choiceText(c.device, c.first, c.last, c.copies), QByteArray(c.expected));
}

const ChoiceCase kChoiceCases[] = {
    {"PDF", 3, 10, 2, "PDF,3,10,2"},
    {"PDF", 0, 0, 1, "PDF,0,0,1"},
    {"", 1, 1, 1, ",1,1,1"},
    {"\x83\x76\x83\x8a\x83\x93\x83\x5e", 32767, 32767, 999, "\x83\x76\x83\x8a\x83\x93\x83\x5e,32767,32767,999"},
};

INSTANTIATE_TEST_SUITE_P(Choices, ChoiceText, ::testing::ValuesIn(kChoiceCases),
                         [](const auto& info) { return testsupport::caseName(info.param.expected); });

}  // namespace
