#include "platform/gdi/PdfPrinterDC.h"
#include "support/PdfTools.h"

#include <QFile>
#include <QGlyphRun>
#include <QImage>
#include <QRawFont>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The document steps the spooler frames jobs with.
class PdfPages : public gdi::PdfPrinterDC {
public:
    PdfPages() : PdfPrinterDC(gdi::PageFormat{QPageSize(QPageSize::A4), QPageLayout::Portrait, 600, true}) { }
    using PdfPrinterDC::closeDocument;
    using PdfPrinterDC::closePage;
    using PdfPrinterDC::openDocument;
    using PdfPrinterDC::openPage;
};

gdi::Font face(const QString& family, int weight = 400)
{
    gdi::Font::Spec spec;
    spec.face = family;
    spec.height = -100;  // an em of 100 pixels at 600 dpi: 12 points
    spec.weight = weight;
    return gdi::Font(spec);
}

// The characters as glyphs of the selected font, each placed at the advance of those before it,
// as the engine draws its texts.
QGlyphRun runOf(const gdi::Font& font, const QString& text)
{
    const QRawFont raw = QRawFont::fromFont(font.qfont());
    const QList<quint32> glyphs = raw.glyphIndexesForString(text);
    QList<QPointF> positions;
    qreal x = 0;
    for (const QPointF& advance : raw.advancesForGlyphIndexes(glyphs)) {
        positions.append(QPointF(x, 0));
        x += advance.x();
    }
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    return run;
}

// Pixels at 100 dpi of a point drawn at 600.
QPoint at(int x, int y)
{
    return QPoint(x / 6, y / 6);
}

int darkPixels(const QImage& page, const QRect& box)
{
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            count += qGray(page.pixel(x, y)) < 128;
    return count;
}

class PdfPrinterPage : public ::testing::Test {
protected:
    // One document of the pages `draw` draws on each of `pages`.
    template <typename Draw> void print(int pages, Draw draw)
    {
        QFile file(m_pdf);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        PdfPages dc;
        ASSERT_TRUE(dc.openDocument(file, QStringLiteral("ページ")));
        for (int page = 0; page < pages; ++page) {
            ASSERT_TRUE(dc.openPage());
            dc.setBkMode(gdi::BkMode::Transparent);
            draw(dc, page);
            ASSERT_TRUE(dc.closePage());
        }
        ASSERT_TRUE(dc.closeDocument());
    }

    QTemporaryDir m_dir;
    QString m_pdf = m_dir.filePath(QStringLiteral("page.pdf"));
};

