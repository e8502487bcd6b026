/*
 * Prints into a PDF file through a printer context and checks what is left on disk. A document
 * runs startDoc, then startPage, drawing and endPage for each page, then endDoc or abortDoc. The
 * tests follow that order once in full, once cut short by an abort and once with steps out of
 * turn. Finished files are read back with the PDF tools.
 */
#include "CupsTest.h"

#include "platform/fonts/Fonts.h"
#include "platform/spooler/PrinterDC.h"
#include "support/PdfTools.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using spooler::Error;

// Fixes A4 at 600 dpi whatever the queue's defaults are, because the tests compute positions from
// that resolution. The error is dropped here, so callers must check the pointer before using it.
std::unique_ptr<spooler::PrinterDC> a4Printer()
{
    auto created = spooler::PrinterDC::create(
        QStringLiteral("PDF"), gdi::PageFormat{QPageSize(QPageSize::A4), QPageLayout::Portrait, 600, true});
    return std::move(created.value);
}

gdi::Font mincho(int height)
{
    gdi::Font::Spec spec;
    spec.face = fonts::kMincho;
    spec.height = height;
    return gdi::Font(spec);
}

TEST_F(CupsTest, OutputFileReceivesThePdfOfTheDocumentAndNoJob)
{
    const auto dc = a4Printer();
    ASSERT_TRUE(dc);
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("レース.pdf"));
    ASSERT_EQ(dc->startDoc(QStringLiteral("to file"), out), Error::None);
    // Zero stands for no job: the output goes to the file and not to the queue.
    EXPECT_EQ(dc->jobId(), 0);

    const int w = dc->caps().physicalWidth;
    const int h = dc->caps().physicalHeight;
    // 600 / 4 is 150 device pixels, which is 18 points in the finished PDF.
    const int mark = 600 / 4;  // a quarter inch
    dc->select(mincho(200));
    dc->select(gdi::Brush::solid(Qt::black));
    dc->setBkMode(gdi::BkMode::Transparent);
    ASSERT_EQ(dc->startPage(), Error::None);
    ASSERT_TRUE(dc->textOut(600, 600, QStringLiteral("第一頁 page one")));
    // Squares in the paper's corners: the page has no margins.
    ASSERT_TRUE(dc->rectangle(0, 0, mark, mark));
    ASSERT_TRUE(dc->rectangle(w - mark, h - mark, w, h));
    ASSERT_EQ(dc->endPage(), Error::None);
    ASSERT_EQ(dc->startPage(), Error::None);
    ASSERT_TRUE(dc->textOut(600, 600, QStringLiteral("第二頁 page two")));
    ASSERT_EQ(dc->endPage(), Error::None);
    ASSERT_EQ(dc->endDoc(), Error::None);

    ASSERT_TRUE(QFile::exists(out));
    EXPECT_EQ(testsupport::pdfPageCount(out), 2);
    EXPECT_TRUE(testsupport::pdfPageSize(out).startsWith(QStringLiteral("595 x 842 pts")));
    const QString first = testsupport::pdfText(out, 1);
    const QString second = testsupport::pdfText(out, 2);
    EXPECT_TRUE(first.contains(QStringLiteral("第一頁 page one"))) << first.toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("第二頁 page two"))) << second.toStdString();
    EXPECT_FALSE(first.contains(QStringLiteral("page two")));

    // 72 dpi: one pixel a point; the quarter inch squares are 18 pixels.
    const QImage page = testsupport::pdfPageImage(out, 1, 72);
    ASSERT_EQ(page.size(), QSize(595, 842));
    EXPECT_LT(qGray(page.pixel(0, 0)), 64);
    // The first square covers pixels 0 to 17, so 16 is inside and 20 outside. The last one starts
    // at 595 - 18 = 577 across and 842 - 18 = 824 down, so 578,825 is inside and 574,821 outside.
    // Keeping off the edges themselves leaves room for smoothing.
    EXPECT_LT(qGray(page.pixel(16, 16)), 64);
    EXPECT_GT(qGray(page.pixel(20, 20)), 192);
    EXPECT_LT(qGray(page.pixel(594, 841)), 64);
    EXPECT_LT(qGray(page.pixel(578, 825)), 64);
    EXPECT_GT(qGray(page.pixel(574, 821)), 192);
}

TEST_F(CupsTest, AbortLeavesTheOutputFileAsItWas)
{
    const auto dc = a4Printer();
    ASSERT_TRUE(dc);
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("kept.pdf"));
    {
        // The inner block closes the file, so its bytes are on disk before the document starts.
        QFile earlier(out);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    ASSERT_EQ(dc->startDoc(QStringLiteral("dropped"), out), Error::None);
    ASSERT_EQ(dc->startPage(), Error::None);
    dc->rectangle(0, 0, 100, 100);
    // The abort comes with a page still open, which it has to accept, unlike endDoc.
    ASSERT_EQ(dc->abortDoc(), Error::None);
    QFile kept(out);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("earlier"));

    // A folder that does not exist is reported by startDoc itself, and the context must not be
    // left inside a document.
    EXPECT_EQ(dc->startDoc(QStringLiteral("nowhere"), dir.filePath(QStringLiteral("missing/out.pdf"))),
              Error::OutputFileFailed);
    EXPECT_FALSE(dc->inDocument());
}

TEST_F(CupsTest, DocumentStepsOutOfOrderAreRefused)
{
    const auto dc = a4Printer();
    ASSERT_TRUE(dc);
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("steps.pdf"));
    EXPECT_EQ(dc->startPage(), Error::NoDocument);
    EXPECT_EQ(dc->endPage(), Error::NoDocument);
    EXPECT_EQ(dc->endDoc(), Error::NoDocument);
    EXPECT_EQ(dc->abortDoc(), Error::NoDocument);

    ASSERT_EQ(dc->startDoc(QStringLiteral("steps"), out), Error::None);
    EXPECT_EQ(dc->startDoc(QStringLiteral("again"), out), Error::DocumentStarted);
    EXPECT_EQ(dc->endPage(), Error::NoPage);
    // Drawing needs an open page, not just an open document.
    EXPECT_FALSE(dc->rectangle(0, 0, 10, 10));
    ASSERT_EQ(dc->startPage(), Error::None);
    EXPECT_EQ(dc->startPage(), Error::PageStarted);
    EXPECT_EQ(dc->endDoc(), Error::PageStarted);
    ASSERT_EQ(dc->endPage(), Error::None);
    EXPECT_EQ(dc->endPage(), Error::NoPage);
    ASSERT_EQ(dc->endDoc(), Error::None);
    // Refused steps leave the document as it was: it can still be finished, and it holds just the
    // one page that was started properly.
    EXPECT_EQ(testsupport::pdfPageCount(out), 1);
}

}  // namespace
