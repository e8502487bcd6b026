/*
 * Checks the engine's C interface on instances that never start a document, so what is seen is the
 * handling of handles, arguments and errors rather than any output. Except for the opens meant to
 * fail, each test opens a printer instance with no context, makes its calls and closes the handle.
 * A failed open returns ML_ERR_OPEN and leaves its reason in mlGetOpenError, which takes no handle
 * and so must be read before the next open. The tables pair accepted values with refused
 * neighbours. The last test repeats the basic calls through functions looked up by ordinal.
 */
#include "engine/include/mlreport.h"
#include "support/CaseName.h"

#include <QLibrary>

#include <gtest/gtest.h>

#include <string>

namespace {

// Handles that stand for no window or context of the drawing layer.
constexpr MLHWND kNoSuchWindow = 0x7FFF0001;
constexpr MLHDC kNoSuchDC = 0x7FFF0002;

// Opens the plainest instance there is, with no window, contexts or text. The result is passed on
// unchecked, so callers first assert that it is above zero, and they close the handle themselves.
int32_t printerInstance()
{
    return mlCreate(ML_KIND_PRINTER, 0, 0, 0, 0, 0, nullptr);
}

// One open that must fail. The return value is the same for every case, so a row holds only the
// arguments and the detailed reason expected afterwards.
struct OpenCase {
    const char* what;
    int32_t kind;
    MLHWND window;
    MLHDC printerDC;
    MLHDC windowDC;
    // Chooses the entry point: mlOpen when true, mlCreate otherwise. The two differ in what they
    // accept; the bitmap kind, for example, is refused by mlOpen as a wrong kind.
    bool openOnly;
    int32_t openError;
};

class OpenErrors : public ::testing::TestWithParam<OpenCase> { };

TEST_P(OpenErrors, FailWithTheirReason)
{
    const OpenCase& c = GetParam();
    const int32_t rc = c.openOnly ? mlOpen(c.kind, c.window, c.printerDC, c.windowDC)
                                  : mlCreate(c.kind, c.window, c.printerDC, c.windowDC, 0, 0, nullptr);
    EXPECT_EQ(rc, ML_ERR_OPEN);
    // Read straight after the failed call, because a later successful open would set the reason
    // back to 0.
    EXPECT_EQ(mlGetOpenError(), c.openError);
}

// The contexts decide which reason a window case reaches. With kNoSuchWindow and both contexts 0,
// the engine finds no context for the window and reports ML_ERR_OPEN_WINDOW_DC. With the same
// window but kNoSuchDC for both, it has contexts to ask and fails on the resolution instead. The
// bitmap row passes a window that does not exist and still expects the kind error, so the kind
// counts before the window.
INSTANTIATE_TEST_SUITE_P(
    Instances, OpenErrors,
    ::testing::Values(OpenCase{"kind 0", 0, 0, 0, 0, false, ML_ERR_OPEN_KIND},
                      OpenCase{"kind 6", 6, 0, 0, 0, false, ML_ERR_OPEN_KIND},
                      OpenCase{"mlOpen kind 3", ML_KIND_BITMAP, kNoSuchWindow, 0, 0, true, ML_ERR_OPEN_KIND},
                      OpenCase{"mlOpen kind 0", 0, 0, 0, 0, true, ML_ERR_OPEN_KIND},
                      OpenCase{"window kind without window", ML_KIND_WINDOW, 0, 0, 0, false, ML_ERR_OPEN_NO_WINDOW},
                      OpenCase{"window without a context", ML_KIND_WINDOW, kNoSuchWindow, 0, 0, true,
                               ML_ERR_OPEN_WINDOW_DC},
                      OpenCase{"printer context without resolution", ML_KIND_PRINTER, 0, kNoSuchDC, 0, false,
                               ML_ERR_OPEN_PRINTER_RESOLUTION},
                      OpenCase{"window context without resolution", ML_KIND_WINDOW, kNoSuchWindow, kNoSuchDC, kNoSuchDC,
                               false, ML_ERR_OPEN_WINDOW_RESOLUTION}),
    testsupport::CaseNameOfWhat());

// Fails an open on purpose first. Without that, the 0 read after the good open could just be the
// starting value and would not prove a reset.
TEST(Instance, PrinterKindWithoutContextOpensAndResetsTheOpenError)
{
    ASSERT_EQ(mlCreate(0, 0, 0, 0, 0, 0, nullptr), ML_ERR_OPEN);
    ASSERT_EQ(mlGetOpenError(), ML_ERR_OPEN_KIND);

    const int32_t handle = mlOpen(ML_KIND_PRINTER, 0, 0, 0);
    ASSERT_GT(handle, 0);
    EXPECT_EQ(mlGetOpenError(), 0);
    // An instance opened without a context has none to report yet, and the answer is 0 rather than
    // an error.
    EXPECT_EQ(mlGetLong(handle, ML_GET_DC), 0);
    EXPECT_EQ(mlClose(handle), 0);
}

// Keeps a second instance open throughout, so the refusals are shown to depend on the handle
// passed and not on whether the engine has instances at all.
TEST(Instance, ClosedAndUnknownHandlesAreRefused)
{
    const int32_t first = printerInstance();
    const int32_t second = printerInstance();
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    EXPECT_NE(first, second);
    ASSERT_EQ(mlClose(first), 0);

    char buffer[80] = {};
    // Covers a handle that was closed, zero, a negative number and one not given out so far: if
    // second is 2, the last is 1002.
    for (const int32_t handle : {first, 0, -5, second + 1000}) {
        SCOPED_TRACE(handle);
        EXPECT_EQ(mlClose(handle), ML_ERR_HANDLE);
        // The value is one a live instance accepts, so the error can only come from the handle.
        // The field calls further down show the same order: no document is started either, yet
        // ML_ERR_HANDLE is what comes back.
        EXPECT_EQ(mlSetLong(handle, ML_FRAME, 1), ML_ERR_HANDLE);
        EXPECT_EQ(mlGetLong(handle, ML_GET_PAGE_COUNT), ML_ERR_HANDLE);
        EXPECT_EQ(mlSetString(handle, ML_SEPARATOR, ";"), ML_ERR_HANDLE);
        EXPECT_EQ(mlGetString(handle, ML_GET_TITLE_1, buffer), ML_ERR_HANDLE);
        EXPECT_EQ(mlSetForm(handle, "x.mfm", 1, "", 100, 0, 0), ML_ERR_HANDLE);
        EXPECT_EQ(mlSetFieldText(handle, "NAME", "v"), ML_ERR_HANDLE);
        EXPECT_EQ(mlSetFieldGrid(handle, "GRID", 1, "v"), ML_ERR_HANDLE);
        EXPECT_EQ(mlSetFieldBarcode(handle, "CODE", "123", buffer), ML_ERR_HANDLE);
        EXPECT_EQ(mlSetFieldImage(handle, "IMAGE", "a.bmp"), ML_ERR_HANDLE);
        EXPECT_EQ(mlSetFieldGraph(handle, "GRAPH", "1"), ML_ERR_HANDLE);
        EXPECT_EQ(mlGetFieldPoint(handle, "NAME", buffer), ML_ERR_HANDLE);
    }
    // A new instance never takes over a closed handle.
    const int32_t third = printerInstance();
    EXPECT_NE(third, first);
    EXPECT_EQ(mlClose(third), 0);
    EXPECT_EQ(mlClose(second), 0);
}

// One mlSetLong call and its result: 0 when the value is taken, an error code when it is refused.
struct LongCase {
    int32_t id;
    int32_t value;
    int32_t expected;
};

// Runs all rows on one instance and judges them by the return value alone; the stored setting is
// not read back.
TEST(Instance, SetLongAcceptsEachIdWithinItsRange)
{
    const int32_t handle = printerInstance();
    ASSERT_GT(handle, 0);
    // Rows sit on the edges of each range. ML_BRUSH has a gap: 0 to 39 and 1000 pass, while 40 and
    // 999 fail. ML_BK_MODE starts at 1, so 0 is refused there. Colours end at 24 bits: 0xFFFFFF
    // passes and 0x1000000, one higher, fails. The last five rows use ids that are refused
    // themselves.
    const LongCase cases[] = {
        {ML_PEN_WIDTH, 0, 0},
        {ML_PEN_WIDTH, 50, 0},
        {ML_PEN_WIDTH, -1, ML_ERR_PARAMETER},
        {ML_PEN_STYLE, 4, 0},
        {ML_PEN_STYLE, 5, ML_ERR_PARAMETER},
        {ML_PEN_STYLE, -1, ML_ERR_PARAMETER},
        {ML_BRUSH, 0, 0},
        {ML_BRUSH, 39, 0},
        {ML_BRUSH, 1000, 0},
        {ML_BRUSH, 40, ML_ERR_PARAMETER},
        {ML_BRUSH, -1, ML_ERR_PARAMETER},
        {ML_BRUSH, 999, ML_ERR_PARAMETER},
        {ML_FRAME, 1, 0},
        {ML_FRAME, 2, ML_ERR_PARAMETER},
        {ML_BK_MODE, 1, 0},
        {ML_BK_MODE, 2, 0},
        {ML_BK_MODE, 0, ML_ERR_PARAMETER},
        {ML_BK_MODE, 3, ML_ERR_PARAMETER},
        {ML_COLOR_MODE, 1, 0},
        {ML_COLOR_MODE, 2, ML_ERR_PARAMETER},
        {ML_TEXT_COLOR, 0xFFFFFF, 0},
        {ML_TEXT_COLOR, 0x1000000, ML_ERR_PARAMETER},
        {ML_TEXT_COLOR, -1, ML_ERR_PARAMETER},
        {ML_BK_COLOR, 0x0000FF, 0},
        {ML_BK_COLOR, 0x1000000, ML_ERR_PARAMETER},
        {ML_TRUNCATE, 1, 0},
        {ML_TRUNCATE, 2, ML_ERR_PARAMETER},
        {ML_DIALOG_TO_PRINTER, 0, 0},
        {ML_DIALOG_TO_PRINTER, -1, ML_ERR_PARAMETER},
        {ML_IMAGE_STRETCH, 0, 0},
        {ML_IMAGE_STRETCH, 2, ML_ERR_PARAMETER},
        {ML_VERT_SHIFT_GAP, 1, 0},
        {ML_VERT_SHIFT_GAP, 2, ML_ERR_PARAMETER},
        {ML_VERT_HALF_PITCH, 1, 0},
        {ML_VERT_HALF_PITCH, 2, ML_ERR_PARAMETER},
        {10, 0, ML_ERR_PARAMETER},
        {0, 0, ML_ERR_PARAMETER},
        {13, 0, ML_ERR_PARAMETER},
        {89, 0, ML_ERR_PARAMETER},
        {92, 0, ML_ERR_PARAMETER},
    };
    for (const LongCase& c : cases)
        EXPECT_EQ(mlSetLong(handle, c.id, c.value), c.expected) << "id " << c.id << " value " << c.value;
    EXPECT_EQ(mlClose(handle), 0);
}

TEST(Instance, SetStringChecksTextsAndIds)
{
    const int32_t handle = printerInstance();
    ASSERT_GT(handle, 0);
    // The longest folder accepted and the first one refused. Both strings must outlive the table
    // below, which keeps only their c_str() pointers.
    const std::string folder256(256, 'f');
    const std::string folder257(257, 'f');
    struct Case {
        int32_t id;
        const char* text;
        int32_t expected;
    };
    // Empty and null texts are judged by id. ML_FILL_CHAR takes both, ML_SEPARATOR and
    // ML_FORM_FOLDER refuse both, and a text slot takes an empty text but refuses null.
    const Case cases[] = {
        {ML_FORM_FOLDER, "", ML_ERR_PARAMETER},
        {ML_FORM_FOLDER, nullptr, ML_ERR_PARAMETER},
        {ML_FORM_FOLDER, folder257.c_str(), ML_ERR_PARAMETER},
        {ML_FORM_FOLDER, folder256.c_str(), 0},
        {ML_IMAGE_FOLDER, "", ML_ERR_PARAMETER},
        {ML_IMAGE_FOLDER, folder257.c_str(), ML_ERR_PARAMETER},
        {ML_IMAGE_FOLDER, "/tmp", 0},
        {ML_FILL_CHAR, "*", 0},
        {ML_FILL_CHAR, "", 0},
        {ML_FILL_CHAR, nullptr, 0},
        {ML_SEPARATOR, "|", ML_ERR_PARAMETER},
        {ML_SEPARATOR, "", ML_ERR_PARAMETER},
        {ML_SEPARATOR, nullptr, ML_ERR_PARAMETER},
        {ML_SEPARATOR, ";", 0},
        {ML_SEPARATOR, "\t", 0},
        {ML_SEPARATOR, " ", 0},
        {ML_SEPARATOR, ":", 0},
        {ML_SEPARATOR, ",", 0},
        {ML_TEXT_SLOT_1, "slot text", 0},
        {ML_TEXT_SLOT_5, "", 0},
        {ML_TEXT_SLOT_3, nullptr, ML_ERR_PARAMETER},
        {5, "x", ML_ERR_PARAMETER},
        {10, "x", ML_ERR_PARAMETER},
        {16, "x", ML_ERR_PARAMETER},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mlSetString(handle, c.id, c.text), c.expected) << "id " << c.id;
    EXPECT_EQ(mlClose(handle), 0);
}

TEST(Instance, GetStringAndGetLongWithoutForm)
{
    const int32_t handle = printerInstance();
    ASSERT_GT(handle, 0);
    char buffer[80];
    // Puts a character in the buffer so that the empty string expected below proves the call wrote
    // a terminator, even though it returns length 0.
    buffer[0] = 'x';
    EXPECT_EQ(mlGetString(handle, ML_GET_PRINTER_DEVICE, buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(mlGetString(handle, ML_GET_TITLE_1, buffer), 0);
    // A missing buffer has its own error, apart from the ML_ERR_PARAMETER given for an unknown id.
    EXPECT_EQ(mlGetString(handle, ML_GET_TITLE_1, nullptr), ML_ERR_MEMORY);
    EXPECT_EQ(mlGetString(handle, 5, buffer), ML_ERR_PARAMETER);
    EXPECT_EQ(mlGetString(handle, 0, buffer), ML_ERR_PARAMETER);

    EXPECT_EQ(mlGetLong(handle, ML_GET_PAGE_COUNT), 0);
    EXPECT_EQ(mlGetLong(handle, ML_GET_PAPER_SIZE), 0);
    EXPECT_EQ(mlGetLong(handle, ML_GET_JOB_ID), 0);
    // No printer has been chosen, so there is no margin to read.
    EXPECT_EQ(mlGetLong(handle, ML_GET_MARGIN_LEFT), ML_ERR_OPEN);
    EXPECT_EQ(mlGetLong(handle, ML_GET_MARGIN_TOP), ML_ERR_OPEN);
    EXPECT_EQ(mlGetLong(handle, 0), ML_ERR_PARAMETER);
    EXPECT_EQ(mlGetLong(handle, 12), ML_ERR_PARAMETER);
    EXPECT_EQ(mlClose(handle), 0);
}

// No document is started at any point. The first group still expects ML_ERR_PARAMETER, which shows
// that arguments are checked before the document; the second passes valid arguments and so reaches
// ML_ERR_DOC_NOT_STARTED.
TEST(Instance, FieldCallsCheckArgumentsAndNeedADocument)
{
    const int32_t handle = printerInstance();
    ASSERT_GT(handle, 0);
    char result[64];
    // Each string is one character over its limit. Grid numbers are tried the same way: 0 and 101
    // are refused, while 100 passes the check in the second group.
    const std::string name31(31, 'N');
    const std::string code51(51, '1');
    const std::string file257(257, 'f');
    EXPECT_EQ(mlSetFieldText(handle, "", "v"), ML_ERR_PARAMETER);
    EXPECT_EQ(mlSetFieldText(handle, nullptr, "v"), ML_ERR_PARAMETER);
    EXPECT_EQ(mlSetFieldText(handle, name31.c_str(), "v"), ML_ERR_PARAMETER);
    EXPECT_EQ(mlSetFieldText(handle, "NAME", nullptr), ML_ERR_PARAMETER);
    EXPECT_EQ(mlSetFieldGrid(handle, "GRID", 0, "v"), ML_ERR_PARAMETER);
    EXPECT_EQ(mlSetFieldGrid(handle, "GRID", 101, "v"), ML_ERR_PARAMETER);
    EXPECT_EQ(mlSetFieldGrid(handle, "GRID", 1, ""), ML_ERR_PARAMETER);
    EXPECT_EQ(mlSetFieldBarcode(handle, "CODE", "", result), ML_ERR_PARAMETER);
    EXPECT_EQ(mlSetFieldBarcode(handle, "CODE", code51.c_str(), result), ML_ERR_PARAMETER);
    EXPECT_EQ(mlSetFieldBarcode(handle, "CODE", "123", nullptr), ML_ERR_PARAMETER);
    EXPECT_EQ(mlSetFieldImage(handle, "IMAGE", file257.c_str()), ML_ERR_PARAMETER);
    EXPECT_EQ(mlSetFieldGraph(handle, "GRAPH", ""), ML_ERR_PARAMETER);

    EXPECT_EQ(mlSetFieldText(handle, "NAME", "v"), ML_ERR_DOC_NOT_STARTED);
    EXPECT_EQ(mlSetFieldGrid(handle, "GRID", 100, "v"), ML_ERR_DOC_NOT_STARTED);
    // The first 50 of the 51 digits are accepted. The temporary string lives until the call
    // returns, so its pointer stays valid.
    EXPECT_EQ(mlSetFieldBarcode(handle, "CODE", code51.substr(0, 50).c_str(), result), ML_ERR_DOC_NOT_STARTED);
    EXPECT_EQ(mlSetFieldImage(handle, "IMAGE", "a.bmp"), ML_ERR_DOC_NOT_STARTED);
    EXPECT_EQ(mlSetFieldGraph(handle, "GRAPH", "1"), ML_ERR_DOC_NOT_STARTED);
    EXPECT_EQ(mlClose(handle), 0);
}

using ProcByOrdinal = void* (*)(int32_t);
using CreateFn = int32_t (*)(int32_t, MLHWND, MLHDC, MLHDC, int32_t, int32_t, const char*);
using HandleFn = int32_t (*)(int32_t);
using GetLongFn = int32_t (*)(int32_t, int32_t);
using NoArgFn = int32_t (*)();

// Acts as a caller that resolves a single name, mlProcByOrdinal, and gets every other function
// from it by number.
TEST(Instance, CallerBindsThroughTheOrdinalLookup)
{
    QLibrary library(QStringLiteral(MLREPORT_LIBRARY));
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    const auto lookup = reinterpret_cast<ProcByOrdinal>(library.resolve("mlProcByOrdinal"));
    ASSERT_NE(lookup, nullptr);
    // Numbers just outside the valid ordinals, below the first and above the last, give a null
    // pointer.
    EXPECT_EQ(lookup(0), nullptr);
    EXPECT_EQ(lookup(ML_ORD_COUNT + 1), nullptr);

    // The lookup returns untyped pointers, so the compiler cannot check these casts. The aliases
    // above must match the header's signatures exactly, or the calls are undefined.
    const auto create = reinterpret_cast<CreateFn>(lookup(ML_ORD_CREATE));
    const auto getLong = reinterpret_cast<GetLongFn>(lookup(ML_ORD_GET_LONG));
    const auto close = reinterpret_cast<HandleFn>(lookup(ML_ORD_CLOSE));
    const auto openError = reinterpret_cast<NoArgFn>(lookup(ML_ORD_GET_OPEN_ERROR));
    ASSERT_TRUE(create && getLong && close && openError);
    EXPECT_EQ(create(9, 0, 0, 0, 0, 0, nullptr), ML_ERR_OPEN);
    EXPECT_EQ(openError(), ML_ERR_OPEN_KIND);
    const int32_t handle = create(ML_KIND_PRINTER, 0, 0, 0, 0, 0, nullptr);
    ASSERT_GT(handle, 0);
    EXPECT_EQ(getLong(handle, ML_GET_PAGE_COUNT), 0);
    EXPECT_EQ(close(handle), 0);
    EXPECT_EQ(close(handle), ML_ERR_HANDLE);

    // Each ordinal names the function the header gives it.
    const std::pair<int, void*> bound[] = {
        {ML_ORD_SET_FIELD_TEXT, reinterpret_cast<void*>(&mlSetFieldText)},
        {ML_ORD_SET_FIELD_GRID, reinterpret_cast<void*>(&mlSetFieldGrid)},
        {ML_ORD_SET_FIELD_BARCODE, reinterpret_cast<void*>(&mlSetFieldBarcode)},
        {ML_ORD_SET_FIELD_IMAGE, reinterpret_cast<void*>(&mlSetFieldImage)},
        {ML_ORD_SET_FIELD_GRAPH, reinterpret_cast<void*>(&mlSetFieldGraph)},
        {ML_ORD_SET_LONG, reinterpret_cast<void*>(&mlSetLong)},
        {ML_ORD_SET_STRING, reinterpret_cast<void*>(&mlSetString)},
        {ML_ORD_GET_LONG, reinterpret_cast<void*>(&mlGetLong)},
        {ML_ORD_GET_STRING, reinterpret_cast<void*>(&mlGetString)},
        {ML_ORD_GET_FIELD_POINT, reinterpret_cast<void*>(&mlGetFieldPoint)},
        {ML_ORD_OPEN, reinterpret_cast<void*>(&mlOpen)},
        {ML_ORD_CLOSE, reinterpret_cast<void*>(&mlClose)},
        {ML_ORD_SET_FORM, reinterpret_cast<void*>(&mlSetForm)},
        {ML_ORD_START_DOC, reinterpret_cast<void*>(&mlStartDoc)},
        {ML_ORD_END_PAGE, reinterpret_cast<void*>(&mlEndPage)},
        {ML_ORD_END_DOC, reinterpret_cast<void*>(&mlEndDoc)},
        {ML_ORD_ABORT_DOC, reinterpret_cast<void*>(&mlAbortDoc)},
        {ML_ORD_GET_OPEN_ERROR, reinterpret_cast<void*>(&mlGetOpenError)},
        {ML_ORD_CREATE, reinterpret_cast<void*>(&mlCreate)},
    };
    // Comparing addresses works only while the library loaded here is the same one the test is
    // linked to; a second copy would have its functions elsewhere.
    for (const auto& [ordinal, function] : bound)
        EXPECT_EQ(lookup(ordinal), function) << "ordinal " << ordinal;
}

}  // namespace
