/*
 * Checks how form files are read, from the header and the page and font tables to a single page's
 * objects. FormLoad writes compiled sources to a folder, loads them through the exported calls on
 * a printer instance and reads the results back through the same handle. FormTables calls
 * loadForm() on bytes in memory and looks into the loaded form directly. Damaged files are made by
 * changing bytes of a good one; since the header has a check word over some of its values, a
 * change to one of those needs a new check word to be noticed for itself.
 */
#include "engine/forms/Form.h"
#include "engine/forms/FormLayout.h"
#include "engine/forms/FormLoader.h"
#include "engine/include/mlreport.h"
#include "tests/engine/support/FormFixture.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <functional>

using namespace formfixture;

namespace {

// Two pages: "A4" with a field and a 70-byte field definition, "B5" with one line.
const QString kTwoPages = QStringLiteral(R"(
form title1="出馬表" title2="second" title3="third title" lineStart="、。" lineEnd="（" colorMode=1
font number=3 trueType=1 name="ＭＳ 明朝" charSet=128
font number=7 name="ＭＳ ゴシック" charSet=128
page key="A4" paper=5 orientation=1 width=11906 height=16838 offsetX=1440 offsetY=720
data definition="NAME\t@@@@@" x=1440 y=2880 width=1440 height=720
data definition="LONG\t@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@" x=0 y=0 width=100 height=100
text text="fixed" x=10 y=10 width=100 height=100
page key="B5" paper=6 orientation=2 width=10318 height=14570
line x=0 y=0 dx=100 dy=0
)");

// The caller owns the handle and has to give it to mlClose().
int32_t printerInstance()
{
    return mlCreate(ML_KIND_PRINTER, 0, 0, 0, 0, 0, nullptr);
}

class FormLoad : public ::testing::Test {
protected:
    // Each test starts with its own instance and no form loaded. A failed ASSERT here keeps the
    // test body from running with a bad handle or an empty file.
    void SetUp() override
    {
        handle = printerInstance();
        ASSERT_GT(handle, 0);
        good = compile(kTwoPages);
        ASSERT_FALSE(good.isEmpty());
        goodPath = folder.write("good.mfm", good);
    }
    void TearDown() override { EXPECT_EQ(mlClose(handle), 0); }

    // Each call overwrites the same file, so only the latest bytes are on disk. The path returned
    // by write() is a temporary that lives until the whole call ends, which keeps constData()
    // usable.
    int32_t load(const QByteArray& bytes, int page = 1, const char* key = "")
    {
        return mlSetForm(handle, folder.write("test.mfm", bytes).constData(), page, key, 100, 0, 0);
    }

