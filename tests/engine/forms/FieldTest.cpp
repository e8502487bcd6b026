/*
 * Loads one form page and follows values into its fields: a name is looked up among the records of
 * a kind, the value is formatted by the field's mask, and the result goes into the slots at the
 * record's index. Most tests call these functions directly on a page that the fixture loads anew
 * for each of them. The last two go through MlContext, which adds the search for image files and
 * the page origin.
 */
#include "engine/forms/Fields.h"
#include "engine/forms/Form.h"
#include "engine/forms/FormLoader.h"
#include "engine/include/mlreport.h"
#include "engine/instance/MlContext.h"
#include "tests/engine/support/FormFixture.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace formfixture;

namespace {

// The order of the lines matters, because tests use record indices. Data records are OFF 0, NAME 1
// and 2, AMT 3, LONG 4 to 6, BAD 7 and NOTAB 8; big records run from CODE 0 to CHART 4. A
// definition is a name, a tab and the rest. NOTAB and the first PICTURE have no tab, so no lookup
// finds them.
const QString kFields = QStringLiteral(R"(
form
page
data definition="OFF\t@@@" valid=0
data definition="NAME\t@@@@@" x=1440 y=2880 width=1440 height=720
data definition="NAME\t&&&&&"
data definition="AMT\t#,##0"
data definition="LONG\t@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@"
data definition="BAD\t@@#"
data definition="NOTAB"
grid definition="TBL\t2\t2\t@@@@\t1440\t0\t0\t0\t#,##0\t1440\t1\t0\t0\t1\t1\t1" x=100 y=200 width=2880 height=500
grid definition="WIDE\t2000000000\t1\t&&"
big definition="CODE\t1" content=11 x=0 y=0 width=1000 height=500
big definition="FIXED\t1" content=11 fixed=1
big definition="PICTURE" content=12
big definition="PICTURE\tstretch" content=12 x=50 y=60 width=70 height=80
big definition="CHART\t1" content=13
)");

// A page with fields, loaded into an instance that has no document: the storing itself is
// what these tests look at.
class Fields : public ::testing::Test {
protected:
    // The page belongs to the form, so the pointer holds only as long as the form is neither
    // destroyed nor loaded again.
    void SetUp() override
    {
        QBuffer buffer;
        buffer.setData(compile(kFields));
        buffer.open(QIODevice::ReadOnly);
        ASSERT_EQ(loadForm(buffer, 1, {}, form), 0);
        page = form.page();
    }

    QByteArray data(QByteArrayView name) const
    {
        const int index = mlfields::find(page, mlform::kData, name);
        return index < 0 ? QByteArray("<none>") : mlfields::dataValue(*page, index);
    }

