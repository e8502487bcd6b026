/*
 * Checks the form compiler by compiling short sources and reading single bytes and words of the
 * result at their offsets. Sources go either through the fixture's compile, which gives the bytes,
 * or through compileForm, whose error and warnings are compared word for word. Limits on texts are
 * probed with lengths at the edge or just past it. The last test runs the built program on files
 * instead.
 */
#include "tools/mfmc/FormCompiler.h"
#include "engine/forms/FormLayout.h"
#include "engine/forms/Record.h"
#include "tests/engine/support/FormFixture.h"

#include <QFile>
#include <QProcess>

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
    // The draw list record is there although the source has no draw line: an object line adds its
    // own entry.
    ASSERT_EQ(form.size(),
              mlform::kHeaderSize201 + mlform::kPageRecordSize + mlform::kPageHeaderSize
                  + mlform::kRecordSize[mlform::kDrawList] + mlform::kRecordSize[mlform::kBox]);
    EXPECT_EQ(peek32(form, 608), 1);
    // One page and no fonts go into the check word.
    EXPECT_EQ(peek32(form, 4), mlform::checkWord(mlform::kMagicA, mlform::kVersion201, 1, 0));
    const int block = pageBlockOffset(form, 1);
    EXPECT_EQ(block, mlform::kHeaderSize201 + mlform::kPageRecordSize);
    EXPECT_EQ(form.mid(mlform::kHeaderSize201 + 8, 2), QByteArray("K\0", 2));
    // The page header opens with a 32-bit count for each kind, so the count of boxes lies at four
    // times the kind number.
    EXPECT_EQ(peek32(form, block + 4 * mlform::kBox), 1);
    EXPECT_EQ(peek32(form, block + 44), 5);
    EXPECT_EQ(peek32(form, block + 52), 11906);
    // Records follow in the order of their kinds, so the single draw entry comes before the box.
    const int box = block + mlform::kPageHeaderSize + mlform::kRecordSize[mlform::kDrawList];
    EXPECT_EQ(form[box], 1);  // valid
    EXPECT_EQ(form[box + 8], 39);
    EXPECT_EQ(form[box + 14], 15);
    EXPECT_EQ(peek32(form, box + 20), 1440);
    EXPECT_EQ(peek32(form, box + 24), -20);
    // Written as 0x10 in the source.
    EXPECT_EQ(peek32(form, box + 28), 16);
    EXPECT_EQ(peek32(form, box + 36), 0xFF0000);
    EXPECT_EQ(peek32(form, box + 44), 300);
}

TEST(FormCompiler, ReportsTheLineOfAnError)
{
    // A missing form line shows only after the last line is read, so its message has no line
    // number.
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
        EXPECT_TRUE(result.bytes.isEmpty());
        EXPECT_EQ(result.error.toStdString(), message);
    }
}

// A page that holds one object line, for the rules about texts.
QString formWith(const QString& formFields, const QString& pageFields, const QString& object = {})
{
    return QStringLiteral("form %1\npage %2\n%3\n").arg(formFields, pageFields, object);
}

TEST(FormCompiler, MarksTrueTypeFacesInThePitchAndFamily)
{
    const struct {
        int trueType;
        int pitchFamily;
        int written;
    } cases[] = {
        {0, 0x31, 0x31},  // not TrueType: as given
        {1, 0x31, 0x35},  // bit value 4 added
        {2, 0x00, 0x04},  // any nonzero flag marks TrueType
        {1, 0x04, 0x04},  // already set
        {-1, 0xF0, 0xF4},
    };
    for (const auto& c : cases) {
        const QByteArray form = compile(
            QStringLiteral("form\nfont number=1 trueType=%1 pitchFamily=%2 name=\"F\"\npage\n")
                .arg(c.trueType)
                .arg(c.pitchFamily));
        // With one page, the font records start after a single page table record.
        const int font = mlform::kHeaderSize201 + mlform::kPageRecordSize;
        // The page block follows the font, so a whole file is longer than the font's end; this
        // also keeps the read below within the bytes.
        ASSERT_GT(form.size(), font + mlform::kFontRecordSize);
        const MlRecord record(form.constData() + font, mlform::kFontRecordSize);
        EXPECT_EQ(record.u8(mlform::fieldOffset(mlform::kFontFields, "pitchFamily")), c.written)
            << "trueType " << c.trueType;
    }
}