TEST_F(PdfPrinterPage, TextsInTheFormFacesReadBackWithTheirSizesBoldOnce)
{
    print(1, [](PdfPages& dc, int) {
        dc.select(face(QStringLiteral("IPAGothic")));
        dc.glyphRunOut(600, 600, runOf(dc.font(), QStringLiteral("中山 11R 芝1800m")));
        dc.select(face(QStringLiteral("IPAMincho")));
        dc.glyphRunOut(600, 900, runOf(dc.font(), QStringLiteral("ウインターＳ")));
        dc.select(face(QStringLiteral("IPAGothic"), 700));
        dc.glyphRunOut(600, 1200, runOf(dc.font(), QStringLiteral("師走ステークス")));
        dc.select(face(QStringLiteral("IPAGothic")));
        dc.glyphRunOut(600, 1500, runOf(dc.font(), QStringLiteral("師走ステークス")));
    });
    EXPECT_EQ(testsupport::pdfPageCount(m_pdf), 1);
    EXPECT_EQ(testsupport::pdfText(m_pdf, 1).remove(QLatin1Char('\f')).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              QStringList({QStringLiteral("中山 11R 芝1800m"), QStringLiteral("ウインターＳ"),
                           QStringLiteral("師走ステークス"), QStringLiteral("師走ステークス")}));
    // MuPDF takes no notice of the empty replacement text: it reads the bold copy as a span of its own.
    const QList<testsupport::PdfSpan> spans = testsupport::pdfSpans(m_pdf, 1);
    QStringList texts;
    for (const testsupport::PdfSpan& span : spans)
        texts.append(span.text.simplified());
    EXPECT_EQ(texts,
              QStringList({QStringLiteral("中山 11R 芝1800m"), QStringLiteral("ウインターＳ"),
                           QStringLiteral("師走ステークス"), QStringLiteral("師走ステークス"),
                           QStringLiteral("師走ステークス")}));
    ASSERT_EQ(spans.size(), 5);
    for (const testsupport::PdfSpan& span : spans)
        EXPECT_NEAR(span.size, 12.0, 0.01) << span.text.toStdString();
    // The first cell's top at 600 pixels of 600 dpi: 72 points; an em of 12 points below it.
    EXPECT_NEAR(spans[0].box.left(), 72.0, 0.5);
    EXPECT_NEAR(spans[0].box.top(), 72.0, 1.0);
    EXPECT_NEAR(spans[1].box.top(), 108.0, 1.0);

    // The bold copy is drawn: the bold line holds more ink than the same line in the regular face.
    const QImage page = testsupport::pdfPageImage(m_pdf, 1, 100);
    const int bold = darkPixels(page, QRect(at(600, 1200), at(1500, 1320)));
    const int regular = darkPixels(page, QRect(at(600, 1500), at(1500, 1620)));
    EXPECT_GT(regular, 100);
    EXPECT_GT(bold, regular + regular / 10);
}

