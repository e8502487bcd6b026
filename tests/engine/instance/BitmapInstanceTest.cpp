/*
 * Drives bitmap output through the exported ml calls and checks the files left in a temporary
 * folder. The fixture keeps one instance handle, made by its create helper and closed in TearDown,
 * so a test goes from creation through mlStartDoc and mlEndPage to reading the result back. A page
 * reaches the file at mlEndPage, and a later page of the document overwrites the same file, which
 * is why images are loaded between pages. The first tests use bare printer instances and look at
 * the order in which mlCreateBitmap refuses its arguments.
 */
#include "engine/include/mlreport.h"
#include "support/CaseName.h"
#include "tests/engine/support/FormFixture.h"
#include "tests/engine/support/WindowOnPrintServer.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <string>

namespace {

struct SizeCase {
    int32_t width;
    int32_t height;
};

// The checks before any context is looked at: a printer instance without a printer has none.
class CreateBitmapSizes : public ::testing::TestWithParam<SizeCase> { };

// The next test gets ML_ERR_DC_CREATE for 100 x 100 from an instance opened the same way, so
// ML_ERR_PARAMETER here proves that the size is checked before the missing context is noticed.
TEST_P(CreateBitmapSizes, AreRefusedAsParameterErrors)
{
    const int32_t handle = mlOpen(ML_KIND_PRINTER, 0, 0, 0);
    ASSERT_GT(handle, 0);
    EXPECT_EQ(mlCreateBitmap(handle, GetParam().width, GetParam().height), ML_ERR_PARAMETER);
    mlClose(handle);
}

INSTANTIATE_TEST_SUITE_P(BitmapInstance, CreateBitmapSizes,
                         ::testing::Values(SizeCase{0, 100}, SizeCase{100, 0}, SizeCase{-1, 100}, SizeCase{100, -5},
                                           SizeCase{INT32_MIN, INT32_MIN}),
                         [](const auto& info) {
                             // GoogleTest takes only letters, digits and underscores in a case
                             // name, and sizes such as "-1x100" bring a minus sign, so the text
                             // goes through caseName first.
                             return testsupport::caseName(std::to_string(info.param.width) + "x"
                                                          + std::to_string(info.param.height));
                         });

// With a valid size the remaining refusals show: handle 0, a live instance without a context, and
// a handle that was valid until mlClose. The last must give ML_ERR_HANDLE again, not
// ML_ERR_DC_CREATE.
TEST(BitmapInstance, CreateBitmapNeedsALiveInstanceAndAContext)
{
    EXPECT_EQ(mlCreateBitmap(0, 100, 100), ML_ERR_HANDLE);
    const int32_t handle = mlOpen(ML_KIND_PRINTER, 0, 0, 0);
    ASSERT_GT(handle, 0);
    EXPECT_EQ(mlCreateBitmap(handle, 100, 100), ML_ERR_DC_CREATE);
    ASSERT_EQ(mlClose(handle), 0);
    EXPECT_EQ(mlCreateBitmap(handle, 100, 100), ML_ERR_HANDLE);
}

// Reads the size straight from the BMP headers, 14 bytes of file header and 40 of info header,
// with the width at offset 18 and the height at 22, both little-endian. A missing, short or
// foreign file gives the invalid QSize(-1, -1), which equals no expected size.
QSize bitmapSize(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = file.read(54);
    if (head.size() < 54 || !head.startsWith("BM"))
        return {};
    return QSize(qFromLittleEndian<int32_t>(head.constData() + 18), qFromLittleEndian<int32_t>(head.constData() + 22));
}

// Bitmap instances on a window of this process and the test server's default printer.
class BitmapInstanceOnPrinter : public WindowOnPrintServer {
protected:
    // Tests leave the closing to this method, so an instance is also closed after a failed ASSERT.
    // It runs before m_dir is destroyed, hence before the output folder goes. The handle stays 0
    // in tests that call mlCreate themselves.
    void TearDown() override
    {
        if (m_handle > 0)
            mlClose(m_handle);
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Callers take constData() of this temporary inside the call that uses it; a pointer kept
    // beyond that statement would dangle.
    QByteArray output(const QString& name) const { return QFile::encodeName(path(name)); }
    QStringList entries() const
    {
        // Hidden entries are listed too, so a stray dot file beside the output would fail the
        // comparisons.
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    // An instance of the kind writing to the named file; the test fails when it cannot be made.
    void create(int32_t kind, int32_t width, int32_t height, const char* outputName)
    {
        m_handle = mlCreate(kind, window(), 0, 0, width, height, outputName);
        ASSERT_GT(m_handle, 0) << "open error " << mlGetOpenError();
    }
    // Makes a page after the first one. mlStartDoc already leaves a page open, but after mlEndPage
    // another mlEndPage gives ML_ERR_PAGE_NOT_STARTED until some call starts a page. The form in
    // EachPageStartsWhite holds a box and no field, so the expected error is the same there.
    void page() const
    {
        // A field call starts the page; the instance has no form, so no field is found.
        EXPECT_EQ(mlSetFieldText(m_handle, "NAME", "v"), ML_ERR_NO_FIELD);
        EXPECT_EQ(mlEndPage(m_handle), 0);
    }

    QTemporaryDir m_dir;
    int32_t m_handle = 0;
};

// The separate flag is needed because a std::string cannot hold a null pointer.
struct PathCase {
    const char* what;
    std::string path;
    bool null = false;
};

class BitmapCreationPaths : public BitmapInstanceOnPrinter, public ::testing::WithParamInterface<PathCase> { };

// mlCreate itself answers just ML_ERR_OPEN; the cause has to be fetched with mlGetOpenError.
TEST_P(BitmapCreationPaths, AreRefusedWithAParameterError)
{
    const PathCase& c = GetParam();
    EXPECT_EQ(mlCreate(ML_KIND_BITMAP, window(), 0, 0, 2540, 2540, c.null ? nullptr : c.path.c_str()), ML_ERR_OPEN);
    EXPECT_EQ(mlGetOpenError(), ML_ERR_PARAMETER);
}

// The long path is 5 + 256 = 261 bytes, one over the limit.
INSTANTIATE_TEST_SUITE_P(BitmapInstance, BitmapCreationPaths,
                         ::testing::Values(PathCase{"null", "", true}, PathCase{"empty", ""},
                                           // A name cut to 260 bytes would name another file.
                                           PathCase{"longer_than_260_bytes", "/tmp/" + std::string(256, 'p')}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(BitmapInstanceOnPrinter, SizeComesFromTheWindowResolution)
{
    create(ML_KIND_BITMAP, 2540, 5080, output(QStringLiteral("page.bmp")).constData());
    ASSERT_EQ(mlStartDoc(m_handle, "doc", ""), 0);
    ASSERT_EQ(mlEndPage(m_handle), 0);
    // An inch and two at the window's resolution, in the steps v * 100 / (254000 / dpi).
    const int step = 254000 / dpi();
    // At 96 dpi the step is 254000 / 96 = 2645, giving 254000 / 2645 = 96 and 508000 / 2645 = 192
    // pixels. The integer divisions must be done in this order to match.
    EXPECT_EQ(bitmapSize(path(QStringLiteral("page.bmp"))), QSize(254000 / step, 508000 / step));
}

TEST_F(BitmapInstanceOnPrinter, ADocumentOfThreePagesLeavesTheThirdPage)
{
    create(ML_KIND_BITMAP, 1000, 1000, output(QStringLiteral("pages.bmp")).constData());
    ASSERT_EQ(mlStartDoc(m_handle, "three", ""), 0);
    ASSERT_EQ(mlEndPage(m_handle), 0);
    // Each later page on a bitmap of its own width tells the pages apart in the file.
    ASSERT_EQ(mlCreateBitmap(m_handle, 2000, 1000), 0);
    page();
    ASSERT_EQ(mlCreateBitmap(m_handle, 3000, 1000), 0);
    page();
    ASSERT_EQ(mlEndDoc(m_handle), 0);
    const int step = 254000 / dpi();
    // At 96 dpi the three pages would be 37, 75 and 113 pixels wide (100000, 200000 and 300000
    // over 2645), so the width names the page that was written last.
    EXPECT_EQ(bitmapSize(path(QStringLiteral("pages.bmp"))), QSize(300000 / step, 100000 / step));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("pages.bmp")});
    const QImage image(path(QStringLiteral("pages.bmp")));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
}

TEST_F(BitmapInstanceOnPrinter, EachPageStartsWhite)
{
    // A page-sized black box, drawn on the first page only.
    formfixture::FormFolder forms;
    const QByteArray form = forms.write(
        QStringLiteral("black.mfm"),
        formfixture::compile(QStringLiteral("form colorMode=1\n"
                                            "page key=\"P\" paper=5 orientation=1 width=1440 height=1440\n"
                                            "box x=0 y=0 width=1440 height=1440 pen=0 brush=1 color=0\n")));
    create(ML_KIND_BITMAP, 2540, 2540, output(QStringLiteral("page.bmp")).constData());
    ASSERT_EQ(mlSetForm(m_handle, form.constData(), 1, "", 100, 0, 0), 0);
    ASSERT_EQ(mlStartDoc(m_handle, "doc", ""), 0);
    ASSERT_EQ(mlDrawForm(m_handle, ML_PART_ALL), 0);
    ASSERT_EQ(mlEndPage(m_handle), 0);
    // Loaded before the second page ends, because that page is written over this file.
    const QImage drawn(path(QStringLiteral("page.bmp")));
    ASSERT_FALSE(drawn.isNull());
    EXPECT_EQ(drawn.pixelColor(drawn.width() / 2, drawn.height() / 2), QColor(Qt::black));
    page();
    const QImage next(path(QStringLiteral("page.bmp")));
    // A file that failed to load has size 0 x 0, so this also stops the test before a pixel of a
    // null image is read.
    ASSERT_EQ(next.size(), drawn.size());
    EXPECT_EQ(next.pixelColor(next.width() / 2, next.height() / 2), QColor(Qt::white));
}

TEST_F(BitmapInstanceOnPrinter, TheDocumentsOutputNameReplacesThePath)
{
    create(ML_KIND_BITMAP, 1000, 1000, output(QStringLiteral("created.bmp")).constData());
    ASSERT_EQ(mlStartDoc(m_handle, "doc", output(QStringLiteral("named.bmp")).constData()), 0);
    ASSERT_EQ(mlEndPage(m_handle), 0);
    // The single entry also shows that creating the instance left no created.bmp behind.
    EXPECT_EQ(entries(), QStringList{QStringLiteral("named.bmp")});
}

// The name has 5 + 256 = 261 bytes. The refusal must not disturb the path given at creation, which
// the empty name then falls back to.
TEST_F(BitmapInstanceOnPrinter, AnOutputNameLongerThan260BytesIsRefused)
{
    create(ML_KIND_BITMAP, 1000, 1000, output(QStringLiteral("created.bmp")).constData());
    const std::string longName = "/tmp/" + std::string(256, 'n');
    EXPECT_EQ(mlStartDoc(m_handle, "doc", longName.c_str()), ML_ERR_PARAMETER);
    // The document did not start, and the instance writes where it did.
    EXPECT_EQ(mlEndPage(m_handle), ML_ERR_DOC_NOT_STARTED);
    ASSERT_EQ(mlStartDoc(m_handle, "doc", ""), 0);
    ASSERT_EQ(mlEndPage(m_handle), 0);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("created.bmp")});
}

// The folder is checked when the path is given to mlCreate; a path given to mlStartDoc fails
// later, at mlEndPage, as the next test shows.
TEST_F(BitmapInstanceOnPrinter, AMissingOutputFolderIsRefusedAtCreation)
{
    const QByteArray missing = output(QStringLiteral("missing/page.bmp"));
    EXPECT_EQ(mlCreate(ML_KIND_BITMAP, window(), 0, 0, 1000, 1000, missing.constData()), ML_ERR_OPEN);
    EXPECT_EQ(mlGetOpenError(), ML_ERR_FILE_CREATE);
}

TEST_F(BitmapInstanceOnPrinter, APageThatCannotBeCreatedIsReportedAndTheDocumentGoesOn)
{
    create(ML_KIND_BITMAP, 1000, 1000, output(QStringLiteral("page.bmp")).constData());
    // The document's output name replaces the path; its folder is missing.
    ASSERT_EQ(mlStartDoc(m_handle, "doc", output(QStringLiteral("missing/page.bmp")).constData()), 0);
    EXPECT_EQ(mlEndPage(m_handle), ML_ERR_FILE_CREATE);
    EXPECT_TRUE(entries().isEmpty()) << entries().join(u' ').toStdString();
    // The page ended all the same.
    EXPECT_EQ(mlEndPage(m_handle), ML_ERR_PAGE_NOT_STARTED);
    EXPECT_EQ(mlEndDoc(m_handle), 0);
}

// Unlike a bitmap instance, a window instance has no path from its creation, so an empty output
// name means no file. The same bitmap serves the second document.
TEST_F(BitmapInstanceOnPrinter, AWindowInstanceOnABitmapWritesOnlyWithAnOutputName)
{
    create(ML_KIND_WINDOW, 0, 0, nullptr);
    ASSERT_EQ(mlCreateBitmap(m_handle, 1000, 1000), 0);
    ASSERT_EQ(mlStartDoc(m_handle, "doc", ""), 0);
    ASSERT_EQ(mlEndPage(m_handle), 0);
    EXPECT_TRUE(entries().isEmpty()) << entries().join(u' ').toStdString();
    ASSERT_EQ(mlEndDoc(m_handle), 0);
    ASSERT_EQ(mlStartDoc(m_handle, "doc", output(QStringLiteral("window.bmp")).constData()), 0);
    ASSERT_EQ(mlEndPage(m_handle), 0);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("window.bmp")});
}

TEST_F(BitmapInstanceOnPrinter, TheBitmapIsTheDrawingContextUntilClose)
{
    create(ML_KIND_WINDOW, 0, 0, nullptr);
    const int32_t windowDC = mlGetLong(m_handle, ML_GET_DC);
    ASSERT_EQ(mlCreateBitmap(m_handle, 1000, 1000), 0);
    const int32_t bitmapDC = mlGetLong(m_handle, ML_GET_DC);
    EXPECT_NE(bitmapDC, windowDC);
    // A second bitmap replaces the first, not the window.
    ASSERT_EQ(mlCreateBitmap(m_handle, 2000, 1000), 0);
    // Differing from both earlier contexts rules out that the first bitmap was kept or that the
    // window's context came back.
    EXPECT_NE(mlGetLong(m_handle, ML_GET_DC), bitmapDC);
    EXPECT_NE(mlGetLong(m_handle, ML_GET_DC), windowDC);
}

}  // namespace