    int32_t handle = 0;
    FormFolder folder;
    QByteArray good;
    QByteArray goodPath;
};

// Loads page 1 and then page 2 of the same file on one handle, so the second half also shows that
// a new page replaces the old one's settings and fields.
TEST_F(FormLoad, ReadsHeaderAndSelectedPage)
{
    ASSERT_EQ(mlSetForm(handle, goodPath.constData(), 1, "", 100, 0, 0), 0);
    char buffer[80];
    // The result is the length in bytes without the closing NUL: three double-byte characters make
    // 6.
    EXPECT_EQ(mlGetString(handle, ML_GET_TITLE_1, buffer), 6);
    EXPECT_STREQ(buffer, "\x8F\x6F\x94\x6E\x95\x5C");  // 出馬表
    EXPECT_EQ(mlGetString(handle, ML_GET_TITLE_3, buffer), 11);
    EXPECT_STREQ(buffer, "third title");
    EXPECT_EQ(mlGetLong(handle, ML_GET_PAGE_COUNT), 2);
    EXPECT_EQ(mlGetLong(handle, ML_GET_ORIENTATION), 1);
    EXPECT_EQ(mlGetLong(handle, ML_GET_PAPER_SIZE), 9);
    // 11906 twips = 21002 hundredths of a millimetre; 16838 twips = 29702.
    EXPECT_EQ(mlGetLong(handle, ML_GET_PAPER_WIDTH), 2100);
    // Paper sizes come back in tenths of a millimetre with the rest dropped, so 29702 reads 2970.
    EXPECT_EQ(mlGetLong(handle, ML_GET_PAPER_HEIGHT), 2970);
    // 1440 twips = 2540, 720 twips = 1270 hundredths of a millimetre.
    EXPECT_EQ(mlGetLong(handle, ML_GET_PRINT_OFFSET_X), 254);
    EXPECT_EQ(mlGetLong(handle, ML_GET_PRINT_OFFSET_Y), 127);
    // The page offset is not added in: NAME's x of 1440 twips reads 2540 although the page has
    // offsetX=1440. Right and bottom are sums, 2880 + 720 = 3600 twips giving 6350.
    EXPECT_EQ(mlGetFieldPoint(handle, "NAME", buffer), 0);
    EXPECT_STREQ(buffer, "2540,5080,5080,6350");

    ASSERT_EQ(mlSetForm(handle, goodPath.constData(), 2, "", 100, 0, 0), 0);
    EXPECT_EQ(mlGetLong(handle, ML_GET_ORIENTATION), 2);
    EXPECT_EQ(mlGetLong(handle, ML_GET_PAPER_SIZE), 13);
    // NAME is a field of page 1, which is no longer loaded.
    EXPECT_EQ(mlGetFieldPoint(handle, "NAME", buffer), ML_ERR_NO_FIELD);
}

// The title field has 33 bytes and at most 32 are handed out, which leaves room for the NUL. A
// double-byte character that would lose its second half is dropped whole: 31 single bytes and one
// such character give 31, while 30 and one give 32.
TEST_F(FormLoad, TitleFillingItsWholeFieldFitsTheCallersBuffer)
{
    const QByteArray kanji("\x8a\xbf");  // 漢 in CP932
    const struct {
        QByteArray field;  // the title field's bytes; the compiler refuses titles without their NUL
        QByteArray title;
    } cases[] = {
        {QByteArray(33, 'x'), QByteArray(32, 'x')},
        {QByteArray(31, 'x') + kanji, QByteArray(31, 'x')},  // the last character is not cut in half
        {QByteArray(30, 'x') + kanji + '\0', QByteArray(30, 'x') + kanji},
        {kanji.repeated(16) + 'x', kanji.repeated(16)},
    };
    for (const auto& c : cases) {
        QByteArray form = compile(QStringLiteral("form\npage\n"));
        // Each replacement is exactly 33 bytes long, so nothing behind the title moves. The check
        // word does not cover titles and stays right.
        form.replace(mlform::fieldOffset(mlform::kHeaderFields, "title2"), 33, c.field);
        ASSERT_EQ(load(form), 0);
        char buffer[34];
        // A mark just behind the 33 bytes the call may fill, 32 of text and the NUL. If it
        // changes, the call wrote too far.
        buffer[33] = '#';
        EXPECT_EQ(mlGetString(handle, ML_GET_TITLE_2, buffer), c.title.size());
        EXPECT_EQ(QByteArray(buffer), c.title);
        EXPECT_EQ(buffer[33], '#');
    }
    char buffer[34];
    // An empty name is a legal question that matches no field; a null name is a wrong argument.
    EXPECT_EQ(mlGetFieldPoint(handle, "", buffer), ML_ERR_NO_FIELD);
    EXPECT_EQ(mlGetFieldPoint(handle, nullptr, buffer), ML_ERR_PARAMETER);
}

// A page number of 1 or more selects by number. Zero and negative numbers select by key, which
// must match in full and in case, so neither "a4" nor "A" finds "A4".
TEST_F(FormLoad, SelectsPagesByNumberAndKey)
{
    char buffer[80];
    EXPECT_EQ(mlSetForm(handle, goodPath.constData(), 0, "B5", 100, 0, 0), 0);
    EXPECT_EQ(mlGetLong(handle, ML_GET_ORIENTATION), 2);
    EXPECT_EQ(mlSetForm(handle, goodPath.constData(), -1, "A4", 100, 0, 0), 0);
    EXPECT_EQ(mlGetFieldPoint(handle, "NAME", buffer), 0);
    EXPECT_EQ(mlSetForm(handle, goodPath.constData(), 0, "a4", 100, 0, 0), ML_ERR_PAGE_KEY);
    EXPECT_EQ(mlSetForm(handle, goodPath.constData(), 0, "A", 100, 0, 0), ML_ERR_PAGE_KEY);
    EXPECT_EQ(mlSetForm(handle, goodPath.constData(), 2, "", 100, 0, 0), 0);
    EXPECT_EQ(mlSetForm(handle, goodPath.constData(), 3, "", 100, 0, 0), ML_ERR_PAGE_NUMBER);
    // The number wins over the key.
    EXPECT_EQ(mlSetForm(handle, goodPath.constData(), 1, "B5", 100, 0, 0), 0);
    EXPECT_EQ(mlGetLong(handle, ML_GET_ORIENTATION), 1);
}

TEST_F(FormLoad, FindsTheFileInTheFormFolderByItsLastComponent)
{
    // 表 ends in byte 0x5C, which must not count as a path separator.
    folder.write(QStringLiteral("表.mfm"), good);
    // No form folder is set yet, so the bare name is tried as given and does not exist there.
    EXPECT_EQ(mlSetForm(handle, "\x95\x5C.mfm", 1, "", 100, 0, 0), ML_ERR_FILE_OPEN);
    ASSERT_EQ(mlSetString(handle, ML_FORM_FOLDER, folder.path().constData()), 0);
    // What is looked up in the folder is the part behind the last separator, and both kinds of
    // slash count. Taking byte 0x5C of the character for a separator would leave just ".mfm".
    EXPECT_EQ(mlSetForm(handle, "C:\\forms\\\x95\x5C.mfm", 1, "", 100, 0, 0), 0);
    EXPECT_EQ(mlSetForm(handle, "/nowhere/\x95\x5C.mfm", 1, "", 100, 0, 0), 0);
    // Not in the folder: opened as given.
    EXPECT_EQ(mlSetForm(handle, goodPath.constData(), 2, "", 100, 0, 0), 0);
    EXPECT_EQ(mlSetForm(handle, "/nowhere/missing.mfm", 1, "", 100, 0, 0), ML_ERR_FILE_OPEN);
}

// One way to damage a good file: the name shown when the check fails, the change to the bytes, and
// the code the load must return.
struct Corruption {
    const char* what;
    std::function<void(QByteArray&)> apply;
    int32_t expected;
};

TEST_F(FormLoad, EveryBrokenFileGetsItsCode)
{
    // Looked up in the header's field table, so the cases follow if the layout moves.
    const int pageCountAt = mlform::fieldOffset(mlform::kHeaderFields, "pageCount");
    const int fontCountAt = mlform::fieldOffset(mlform::kHeaderFields, "fontCount");
    const int firstPage = pageBlockOffset(good, 1);
    // End of the header, both page records and both font records. One byte less cuts the font
    // table.
    const int tablesEnd = mlform::kHeaderSize201 + 2 * mlform::kPageRecordSize + 2 * mlform::kFontRecordSize;
    // Recomputes the check word at offset 4 from the magic, the version and the two counts.
    // Without it a changed header would fail on the check word, and the case would never reach the
    // test it is meant for.
    const auto withCheck = [](QByteArray& b) {
        // Reads two bytes, low byte first. They pass through an unsigned type because a plain char
        // may be negative and would then set the upper bits.
        const auto word = [&](int at) { return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8); };
        poke32(b, 4, mlform::checkWord(word(0), word(2), peek32(b, 592), peek32(b, 596)));
    };
    // The codes tell how far the loader came. A file shorter than its header is a parameter error,
    // bad header values are format or version errors, a wrong check word gives the memory error,
    // and data missing behind a good header is a read error.
    const Corruption cases[] = {
        {"three bytes", [](QByteArray& b) { b.truncate(3); }, ML_ERR_PARAMETER},
        {"header cut", [](QByteArray& b) { b.truncate(600); }, ML_ERR_PARAMETER},
        {"magic",
         [&](QByteArray& b) {
             poke16(b, 0, 0x1234);
             withCheck(b);
         },
         ML_ERR_FORM_FORMAT},
        {"version",
         [&](QByteArray& b) {
             // 102 lies between the two versions these tests load, 101 and 201, so versions are
             // matched exactly and not as a range.
             poke16(b, 2, 102);
             withCheck(b);
         },
         ML_ERR_FORM_VERSION},
        {"no pages",
         [&](QByteArray& b) {
             poke32(b, pageCountAt, 0);
             withCheck(b);
         },
         ML_ERR_FORM_FORMAT},
        {"10001 pages",
         [&](QByteArray& b) {
             // One above the limit. A count of 10000 passes this check, as the case with more
             // pages than the file holds shows: it fails only when the page table is read.
             poke32(b, pageCountAt, 10001);
             withCheck(b);
         },
         ML_ERR_FORM_FORMAT},
        {"negative font count",
         [&](QByteArray& b) {
             poke32(b, fontCountAt, -1);
             withCheck(b);
         },
         ML_ERR_FORM_FORMAT},
        {"10001 fonts",
         [&](QByteArray& b) {
             poke32(b, fontCountAt, 10001);
             withCheck(b);
         },
         ML_ERR_FORM_FORMAT},
        {"check word", [](QByteArray& b) { poke32(b, 4, peek32(b, 4) + 1); }, ML_ERR_MEMORY},
        {"page table cut", [](QByteArray& b) { b.truncate(mlform::kHeaderSize201 + 50); }, ML_ERR_FILE_READ},
        {"font table cut", [&](QByteArray& b) { b.truncate(tablesEnd - 1); }, ML_ERR_FILE_READ},
        {"more pages than the file holds",
         [&](QByteArray& b) {
             // An allowed count, but the file has records for two pages, so reading the table runs
             // past its end.
             poke32(b, pageCountAt, 10000);
             withCheck(b);
         },
         ML_ERR_FILE_READ},
        {"page header cut", [&](QByteArray& b) { b.truncate(firstPage + 91); }, ML_ERR_FILE_READ},
        {"page offset past the end", [&](QByteArray& b) { poke32(b, mlform::kHeaderSize201, b.size()); },
         ML_ERR_FILE_READ},
        {"negative page position", [&](QByteArray& b) { poke32(b, mlform::kHeaderSize201, -1); }, ML_ERR_FILE_READ},
        {"base offset past the end", [&](QByteArray& b) { poke32(b, 612, 0x7FFFFFFF); }, ML_ERR_FILE_READ},
        {"object array cut", [&](QByteArray& b) { b.truncate(pageBlockOffset(b, 2) - 1); }, ML_ERR_FILE_READ},
        {"huge object count", [&](QByteArray& b) { poke32(b, firstPage + 4 * mlform::kText, 0x7FFFFFFF); },
         ML_ERR_FILE_READ},
    };
    for (const Corruption& c : cases) {
        // Each case works on its own copy, so damage does not add up from one case to the next.
        QByteArray bytes = good;
        c.apply(bytes);
        EXPECT_EQ(load(bytes), c.expected) << c.what;
    }
}