TEST(FormCompiler, RefusesTextsThatLeaveNoRoomForTheirNul)
{
    // Limits count CP932 bytes, not characters: 31 letters and one kanji are 32 characters but 33
    // bytes, one too many for a title.
    const QString ascii32(32, u'T');
    const QString kanji16(16, u'漢');  // 32 bytes in CP932
    const struct {
        QString source;
        const char* error;  // empty: compiles
    } cases[] = {
        {formWith("title1=\"" + ascii32 + "\"", ""), ""},
        {formWith("title2=\"" + ascii32 + "T\"", ""),
         "line 1: title2: 33 bytes, at most 32 fit with the terminating NUL"},
        {formWith("title3=\"" + kanji16 + "\"", ""), ""},
        {formWith("title3=\"" + kanji16 + "漢\"", ""),
         "line 1: title3: 34 bytes, at most 32 fit with the terminating NUL"},
        {formWith("title1=\"" + QString(31, u'T') + "漢\"", ""),
         "line 1: title1: 33 bytes, at most 32 fit with the terminating NUL"},
        {formWith("", "key=\"" + QString(35, u'K') + "\""), ""},
        {formWith("", "key=\"" + QString(36, u'K') + "\""),
         "line 2: key: 36 bytes, at most 35 fit with the terminating NUL"},
        {formWith("lineEnd=\"" + QString(68, u'E') + "\"", ""),
         "line 1: lineEnd: 68 bytes, at most 67 fit with the terminating NUL"},
    };
    for (const auto& c : cases) {
        const MfmCompileResult result = compileForm(c.source);
        EXPECT_EQ(result.error.toStdString(), c.error) << c.source.left(60).toStdString();
        // Bytes and an error exclude each other: a refused text gives no shortened form.
        EXPECT_EQ(result.bytes.isEmpty(), *c.error != '\0');
    }
}

TEST(FormCompiler, RefusesTextsLongerThanTheirLengthWord)
{
    // 32767 is the largest value of a signed 16-bit word; 32768 would read back as -32768.
    const struct {
        const char* line;
        const char* attribute;
        int lengthOffset;
    } kinds[] = {
        {"text", "text", mlform::text::kLength},
        {"data", "definition", mlform::text::kLength},
        {"grid", "definition", mlform::grid::kLength},
        {"big", "definition", mlform::big::kLength},
    };
    for (const auto& k : kinds) {
        const auto object = [&](int bytes) {
            return QStringLiteral("%1 %2=\"%3\"").arg(k.line, k.attribute, QString(bytes, u'x'));
        };
        const MfmCompileResult longest = compileForm(formWith("", "", object(32767)));
        ASSERT_TRUE(longest.error.isEmpty()) << longest.error.toStdString();
        const int block = pageBlockOffset(longest.bytes, 1);
        // However many records the run takes, the draw list has one entry for all of it, so the
        // first text record follows a single draw record.
        const int first = block + mlform::kPageHeaderSize + mlform::kRecordSize[mlform::kDrawList];
        const MlRecord record(longest.bytes.constData() + first, mlform::kRecordSize[mlform::kText]);
        EXPECT_EQ(record.i16(k.lengthOffset), 32767) << k.line;

        const MfmCompileResult tooLong = compileForm(formWith("", "", object(32768)));
        EXPECT_TRUE(tooLong.bytes.isEmpty());
        EXPECT_EQ(tooLong.error.toStdString(),
                  QStringLiteral("line 3: %1: 32768 bytes, at most 32767 fit the length word")
                      .arg(k.attribute)
                      .toStdString());
    }
}

TEST(FormCompiler, WarnsOfWhatAVersion101HeaderDrops)
{
    const QString start61(61, u'S');  // offsets 331 to 391: all a version 101 header keeps
    // 61 bytes fit exactly and give no warning; two more, 63, are cut under version 101 but kept
    // under 201.
    const struct {
        QString formFields;
        QStringList warnings;
    } cases[] = {
        {"version=101 lineStart=\"" + start61 + "\"", {}},
        {"version=201 lineStart=\"" + start61 + "SS\" lineEnd=\"E\"", {}},
        {"version=101 lineStart=\"" + start61 + "SS\"", {"version 101 cuts lineStart from 63 to 61 bytes"}},
        {"version=101 lineEnd=\"（」\"", {"version 101 drops lineEnd: its header has no room for it"}},
    };
    for (const auto& c : cases) {
        const MfmCompileResult result = compileForm(formWith(c.formFields, ""));
        EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
        // A warning does not stop the compile.
        EXPECT_FALSE(result.bytes.isEmpty());
        EXPECT_EQ(result.warnings, c.warnings) << c.formFields.toStdString();
    }
}

TEST(FormCompiler, ProgramWritesTheFormAndItsWarnings)
{
    FormFolder folder;
    const QString source = QString::fromLocal8Bit(folder.write("short.txt", "form version=101 lineEnd=\"E\"\npage\n"));
    const QString output = QString::fromLocal8Bit(folder.path()) + QStringLiteral("/short.mfm");
    QProcess mfmc;
    mfmc.start(QStringLiteral(MFMC_PROGRAM), {source, output});
    // Also false when the program could not be started, so the checks below see a finished run.
    ASSERT_TRUE(mfmc.waitForFinished(30000));
    EXPECT_EQ(mfmc.exitCode(), 0);
    // Warnings go to standard error behind the path of the source, and the exit code stays 0.
    EXPECT_EQ(QString::fromUtf8(mfmc.readAllStandardError()),
              source + QStringLiteral(": warning: version 101 drops lineEnd: its header has no room for it\n"));
    QFile form(output);
    ASSERT_TRUE(form.open(QIODevice::ReadOnly));
    // No draw record either: a page without objects has an empty draw list.
    EXPECT_EQ(form.size(), mlform::kHeaderSize101 + mlform::kPageRecordSize + mlform::kPageHeaderSize);
}

}  // namespace
