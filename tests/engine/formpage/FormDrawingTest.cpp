/*
 * Compiles small form sources into pages, draws them on bitmaps and compares single pixels or
 * whole images. A page is built from source text, fill() stores values in its fields F and G, and
 * draw(part) then walks its draw list: part 1 draws everything, 2 the fixed objects, 3 the
 * variable ones. Message boxes raised while drawing are caught by a scripted user interface, which
 * has to exist before the draw call. The last tests use the exported function and a window
 * instance, for which bitmap contexts are registered with the engine under handles.
 */
#include "engine/devices/PlatformDeviceAccess.h"
#include "engine/forms/Fields.h"
#include "engine/include/mlreport.h"
#include "engine/instance/MlContext.h"
#include "platform/gdi/BitmapDC.h"
#include "platform/ui/ScriptedUserInterface.h"
#include "tests/engine/support/DrawnPage.h"
#include "tests/engine/support/FormFixture.h"

#include <gtest/gtest.h>

namespace {

// Placed clear of the objects in kBadObjects, which reach no further than x=141 and y=61, so their
// ink could not hide in this box.
const QString kBoxAtTheEnd = QStringLiteral("box x=150 y=150 width=20 height=20 pen=1 brush=0\n");
// The text, data and grid objects refer to this record by font=0. Pages without such objects may
// carry it too; it draws nothing itself.
const QString kFont = QStringLiteral("font number=0 trueType=1 name=\"ＭＳ ゴシック\" charSet=128\n");

// Only whole object lines differ between the pages compared here, so equal images mean equal drawing.
bool sameImage(const DrawnPage& a, const DrawnPage& b)
{
    return a.image() == b.image();
}

// QImage equality also compares size and format, so the white image takes both from the page.
bool blank(const DrawnPage& page)
{
    QImage white(page.image().size(), page.image().format());
    white.fill(Qt::white);
    return page.image() == white;
}

// One object line without its mark. badPage() appends the mark, so the same line serves for the
// invalid and for the damaged case.
struct BadObjectCase {
    const char* object;  // the first object of the page, made invalid or damaged by the case
    const char* name;
};

// One object for each kind, complete enough to draw if it were not marked. The group's member
// box:0 is the closing box that badPage() adds, as that page has no other box.
const BadObjectCase kBadObjects[] = {
    {"group members=\"box:0\"", "GROUP"},
    {"line x=1 y=1 dx=50 dy=0 pen=1", "LINE"},
    {"box x=1 y=1 width=50 height=50 pen=1 brush=1", "BOX"},
    {"circle x=1 y=1 width=50 height=50 pen=1 brush=1", "CIRCLE"},
    {"arc x=1 y=1 width=50 height=50 shape=2 pen=1 brush=1 startX=50 startY=25 endX=25 endY=0", "ARC"},
    {"polygon lineType=1 closed=1 pen=1 brush=1 points=\"1,1 50,0 0,50\"", "POLYGON"},
    {"text text=\"ABC\" font=0 size=30 widthPercent=100 x=1 y=1 width=140 height=60 lineSpacing=128 charSpacing=128",
     "TEXT"},
    {"data definition=\"F\\t&&&&\" font=0 size=30 widthPercent=100 x=1 y=1 width=140 height=60 lineSpacing=128 "
     "charSpacing=128",
     "DATA"},
    {"grid definition=\"G\\t1\\t1\\t&&&&\\t140\\t0\\t0\\t0\\t5\\t5\\t5\" font=0 size=30 widthPercent=100 x=1 y=1 "
     "width=140 height=60 charSpacing=128",
     "GRID"},
    {"big definition=\"B\" fixed=1 content=11 x=1 y=1 width=50 height=50", "BIG"},
};

// A page whose first object is the case's, and whose last is a box; fields get values.
QString badPage(const BadObjectCase& c, const QString& marks)
{
    // The mark must stay on the object's own line, before the line break: "line x=1 y=1 dx=50 dy=0
    // pen=1 valid=0".
    return kFont + QString::fromUtf8(c.object) + QLatin1Char(' ') + marks + QLatin1Char('\n') + kBoxAtTheEnd;
}

// The results are ignored on purpose: a page may lack F or G, or hold them marked valid=0, and the
// lookup then finds no field. Four characters just fill the "&&&&" masks used here.
void fill(DrawnPage& page)
{
    const MlEditSettings settings;
    mlfields::setText(&page.page(), "F", "WXYZ", settings);
    mlfields::setGridRow(&page.page(), "G", 1, "ABCD", settings, ',');
}

TEST(DrawErrors, InvalidAndDamagedObjectsAreReportedAndTheRestDraws)
{
    for (const BadObjectCase& c : kBadObjects) {
        // The number after the kind in the message tells the reason: 1 for an object marked
        // invalid, 2 for a damaged one.
        for (const auto& [marks, reason] : {std::pair{"valid=0", "1"}, std::pair{"damaged=1", "2"}}) {
            SCOPED_TRACE(std::string(c.name) + " " + marks);
            // Made anew for each page, so the message count below belongs to this page alone.
            ui::ScopedScriptedUi scripted;
            DrawnPage page(badPage(c, QString::fromLatin1(marks)));
            fill(page);
            // A bad object does not fail the call. The result stays 0, and the message is the only
            // report.
            ASSERT_EQ(page.draw(1), 0);
            ASSERT_EQ(scripted->messages().size(), 1);
            EXPECT_EQ(scripted->messages().front().text, QStringLiteral("%1 %2").arg(c.name, reason));
            EXPECT_EQ(scripted->messages().front().caption, QStringLiteral("Draw Error"));
            // Nothing of the bad object is drawn; the box after it is.
            DrawnPage boxOnly(kBoxAtTheEnd);
            ASSERT_EQ(boxOnly.draw(1), 0);
            EXPECT_TRUE(sameImage(page, boxOnly));
        }
    }
}

// The page has a single box, so index 7 refers to nothing. The message is the one a damaged box
// gets, and the walk goes on: the entry for index 0 still draws the corner at (1,1).
TEST(DrawErrors, AnEntryBeyondItsKindsArrayCountsAsDamaged)
{
    ui::ScopedScriptedUi scripted;
    DrawnPage page(
        QStringLiteral("box x=1 y=1 width=5 height=5 pen=1\ndraw kind=box index=7\ndraw kind=box index=0\n"));
    ASSERT_EQ(page.draw(1), 0);
    EXPECT_EQ(scripted->messageTexts(), QStringList{QStringLiteral("BOX 2")});
    EXPECT_TRUE(page.isSet(1, 1));
}

// The draw lines replace the list otherwise made from the objects. An entry with used=0 is an end
// mark and not a gap, so the third box stays away although its own entry is in use.
TEST(DrawList, AnEntryNotInUseEndsTheDrawing)
{
    DrawnPage page(QStringLiteral("box x=10 y=10 width=20 height=20 pen=1\n"
                                  "box x=50 y=10 width=20 height=20 pen=1\n"
                                  "box x=90 y=10 width=20 height=20 pen=1\n"
                                  "draw kind=box index=0\n"
                                  "draw kind=box index=1 used=0\n"
                                  "draw kind=box index=2\n"));
    ASSERT_EQ(page.draw(1), 0);
    EXPECT_TRUE(page.isSet(10, 10));
    EXPECT_FALSE(page.isSet(50, 10));
    EXPECT_FALSE(page.isSet(90, 10));
}

// Objects with draw=0 are not in the draw list and reach the page only through the group. Group 0
// contains group 1, which contains group 0 again, so this also needs the walk to come to an end on
// groups that name each other.
TEST(Groups, MembersDrawWithoutChecksAndFilteredByThePart)
{
    const QString source = kFont
        + QStringLiteral("box x=10 y=10 width=20 height=20 pen=1 draw=0\n"
                         "box x=50 y=10 width=20 height=20 pen=1 valid=0 draw=0\n"
                         "data definition=\"F\\t&&&&\" font=0 size=30 widthPercent=100 x=10 y=100 width=140 "
                         "height=60 lineSpacing=128 charSpacing=128 draw=0\n"
                         "group members=\"box:0 group:1\"\n"
                         "group members=\"box:1 data:0 group:0\" draw=0\n");
    // Both boxes are fixed objects, so parts 1 and 2 show them and part 3 does not, even though
    // they are reached through a group.
    for (int part : {1, 2, 3}) {
        SCOPED_TRACE(part);
        ui::ScopedScriptedUi scripted;
        DrawnPage page(source);
        fill(page);
        ASSERT_EQ(page.draw(part), 0);
        EXPECT_TRUE(scripted->messages().isEmpty());
        EXPECT_EQ(page.isSet(10, 10), part != 3);
        // The invalid member is drawn: members are not checked.
        EXPECT_EQ(page.isSet(50, 10), part != 3);
    }
}

// Uses several fixed kinds and both field kinds, with different pens, brushes and colours, so that
// a setting carried over from one object to the next would show as a differing pixel.
TEST(Parts, FixedThenVariableEqualsEverything)
{
    // Fixed and variable objects do not overlap, so the order of the two calls cannot show.
    const QString source = kFont
        + QStringLiteral("box x=5 y=5 width=190 height=190 pen=3 brush=12 color=0x00FF00\n"
                         "text text=\"AB\" font=0 size=30 widthPercent=100 x=10 y=10 width=140 height=60 "
                         "lineSpacing=128 charSpacing=128 color=0x0000FF\n"
                         "data definition=\"F\\t&&&&\" font=0 size=30 widthPercent=100 x=10 y=80 width=140 "
                         "height=60 lineSpacing=128 charSpacing=128 color=0xFF0000\n"
                         "grid definition=\"G\\t1\\t1\\t&&&&\\t140\\t0\\t0\\t0\\t5\\t5\\t5\" font=0 size=30 "
                         "widthPercent=100 x=10 y=140 width=140 height=50 charSpacing=128\n"
                         "line x=0 y=75 dx=200 dy=0 pen=-2 bkMode=2 bkColor=0x00FFFF\n"
                         "circle x=120 y=20 width=60 height=60 pen=0 brush=37 color=0xFF00FF\n");
    DrawnPage whole(source);
    fill(whole);
    ASSERT_EQ(whole.draw(1), 0);
    DrawnPage split(source);
    // Field values belong to the page they were stored in, so each page needs its own fill().
    fill(split);
    ASSERT_EQ(split.draw(2), 0);
    ASSERT_EQ(split.draw(3), 0);
    EXPECT_TRUE(sameImage(whole, split));
    DrawnPage fixedOnly(source);
    fill(fixedOnly);
    ASSERT_EQ(fixedOnly.draw(2), 0);
    // Makes sure that part 3 added something. Without this the comparison above would also pass if
    // fields were never drawn.
    EXPECT_FALSE(sameImage(whole, fixedOnly));
}

// Only 1, 2 and 3 are parts. The blank page shows that a refused call stops before it draws.
TEST(Parts, OtherPartValuesAreRefused)
{
    DrawnPage page(QStringLiteral("box x=10 y=10 width=20 height=20 pen=1\n"));
    for (int part : {0, 4, -1})
        EXPECT_EQ(page.draw(part), ML_ERR_PARAMETER) << part;
    EXPECT_TRUE(blank(page));
}

TEST(DataFields, AnUnsetFieldStaysBlankWhileTheTextPrints)
{
    const QString source = kFont
        + QStringLiteral("text text=\"AB\" font=0 size=30 widthPercent=100 x=10 y=10 width=140 height=60 "
                         "lineSpacing=128 charSpacing=128\n"
                         "data definition=\"F\\t&&&&\" font=0 size=30 widthPercent=100 x=10 y=100 width=140 "
                         "height=60 lineSpacing=128 charSpacing=128\n");
    DrawnPage page(source);
    ASSERT_EQ(page.draw(1), 0);
    bool textPrinted = false;
    bool dataPrinted = false;
    // The text's box covers rows 10 to 70 and the field's box rows 100 to 160, so row 90 separates
    // the ink of the two.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            (y < 90 ? textPrinted : dataPrinted) |= page.isSet(x, y);
    EXPECT_TRUE(textPrinted);
    EXPECT_FALSE(dataPrinted);
    // Once set, the field prints in its box.
    fill(page);
    // Only the picture is wiped. The value stored just before stays, as the next draw prints it.
    page.clear();
    ASSERT_EQ(page.draw(3), 0);
    dataPrinted = false;
    for (int y = 90; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            dataPrinted |= page.isSet(x, y);
    EXPECT_TRUE(dataPrinted);
}

// The context first gets a pen, brush, font, colours and mode of its own, and drawing must hand
// all of them back. A caller can therefore mix its own drawing with the engine's.
TEST(Walk, ContextStateIsRestoredAndTheFontKeyForgotten)
{
    DrawnPage page(QStringLiteral("box x=10 y=10 width=20 height=20 pen=-1 brush=7 bkMode=2 color=0x0000FF\n"
                                  "line x=10 y=50 dx=100 dy=0 pen=5 bkMode=1\n"));
    gdi::DeviceContext& dc = page.dc();
    const gdi::Pen pen(gdi::PenStyle::DashDot, 1, Qt::green);
    const gdi::Brush brush = gdi::Brush::hatch(gdi::Hatch::Cross, Qt::blue);
    gdi::Font::Spec spec;
    spec.face = QStringLiteral("IPAGothic");
    spec.height = 33;
    const gdi::Font font(spec);
    dc.select(pen);
    dc.select(brush);
    dc.select(font);
    dc.setTextColor(Qt::yellow);
    dc.setBkColor(Qt::cyan);
    dc.setBkMode(gdi::BkMode::Opaque);
    // Set by hand because this page has no text that would do it. That it is false afterwards is
    // then the work of the draw call.
    page.cache().fontKeyValid = true;
    ASSERT_EQ(page.draw(1), 0);
    EXPECT_EQ(dc.pen(), pen);
    EXPECT_EQ(dc.brush(), brush);
    EXPECT_EQ(dc.font(), font);
    EXPECT_EQ(dc.textColor(), QColor(Qt::yellow));
    EXPECT_EQ(dc.bkColor(), QColor(Qt::cyan));
    EXPECT_EQ(dc.bkMode(), gdi::BkMode::Opaque);
    EXPECT_FALSE(page.cache().fontKeyValid);
    // The drawing ran: the cache holds the last object's settings.
    EXPECT_EQ(page.cache().penValue, 5);
    // Both values are the line's. The box before it had pen=-1 and bkMode=2.
    EXPECT_EQ(page.cache().bkMode, 1);
}

// For this kind the draw call succeeds and leaves the page white, though both objects are valid
// and would print on other kinds.
TEST(Walk, RecordKindDrawsNoShapesOrTexts)
{
    DrawnPage::Options record;
    record.kind = ML_KIND_RECORD;
    DrawnPage page(kFont
                       + QStringLiteral("box x=10 y=10 width=20 height=20 pen=1 brush=1\n"
                                        "text text=\"AB\" font=0 size=30 widthPercent=100 x=10 y=50 width=140 "
                                        "height=60 lineSpacing=128 charSpacing=128\n"),
                   record);
    ASSERT_EQ(page.draw(1), 0);
    EXPECT_TRUE(blank(page));
}

TEST(Walk, BigItemsDrawNothingYet)
{
    DrawnPage page(QStringLiteral("big definition=\"B\" fixed=1 content=11 x=10 y=10 width=50 height=50\n"
                                  "big definition=\"I\" fixed=0 content=12 x=10 y=10 width=50 height=50\n"
                                  "big definition=\"G\" fixed=1 content=13 x=10 y=10 width=50 height=50\n"));
    // Slot 1 is the item with fixed=0, so the variable part meets an item that has a value.
    page.page().setBigValue(1, "image.bmp");
    for (int part : {1, 2, 3})
        EXPECT_EQ(page.draw(part), 0) << part;
    EXPECT_TRUE(blank(page));
}

// The order of the checks shows in the results: a bad part is reported although no document is
// started either, so the part is looked at before the document. After mlClose() the same number is
// no longer a handle.
TEST(DrawFormExport, HandlePartAndDocumentChecks)
{
    EXPECT_EQ(mlDrawForm(0, 1), ML_ERR_HANDLE);
    const int32_t handle = mlCreate(ML_KIND_PRINTER, 0, 0, 0, 0, 0, nullptr);
    ASSERT_GT(handle, 0);
    EXPECT_EQ(mlDrawForm(handle, 0), ML_ERR_PARAMETER);
    EXPECT_EQ(mlDrawForm(handle, 4), ML_ERR_PARAMETER);
    EXPECT_EQ(mlDrawForm(handle, 1), ML_ERR_DOC_NOT_STARTED);
    EXPECT_EQ(mlClose(handle), 0);
    EXPECT_EQ(mlDrawForm(handle, 1), ML_ERR_HANDLE);
    EXPECT_EQ(mlProcByOrdinal(ML_ORD_DRAW_FORM), reinterpret_cast<void*>(&mlDrawForm));
}

// The engine's core on the platform's devices for one test; the empty layer comes back after it.
class PlatformDevices {
public:
    PlatformDevices()
    {
        auto devices = std::make_unique<PlatformDeviceAccess>();
        // Taken before the move, because the unique_ptr is empty afterwards. The pointer stays
        // good until the destructor installs something else.
        m_devices = devices.get();
        installDeviceAccess(std::move(devices));
    }
    ~PlatformDevices() { installDeviceAccess(nullptr); }
    // A copy's destructor would take the devices away while the original still uses them.
    PlatformDevices(const PlatformDevices&) = delete;
    PlatformDevices& operator=(const PlatformDevices&) = delete;

    // A white bitmap context known to the engine by its handle.
    MLHDC bitmap(QSize size, int resolution, gdi::BitmapDC*& dc)
    {
        // The device layer owns the bitmap from adopt() on; dc is only a view for reading pixels
        // back. The one resolution serves both axes.
        auto made = std::make_unique<gdi::BitmapDC>(size, resolution, resolution);
        dc = made.get();
        return m_devices->adopt(std::move(made));
    }

private:
    PlatformDeviceAccess* m_devices;
};

TEST(WindowInstance, DrawsOnItsWindowContextWithPensOfThePrinter)
{
    // Declared first and so destroyed last: the context below is gone before its devices are.
    PlatformDevices devices;
    gdi::BitmapDC* window = nullptr;
    gdi::BitmapDC* printer = nullptr;
    // At 1440 dots per inch one twip is one pixel, so the form's coordinates can be used directly
    // as pixel positions.
    const MLHDC windowDC = devices.bitmap(QSize(200, 200), 1440, window);
    const MLHDC printerDC = devices.bitmap(QSize(20, 20), 480, printer);
    formfixture::FormFolder folder;
    const QByteArray path = folder.write(QStringLiteral("lines.mfm"),
                                         formfixture::compile(QStringLiteral("form\npage key=\"P\"\n"
                                                                             "line x=20 y=100 dx=100 dy=0 pen=3\n")));
    MlContext context;
    MlContext::Creation creation;
    creation.kind = ML_KIND_WINDOW;
    creation.window = 1;
    creation.printerDC = printerDC;
    creation.windowDC = windowDC;
    ASSERT_EQ(context.create(creation), 0);
    ASSERT_EQ(context.setForm(path.constData(), 1, nullptr, 100, 0, 0), 0);
    ASSERT_EQ(context.startDoc("doc", nullptr), 0);
    ASSERT_EQ(context.drawForm(1), 0);
    // Three printer pixels at 480 dpi are nine at 1440.
    int width = 0;
    // Column 70 is the middle of the line, which runs from x=20 to x=120, so the shape of its ends
    // does not matter. The non-white pixels in that column are its thickness.
    for (int y = 0; y < 200; ++y)
        width += window->pixel(70, y) != QColor(Qt::white) ? 1 : 0;
    EXPECT_EQ(width, 9);
    EXPECT_EQ(printer->image().pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(context.endPage(), 0);
    EXPECT_EQ(context.endDoc(), 0);
}

}  // namespace