TEST_F(PdfPrinterPage, BoxesLinesAndImagesLandOnTheirPixels)
{
    QImage red(20, 20, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    print(1, [&](PdfPages& dc, int) {
        dc.select(gdi::Brush::solid(QColor(0, 0, 255)));
        dc.select(gdi::Pen(gdi::PenStyle::Solid, 6, Qt::black));
        dc.rectangle(600, 600, 1200, 1200);
        dc.moveTo(QPoint(600, 1800));
        dc.lineTo(QPoint(3000, 1800));
        dc.drawImage(1800, 600, 2400, 1200, red);
        // Clipped to the left half of its box.
        dc.intersectClipRect(3000, 600, 3300, 1200);
        dc.select(gdi::Brush::solid(QColor(0, 160, 0)));
        dc.select(gdi::Pen::null());
        dc.rectangle(3000, 600, 3600, 1200);
        dc.removeClip();
    });
    const QImage page = testsupport::pdfPageImage(m_pdf, 1, 100);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(QColor(page.pixel(at(900, 900))), QColor(0, 0, 255));
    EXPECT_EQ(QColor(page.pixel(at(602, 900))), QColor(Qt::black));  // the outline
    EXPECT_LT(qGray(page.pixel(at(1800, 1800))), 64);  // the line
    EXPECT_EQ(QColor(page.pixel(at(1800, 1900))), QColor(Qt::white));
    EXPECT_EQ(QColor(page.pixel(at(2100, 900))), QColor(255, 0, 0));
    EXPECT_EQ(QColor(page.pixel(at(3150, 900))), QColor(0, 160, 0));
    EXPECT_EQ(QColor(page.pixel(at(3450, 900))), QColor(Qt::white));
}

TEST_F(PdfPrinterPage, HatchesTileFromTheDeviceOriginAndAreWrittenOnce)
{
    print(1, [](PdfPages& dc, int) {
        dc.select(gdi::Pen::null());
        dc.select(gdi::Brush::hatch(gdi::Hatch::Horizontal, Qt::black));
        for (int box = 0; box < 5; ++box)
            dc.rectangle(600 + box * 600, 600, 1100 + box * 600, 1100);
    });
    // Horizontal hatch lines every 8 device pixels (4 rendered at 300 dpi), the gaps left to the
    // page, aligned to the device origin: every box's rows are alike.
    const QImage page = testsupport::pdfPageImage(m_pdf, 1, 300);
    ASSERT_FALSE(page.isNull());
    int inkRows = 0;
    for (int y = 350; y < 500; ++y) {
        const int grey = qGray(page.pixel(400, y));
        inkRows += grey < 230;
        for (int box = 1; box < 5; ++box)
            EXPECT_EQ(qGray(page.pixel(400 + box * 300, y)), grey) << "row " << y << ", box " << box;
    }
    EXPECT_NEAR(inkRows, 150 / 4, 2);
    // One pattern for the five boxes, of one tile and its mask of the gaps.
    QFile file(m_pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes.count("/PatternType 1"), 1);
    EXPECT_EQ(bytes.count("/Subtype /Image"), 2);
}

TEST_F(PdfPrinterPage, FacesAreEmbeddedOnceAsSubsetsWithTheirCharacters)
{
    print(3, [](PdfPages& dc, int page) {
        dc.select(face(QStringLiteral("IPAGothic"), page == 1 ? 700 : 400));
        dc.glyphRunOut(600, 600, runOf(dc.font(), QStringLiteral("第%1ページ").arg(page + 1)));
        dc.select(face(QStringLiteral("IPAMincho")));
        dc.glyphRunOut(600, 900, runOf(dc.font(), QStringLiteral("馬名")));
    });
    // name, type, encoding, embedded, subset, ToUnicode: one line a face, for all the pages.
    const QStringList fonts
        = testsupport::runTool(QStringLiteral("pdffonts"), {m_pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(fonts.size(), 2) << fonts.join(QLatin1Char('\n')).toStdString();
    for (const QString& line : fonts) {
        // name, "CID TrueType", encoding, emb, sub, uni, object, generation
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ASSERT_EQ(fields.size(), 9) << line.toStdString();
        EXPECT_EQ(fields[1] + fields[2], QStringLiteral("CIDTrueType"));
        EXPECT_EQ(fields[4], QStringLiteral("yes")) << line.toStdString();  // embedded
        EXPECT_EQ(fields[6], QStringLiteral("yes")) << line.toStdString();  // ToUnicode
    }
    for (int page = 1; page <= 3; ++page)
        EXPECT_EQ(testsupport::pdfText(m_pdf, page).simplified(), QStringLiteral("第%1ページ 馬名").arg(page));
}

TEST_F(PdfPrinterPage, TheSamePagesGiveTheSameBytes)
{
    // Pages are deflated on threads of their own; the file must not depend on how fast they were.
    const auto draw = [](PdfPages& dc, int page) {
        for (int line = 0; line < 40; ++line) {
            dc.select(face(line % 2 ? QStringLiteral("IPAMincho") : QStringLiteral("IPAGothic"), line % 3 ? 400 : 700));
            dc.glyphRunOut(300, 300 + line * 150,
                           runOf(dc.font(), QStringLiteral("%1 頁 %2 行 馬名").arg(page).arg(line)));
        }
    };
    print(6, draw);
    QFile first(m_pdf);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    const QByteArray bytes = first.readAll();
    first.close();
    print(6, draw);
    QFile second(m_pdf);
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    EXPECT_EQ(second.readAll(), bytes);
    EXPECT_EQ(testsupport::pdfPageCount(m_pdf), 6);
}

TEST_F(PdfPrinterPage, ADeviceThatTakesNothingFailsTheDocument)
{
    QFile full(QStringLiteral("/dev/full"));
    ASSERT_TRUE(full.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    PdfPages dc;
    ASSERT_TRUE(dc.openDocument(full, QStringLiteral("full")));
    ASSERT_TRUE(dc.openPage());
    dc.select(face(QStringLiteral("IPAGothic")));
    dc.glyphRunOut(600, 600, runOf(dc.font(), QStringLiteral("馬")));
    ASSERT_TRUE(dc.closePage());
    EXPECT_FALSE(dc.closeDocument());
}

}  // namespace
