/*
 * Compiles short form sources and checks the result from both sides: a good source byte by byte
 * against the layout constants, broken ones by their error text. Most offsets are sums of record
 * sizes, so the reads follow the order of the blocks: header, page record, page header, draw list,
 * box.
 */
#include "tools/mfmc/FormCompiler.h"
#include "engine/FormLayout.h"
#include "tests/engine/FormFixture.h"

#include <gtest/gtest.h>

using namespace formfixture;

namespace {

TEST(FormCompiler, WritesTheLayoutFieldsByName)
{
    const QByteArray form = compile(QStringLiteral(R"(
# a comment line
form title1="T" colorMode=1   # and a comment after the fields
page key="K" paper=5 width=11906
box x=1440 y=-20 width=0x10 brush=39 corners=15 radius=300 color=0xFF0000
)"));
    // The length is asserted first because the reads below index into these bytes. It includes a
    // draw list record, for which the source has no line of its own.
    ASSERT_EQ(form.size(),
              mlform::kHeaderSize201 + mlform::kPageRecordSize + mlform::kPageHeaderSize
                  + mlform::kRecordSize[mlform::kDrawList] + mlform::kRecordSize[mlform::kBox]);
    EXPECT_EQ(peek32(form, 608), 1);
    EXPECT_EQ(peek32(form, 4), mlform::checkWord(mlform::kMagicA, mlform::kVersion201, 1, 0));
    const int block = pageBlockOffset(form, 1);
    EXPECT_EQ(block, mlform::kHeaderSize201 + mlform::kPageRecordSize);
    // The explicit length 2 makes the key's terminating zero part of the comparison.
    EXPECT_EQ(form.mid(mlform::kHeaderSize201 + 8, 2), QByteArray("K\0", 2));
    EXPECT_EQ(peek32(form, block + 4 * mlform::kBox), 1);
    EXPECT_EQ(peek32(form, block + 44), 5);
    EXPECT_EQ(peek32(form, block + 52), 11906);
    const int box = block + mlform::kPageHeaderSize + mlform::kRecordSize[mlform::kDrawList];
    EXPECT_EQ(form[box], 1);  // valid
    EXPECT_EQ(form[box + 8], 39);
    EXPECT_EQ(form[box + 14], 15);
    EXPECT_EQ(peek32(form, box + 20), 1440);
    EXPECT_EQ(peek32(form, box + 24), -20);
    // The source gives this width as 0x10, so hexadecimal numbers must be read as such: 16, not 0
    // or 10.
    EXPECT_EQ(peek32(form, box + 28), 16);
    EXPECT_EQ(peek32(form, box + 36), 0xFF0000);
    EXPECT_EQ(peek32(form, box + 44), 300);
}

TEST(FormCompiler, ReportsTheLineOfAnError)
{
    const std::pair<const char*, const char*> cases[] = {
        {"form\npage\nbox wdth=3\n", "line 3: unknown field wdth"},
        {"form\nbox x=1\n", "line 2: box outside a page"},
        {"form\npage\nline x=abc\n", "line 3: x: \"abc\" is not a number"},
        {"form\npage\ntext text=\"open\n", "line 3: text: unterminated text"},
        {"form\npage\nshape x=1\n", "line 3: unknown line \"shape\""},
        {"page\n", "no form line"},
    };
    for (const auto& [source, message] : cases) {
        const MfmCompileResult result = compileForm(QString::fromUtf8(source));
        // A failed compilation gives no partial form: the bytes stay empty whenever there is an
        // error.
        EXPECT_TRUE(result.bytes.isEmpty());
        EXPECT_EQ(result.error.toStdString(), message);
    }
}

}  // namespace