TEST_F(FormLoad, ArgumentsAreCheckedFirst)
{
    char buffer[80];
    // Loaded so that the last check can show this form is still there after all the refused calls.
    ASSERT_EQ(mlSetForm(handle, goodPath.constData(), 1, "", 100, 0, 0), 0);
    // The scale is a percentage from 1 to 1000; 0 and 1001 are the first values outside.
    EXPECT_EQ(mlSetForm(handle, goodPath.constData(), 1, "", 0, 0, 0), ML_ERR_PARAMETER);
    EXPECT_EQ(mlSetForm(handle, goodPath.constData(), 1, "", 1001, 0, 0), ML_ERR_PARAMETER);
    EXPECT_EQ(mlSetForm(handle, nullptr, 1, "", 100, 0, 0), ML_ERR_PARAMETER);
    EXPECT_EQ(mlSetForm(handle, "", 1, "", 100, 0, 0), ML_ERR_PARAMETER);
    // Page 0 asks for a key, and an empty or null key names no page.
    EXPECT_EQ(mlSetForm(handle, goodPath.constData(), 0, "", 100, 0, 0), ML_ERR_PAGE_KEY);
    EXPECT_EQ(mlSetForm(handle, goodPath.constData(), 0, nullptr, 100, 0, 0), ML_ERR_PAGE_KEY);
    EXPECT_EQ(mlSetForm(handle, "/nowhere/missing.mfm", 1, "", 100, 0, 0), ML_ERR_FILE_OPEN);
    // A file refused before its header is accepted leaves the loaded form as it was.
    QByteArray badMagic = good;
    // The check word is left as it was, yet the result is the format error and not the memory
    // error. The magic is therefore looked at before the check word.
    poke16(badMagic, 0, 0x1234);
    EXPECT_EQ(load(badMagic), ML_ERR_FORM_FORMAT);
    EXPECT_EQ(mlGetFieldPoint(handle, "NAME", buffer), 0);
}