    MlForm form;
    MlPage* page = nullptr;
    MlEditSettings edit;
};

// A name must match in full and in case, within the records of the kind asked for. The result is
// the record's index, or a negative error code. Records with valid=0 are passed over, and a null
// page simply has no fields.
TEST_F(Fields, LookupTakesTheFirstValidFieldOfTheName)
{
    EXPECT_EQ(mlfields::find(page, mlform::kData, "OFF"), ML_ERR_NO_FIELD);
    EXPECT_EQ(mlfields::find(page, mlform::kData, "NAME"), 1);
    EXPECT_EQ(mlfields::find(page, mlform::kData, "NAM"), ML_ERR_NO_FIELD);
    EXPECT_EQ(mlfields::find(page, mlform::kData, "name"), ML_ERR_NO_FIELD);
    EXPECT_EQ(mlfields::find(page, mlform::kData, "NOTAB"), ML_ERR_NO_FIELD);
    EXPECT_EQ(mlfields::find(page, mlform::kData, "TBL"), ML_ERR_NO_FIELD);
    EXPECT_EQ(mlfields::find(page, mlform::kGrid, "TBL"), 0);
    EXPECT_EQ(mlfields::find(nullptr, mlform::kData, "NAME"), ML_ERR_NO_FIELD);
    // BIG fields: not fixed, and of the content type asked for.
    EXPECT_EQ(mlfields::find(page, mlform::kBig, "CODE", 11), 0);
    EXPECT_EQ(mlfields::find(page, mlform::kBig, "CODE", 12), ML_ERR_NO_FIELD);
    EXPECT_EQ(mlfields::find(page, mlform::kBig, "FIXED", 11), ML_ERR_NO_FIELD);
    // Record 2 has the same name and content type but no tab, so the search goes on to record 3.
    EXPECT_EQ(mlfields::find(page, mlform::kBig, "PICTURE", 12), 3);
}

// Lookups alternate between forms that have the same names at different indices, AMT being 3 in
// one and 0 in the other. An answer kept from one page and used for another would show here.
TEST_F(Fields, PagesOfOtherRecordsFindTheirOwnFields)
{
    const auto load = [](const QString& source, MlForm& into) {
        QBuffer buffer;
        buffer.setData(compile(source));
        buffer.open(QIODevice::ReadOnly);
        return loadForm(buffer, 1, {}, into);
    };
    MlForm same;
    MlForm other;
    ASSERT_EQ(load(kFields, same), 0);
    ASSERT_EQ(load(QStringLiteral("form\npage\ndata definition=\"AMT\\t#,##0\"\n"
                                  "data definition=\"LONG\\t@@\"\ndata definition=\"NAME\\t@@@@@\"\n"),
                   other),
              0);
    EXPECT_EQ(mlfields::find(page, mlform::kData, "AMT"), 3);
    EXPECT_EQ(mlfields::find(other.page(), mlform::kData, "AMT"), 0);
    EXPECT_EQ(mlfields::find(other.page(), mlform::kData, "NAME"), 2);
    EXPECT_EQ(mlfields::find(other.page(), mlform::kData, "BAD"), ML_ERR_NO_FIELD);
    EXPECT_EQ(mlfields::find(same.page(), mlform::kData, "NAME"), 1);
    EXPECT_EQ(mlfields::find(same.page(), mlform::kData, "BAD"), 7);  // LONG's definition takes three records
}

// The masks do the shaping: "@@@@@" sets "AB" to the right in five columns, and "#,##0" puts the
// comma into 1234.
TEST_F(Fields, DataValuesAreFormattedAndStoredInTheFieldsSlots)
{
    EXPECT_EQ(data("NAME"), "");
    EXPECT_EQ(mlfields::setText(page, "NAME", "AB", edit), 0);
    EXPECT_EQ(data("NAME"), "   AB");
    // Only the first field of a name receives the value.
    EXPECT_EQ(mlfields::dataValue(*page, 2), "");
    EXPECT_EQ(mlfields::setText(page, "AMT", "1234", edit), 0);
    EXPECT_EQ(data("AMT"), "1,234");
    EXPECT_EQ(mlfields::setText(page, "MISSING", "1", edit), ML_ERR_NO_FIELD);
}

// What counts is whether formatting produced a text, not whether it reported an error. "ABCDEFG"
// without truncation gives nothing, so the old value stays; with truncation it gives "ABCDE",
// which is stored and the overflow still returned.
TEST_F(Fields, FailedFormattingKeepsTheStoredValue)
{
    ASSERT_EQ(mlfields::setText(page, "NAME", "AB", edit), 0);
    EXPECT_EQ(mlfields::setText(page, "NAME", "ABCDEFG", edit), ML_ERR_FIELD_OVERFLOW);
    EXPECT_EQ(data("NAME"), "   AB");
    EXPECT_EQ(mlfields::setText(page, "BAD", "1", edit), ML_ERR_EDIT_MASK);
    EXPECT_EQ(data("BAD"), "");
    // A result produced with an error is stored.
    edit.truncate = true;
    EXPECT_EQ(mlfields::setText(page, "NAME", "ABCDEFG", edit), ML_ERR_FIELD_OVERFLOW);
    EXPECT_EQ(data("NAME"), "ABCDE");
    edit.fill = '*';
    // The fill covers the mask's width: five asterisks for "#,##0".
    EXPECT_EQ(mlfields::setText(page, "AMT", "12345", edit), ML_ERR_FIELD_OVERFLOW);
    EXPECT_EQ(data("AMT"), "*****");
    // A value formatting to nothing without error is not stored either.
    ASSERT_EQ(mlfields::setText(page, "AMT", "", edit), 0);
    // An empty value counts as zero in a numeric mask, so four spaces and "0" replace the
    // asterisks.
    EXPECT_EQ(data("AMT"), "    0");
}

// The mask is 65 columns wide, so 40 digits get 25 spaces in front. Slots hold 32 bytes, and 65 is
// 32 + 32 + 1: the last digit stands alone in the third slot, which the definition's own third
// record provides. The total length is kept in the first slot.
TEST_F(Fields, LongValueContinuesInTheFollowingSlots)
{
    const QByteArray value = QByteArray("0123456789").repeated(4);
    ASSERT_EQ(mlfields::setText(page, "LONG", value, edit), 0);
    EXPECT_EQ(data("LONG"), QByteArray(65 - 40, ' ') + value);
    const int index = mlfields::find(page, mlform::kData, "LONG");
    EXPECT_EQ(page->dataSlots()[index].length, 65);
    EXPECT_EQ(QByteArray(page->dataSlots()[index + 2].bytes.data(), 32), "9" + QByteArray(31, '\0'));
}

// Rows count from 1 in setGridRow() and from 0 in gridRow(). Each cell goes through its column's
// mask, here "@@@@" and "#,##0", and byte 7 separates the results.
TEST_F(Fields, GridRowsHoldOneFormattedCellPerColumn)
{
    EXPECT_EQ(mlfields::setGridRow(page, "TBL", 1, "12,3456", edit, ','), 0);
    // The literal is split because "\x07" directly followed by 3 would be read as one longer
    // hexadecimal escape.
    EXPECT_EQ(page->gridRow(0, 0),
              "  12\x07"
              "3,456");
    // Missing cells are empty values; a cell error is the call's result and the row is still replaced.
    EXPECT_EQ(mlfields::setGridRow(page, "TBL", 2, "ABCDE", edit, ','), ML_ERR_FIELD_OVERFLOW);
    // "ABCDE" is too long for four columns and leaves an empty first cell; the absent second cell
    // formats as zero.
    EXPECT_EQ(page->gridRow(0, 1), "\x07    0");
    EXPECT_EQ(mlfields::setGridRow(page, "TBL", 2, "A;7", edit, ';'), 0);
    EXPECT_EQ(page->gridRow(0, 1), "   A\x07    7");
    EXPECT_EQ(mlfields::setGridRow(page, "TBL", 3, "1", edit, ','), ML_ERR_PARAMETER);
    EXPECT_EQ(mlfields::setGridRow(page, "NOPE", 1, "1", edit, ','), ML_ERR_NO_FIELD);
    // A column count beyond the definition fills only the columns it defines.
    EXPECT_EQ(mlfields::setGridRow(page, "WIDE", 1, "xy,z", edit, ','), 0);
    // WIDE claims two thousand million columns but defines one, so "z" has no place and is
    // dropped.
    EXPECT_EQ(page->gridRow(1, 0), "xy");
}

// Big values are stored as given, without a mask. Clearing empties all three kinds of slots.
TEST_F(Fields, BigValuesAndTheClearingAtPageEnd)
{
    ASSERT_EQ(mlfields::setBig(page, "CODE", 11, "4901234567894"), 0);
    ASSERT_EQ(mlfields::setBig(page, "CHART", 13, "1,2,3"), 0);
    EXPECT_EQ(mlfields::setBig(page, "FIXED", 11, "1"), ML_ERR_NO_FIELD);
    EXPECT_EQ(page->bigValue(0), "4901234567894");
    ASSERT_EQ(mlfields::setText(page, "NAME", "AB", edit), 0);
    ASSERT_EQ(mlfields::setGridRow(page, "TBL", 1, "1,2", edit, ','), 0);

    page->clearValues();
    EXPECT_EQ(data("NAME"), "");
    EXPECT_EQ(page->gridRow(0, 0), "");
    EXPECT_EQ(page->bigValue(0), "");
    EXPECT_EQ(page->bigValue(4), "");
}

// The text is left, top, right and bottom in hundredths of a millimetre. A twip is about 1.764 of
// them and fractions are dropped: TBL's top of 200 twips is 352.8 and reads 352, its bottom of 200
// + 500 is 1234.
TEST_F(Fields, FieldPointSearchesDataThenGridThenBig)
{
    QByteArray text;
    ASSERT_EQ(mlfields::point(page, "NAME", text), 0);
    EXPECT_EQ(text, "2540,5080,5080,6350");
    ASSERT_EQ(mlfields::point(page, "TBL", text), 0);
    EXPECT_EQ(text, "176,352,5256,1234");
    ASSERT_EQ(mlfields::point(page, "PICTURE", text), 0);
    EXPECT_EQ(text, "88,105,211,246");
    EXPECT_EQ(mlfields::point(page, "FIXED", text), ML_ERR_NO_FIELD);
}

TEST(FieldImage, ImageFileMustExistInTheImageFolderOrAsGiven)
{
    QTemporaryDir dir;
    QFile image(dir.filePath("a.bmp"));
    ASSERT_TRUE(image.open(QIODevice::WriteOnly));
    // The file stays empty, so its existence is what is tested and not its content.
    image.close();
    FormFolder forms;
    const QByteArray path = forms.write("f.mfm", compile(kFields));

    MlContext context;
    ASSERT_EQ(context.create({ML_KIND_PRINTER}), 0);
    ASSERT_EQ(context.setForm(path.constData(), 1, "", 100, 0, 0), 0);
    EXPECT_EQ(context.setFieldBig("PICTURE", 12, "C:\\images\\a.bmp"), ML_ERR_IMAGE_NOT_FOUND);
    // From here the last component, a.bmp, is looked for in this folder, so the same Windows path
    // that failed above is accepted.
    ASSERT_EQ(context.setString(ML_IMAGE_FOLDER, dir.path().toUtf8().constData()), 0);
    EXPECT_EQ(context.setFieldBig("PICTURE", 12, "C:\\images\\a.bmp"), 0);
    EXPECT_EQ(context.setFieldBig("PICTURE", 12, "b.bmp"), ML_ERR_IMAGE_NOT_FOUND);
    EXPECT_EQ(context.setFieldBig("PICTURE", 12, image.fileName().toUtf8()), 0);
    // A file named by its full path is stored under exactly that name.
    EXPECT_EQ(context.form().page()->bigValue(3), image.fileName().toUtf8());
    EXPECT_EQ(context.setFieldBig("NOPE", 12, "a.bmp"), ML_ERR_NO_FIELD);

    context.clearFields();
    EXPECT_EQ(context.form().page()->bigValue(3), "");
}

// The print offset is in hundredths of a millimetre and is not scaled: 254 becomes 144 twips. The
// page's own offset is in twips and follows the 50 percent scale: 1440 becomes 720. Both enter the
// origin with their sign reversed.
TEST(FormOrigin, OffsetsAndPrintOffsetShiftThePage)
{
    FormFolder forms;
    const QByteArray path = forms.write("o.mfm", compile(QStringLiteral("form\npage offsetX=1440 offsetY=-720\n")));
    MlContext context;
    ASSERT_EQ(context.create({ML_KIND_PRINTER}), 0);
    ASSERT_EQ(context.setForm(path.constData(), 1, "", 50, 254, -1000), 0);
    // -(254 * 1000 / 1763) - 1440 * 50 / 100 and -(-1000 * 1000 / 1763) - (-720) * 50 / 100.
    EXPECT_EQ(context.renderState().originX, -144 - 720);
    EXPECT_EQ(context.renderState().originY, 567 + 360);
    EXPECT_EQ(context.renderState().scale, 50);
}

}  // namespace