// Here the new header is good and takes the place of the old one before the page number proves
// wrong. The count of 3 is the new file's, the old title and fields are gone, and values taken
// from the page read 0.
TEST_F(FormLoad, FailureAfterTheHeaderLeavesNoPage)
{
    char buffer[80];
    ASSERT_EQ(mlSetForm(handle, goodPath.constData(), 1, "", 100, 0, 0), 0);
    const QByteArray three = compile(QStringLiteral(R"(
form
page
page
page
)"));
    EXPECT_EQ(load(three, 4), ML_ERR_PAGE_NUMBER);
    EXPECT_EQ(mlGetLong(handle, ML_GET_PAGE_COUNT), 3);
    EXPECT_EQ(mlGetLong(handle, ML_GET_ORIENTATION), 0);
    EXPECT_EQ(mlGetFieldPoint(handle, "NAME", buffer), ML_ERR_NO_FIELD);
    EXPECT_EQ(mlGetString(handle, ML_GET_TITLE_1, buffer), 0);
}

TEST_F(FormLoad, AcceptsTheSecondMagic)
{
    QByteArray other = good;
    poke16(other, 0, std::int16_t(mlform::kMagicB));
    // The magic is part of the check word, so the new magic needs a new word. The two twos are the
    // file's page and font counts.
    poke32(other, 4, mlform::checkWord(mlform::kMagicB, mlform::kVersion201, 2, 2));
    EXPECT_EQ(load(other), 0);
}

TEST_F(FormLoad, PaperCodesBecomePrinterPaperSizes)
{
    // Form paper code -> printer paper size; codes without a size give 0.
    const std::pair<int, int> sizes[] = {{1, 0},  {2, 0},  {3, 8},   {4, 12},   {5, 9},    {6, 13}, {7, 11},
                                         {8, 43}, {9, 46}, {10, 45}, {11, 256}, {12, 256}, {13, 0}};
    QString source = QStringLiteral("form\n");
    // One page for each code, in the order of the table, so that one file covers them all.
    for (const auto& [code, size] : sizes)
        source += QStringLiteral("page paper=%1\n").arg(code);
    const QByteArray form = compile(source);
    for (std::size_t p = 0; p < std::size(sizes); ++p) {
        // Pages count from 1 and the table from 0.
        ASSERT_EQ(load(form, int(p) + 1), 0);
        EXPECT_EQ(mlGetLong(handle, ML_GET_PAPER_SIZE), sizes[p].second) << "paper code " << sizes[p].first;
    }
}

// The loader on bytes, for what the exported calls do not show.
int loadBytes(const QByteArray& bytes, MlForm& form, int page = 1, QByteArrayView key = {})
{
    QBuffer buffer;
    // The data has to be set before the buffer is opened, because QBuffer ignores setData() while
    // it is open.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return loadForm(buffer, page, key, form);
}

// The table is as long as the highest font number plus one: fonts 3 and 7 make 8 slots. Numbers
// that no font uses hold zero bytes, so a font can be fetched by its number without a search.
TEST(FormTables, FontTableIsIndexedByFontNumber)
{
    MlForm form;
    ASSERT_EQ(loadBytes(compile(kTwoPages), form), 0);
    ASSERT_EQ(form.fontCount(), 8);
    for (int slot : {0, 1, 2, 4, 5, 6})
        EXPECT_EQ(form.fonts()[slot], QByteArray(mlform::kFontRecordSize, '\0')) << slot;
    // A view onto the form's bytes and not a copy, so the form has to outlive it.
    const MlRecord three(form.fonts()[3].constData(), mlform::kFontRecordSize);
    EXPECT_EQ(three.i16(0), 3);
    // The length of the face name in bytes: four double-byte characters and one space. The name
    // itself starts at offset 6.
    EXPECT_EQ(three.i16(4), 9);
    EXPECT_EQ(three.bytes(6, 9), QByteArrayView("\x82\x6C\x82\x72\x20\x96\xBE\x92\xA9"));  // ＭＳ 明朝
    EXPECT_EQ(MlRecord(form.fonts()[7].constData(), mlform::kFontRecordSize).u8(41), 128);
}

TEST(FormTables, LaterFontNumberReplacesAndNegativeIsIgnored)
{
    MlForm form;
    ASSERT_EQ(loadBytes(compile(QStringLiteral(R"(
form
font number=2 name="first"
font number=-4 name="negative"
font number=2 name="second"
page
)")),
                        form),
              0);
    // The highest valid number is 2, which makes three slots; the font numbered -4 adds none.
    ASSERT_EQ(form.fontCount(), 3);
    EXPECT_EQ(MlRecord(form.fonts()[2].constData(), mlform::kFontRecordSize).bytes(6, 6), QByteArrayView("second"));

    MlForm none;
    ASSERT_EQ(loadBytes(compile(QStringLiteral("form\npage\n")), none), 0);
    EXPECT_EQ(none.fontCount(), 0);

    MlForm onlyNegative;
    ASSERT_EQ(loadBytes(compile(QStringLiteral("form\nfont number=-1\npage\n")), onlyNegative), 0);
    // A file without fonts has an empty table, but one whose only font is ignored still gets a
    // single slot.
    EXPECT_EQ(onlyNegative.fontCount(), 1);
}

// Loads an older header that is shorter and keeps its counts at another place. The base offset is
// given as well, because stored page positions must be added to it. P has no objects, so its block
// is a bare page header and Q's begins right behind it.
TEST(FormTables, Version101HeaderHasNoLineEndList)
{
    const QString start = QString(70, u'、');  // 140 bytes: beyond offset 391 the version 101 header has none
    const QByteArray bytes = compile(QStringLiteral(R"(
form version=101 base=100 lineStart="%1" lineEnd="）" title2="v101"
font number=1 name="f"
page key="P"
page key="Q" orientation=2
)")
                                         .arg(start));
    ASSERT_GT(bytes.size(), mlform::kHeaderSize101);
    EXPECT_EQ(peek32(bytes, mlform::kHeaderSize101 - 24), 2);  // page count in the last 24 bytes
    // Page offsets count from the base offset, 100 here.
    EXPECT_EQ(peek32(bytes, mlform::kHeaderSize101 + mlform::kPageRecordSize) + 100,
              mlform::kHeaderSize101 + 2 * mlform::kPageRecordSize + mlform::kFontRecordSize + mlform::kPageHeaderSize);
    MlForm form;
    // Page 0 with a key takes Q, the second page, so the loader has to apply the base offset to
    // find it.
    ASSERT_EQ(loadBytes(bytes, form, 0, "Q"), 0);
    EXPECT_EQ(form.pageCount(), 2);
    EXPECT_EQ(form.title(2), QByteArrayView("v101"));
    // The list takes bytes 331 to 391, which makes 61; the rest of the 140 bytes given has no
    // room.
    EXPECT_EQ(form.lineStartChars().size(), 391 - 331 + 1);
    // The source names a lineEnd, but this header version has no field for it.
    EXPECT_TRUE(form.lineEndChars().isEmpty());
    EXPECT_EQ(form.page()->headerWord(12), 2);
}

// A text too long for one record goes on in the records behind it. Such a run counts with all its
// records in count(), while the draw list names just its first, so an index in the list can jump.
TEST(FormTables, RunsTakeConsecutiveRecordsAndOnlyTheFirstIsListed)
{
    MlForm form;
    ASSERT_EQ(loadBytes(compile(kTwoPages), form), 0);
    const MlPage& page = *form.page();
    // NAME takes one record, the 70-byte LONG definition three, then TEXT.
    EXPECT_EQ(page.count(mlform::kData), 4);
    EXPECT_EQ(page.runLength(mlform::kData, 1), 3);
    // 5 bytes of name and tab and 65 of mask, joined again over three records.
    EXPECT_EQ(page.runText(mlform::kData, 1)->size(), 70);
    // Also shows that no padding is left where the records meet.
    EXPECT_TRUE(page.runText(mlform::kData, 1)->endsWith(QByteArray(32, '@')));
    ASSERT_EQ(page.drawListLength(), 3);
    const std::pair<int, int> listed[] = {{mlform::kData, 0}, {mlform::kData, 1}, {mlform::kText, 0}};
    for (int e = 0; e < 3; ++e) {
        const MlObjectRef ref = page.drawEntry(e);
        EXPECT_TRUE(ref.inRange);
        EXPECT_EQ(ref.kind, listed[e].first);
        EXPECT_EQ(ref.index, listed[e].second);
    }
}

// A reference is a kind and an index, and inRange tells whether such a record exists. Bad ones do
// not stop the load; they are kept and marked, and whoever walks the lists has to look at the
// mark.
TEST(FormTables, ReferencesOutsideTheirArraysAreDamaged)
{
    MlForm form;
    ASSERT_EQ(loadBytes(compile(QStringLiteral(R"(
form
page
line x=0 y=0 dx=10 dy=0 draw=0
group members="line:0 line:1 text:0 99:0 group:0 line:0 line:0 line:0 line:0 line:0 line:0 line:0" memberCount=25
polygon points="100,100 10,0 10,10 0,10 5,5 1,1 2,2 3,3" draw=0
text text="long" length=100
draw kind=line index=0
draw kind=line index=1
draw kind=text index=-1
draw kind=11 index=0
draw kind=group index=0
draw used=0 kind=line index=0
draw kind=line index=0
)")),
                        form),
              0);
    const MlPage& page = *form.page();
    // The entry with used=0 ends the list, so the valid line entry behind it is not counted.
    ASSERT_EQ(page.drawListLength(), 5);
    EXPECT_TRUE(page.drawEntry(0).inRange);
    EXPECT_FALSE(page.drawEntry(1).inRange);
    EXPECT_FALSE(page.drawEntry(2).inRange);
    EXPECT_FALSE(page.drawEntry(3).inRange);
    EXPECT_TRUE(page.drawEntry(4).inRange);

    // Twelve members in two records; the count claims 25, but records beyond the array hold none.
    ASSERT_EQ(page.count(mlform::kGroup), 2);
    // The count comes back as the file states it and is not cut to the members present. A loop
    // over it has to test each member, as number 20 shows.
    EXPECT_EQ(page.groupMemberCount(0), 25);
    EXPECT_TRUE(page.groupMember(0, 0).inRange);
    EXPECT_FALSE(page.groupMember(0, 1).inRange);  // line 1 does not exist
    // Only the record's existence is tested. The text counts as in range although its length of
    // 100 makes its content unreadable.
    EXPECT_TRUE(page.groupMember(0, 2).inRange);
    EXPECT_FALSE(page.groupMember(0, 3).inRange);  // kind 99
    // The group contains itself and this is in range too, so anything that follows members needs
    // its own stop.
    EXPECT_TRUE(page.groupMember(0, 4).inRange);
    // Slot 1 of the second record is member 11, so a record holds ten members, and 20 would be the
    // first of a third record.
    EXPECT_TRUE(page.groupMember(0, 11).inRange);  // second record, slot 1
    EXPECT_FALSE(page.groupMember(0, 20).inRange);

    // Eight points in two records; a ninth is past the array.
    EXPECT_EQ(page.count(mlform::kPolygon), 2);
    // Index 7 is the last of the eight points and lies in the second record, so reading goes on
    // across the record border.
    EXPECT_EQ(page.polygonPoint(0, 7).value(), (std::array<std::int32_t, 2>{3, 3}));
    EXPECT_FALSE(page.polygonPoint(0, 14).has_value());

    // A text whose length runs past the array is no text at all.
    EXPECT_FALSE(page.runText(mlform::kText, 0).has_value());
}

}  // namespace
