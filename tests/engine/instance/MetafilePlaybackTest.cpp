#include "engine/include/mlreport.h"
#include "support/EmfRecords.h"
#include "tests/engine/support/WindowOnPrintServer.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtEndian>

#include <emf2svg.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace {

using testsupport::EmfRecord;

constexpr int32_t kPageWidth = 21000;
constexpr int32_t kPageHeight = 29700;
constexpr int kSpoolHeader = 220;
constexpr int kIndexEntry = 12;
constexpr qsizetype kMostPageBytes = 300 * 1024;

constexpr int kEmrCreatePen = 38;
constexpr int kEmrCreateBrushIndirect = 39;
constexpr int kEmrExtCreateFontIndirectW = 82;
constexpr int kEmrExtCreatePen = 95;
constexpr int kEmrStretchDiBits = 81;

// The sample form beside the engine's library in the staged bin folder, and its bitmap.
QString binFolder()
{
    return QFileInfo(QStringLiteral(MLREPORT_LIBRARY)).absolutePath();
}

struct FreeDeleter {
    void operator()(char* p) const { std::free(p); }
};

// A metafile page as libemf2svg plays it (converted to SVG, drawn by QtSvg) on a white image.
QImage played(const QByteArray& emf, QSize size)
{
    char nameSpace[] = "";
    generatorOptions options{nameSpace, false, true, true, double(size.height()), double(size.width())};
    char* svg = nullptr;
    std::size_t length = 0;
    QByteArray bytes = emf;
    const int converted = emf2svg(bytes.data(), std::size_t(bytes.size()), &svg, &length, &options);
    const std::unique_ptr<char, FreeDeleter> owned(svg);
    if (!converted || !svg)
        return {};
    QSvgRenderer renderer(QByteArray(svg, qsizetype(length)));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// The sample form's page drawn by a window-measured instance of the kind into `out`.
void drawSample(MLHWND window, int kind, const QByteArray& out)
{
    const int32_t handle = mlCreate(kind, window, 0, 0, kPageWidth, kPageHeight, out.constData());
    ASSERT_GT(handle, 0) << "open error " << mlGetOpenError();
    const QByteArray bin = QFile::encodeName(binFolder());
    const QByteArray form = QFile::encodeName(binFolder() + QStringLiteral("/sample.mfm"));
    EXPECT_EQ(mlSetString(handle, ML_IMAGE_FOLDER, bin.constData()), 0);
    EXPECT_EQ(mlSetForm(handle, form.constData(), 1, "", 100, 0, 0), 0);
    EXPECT_EQ(mlStartDoc(handle, "sample", ""), 0);
    EXPECT_EQ(mlDrawForm(handle, ML_PART_ALL), 0);
    EXPECT_EQ(mlEndPage(handle), 0);
    EXPECT_EQ(mlEndDoc(handle), 0);
    EXPECT_EQ(mlClose(handle), 0);
}

// The first page of a spool file.
QByteArray firstPage(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (bytes.size() < kSpoolHeader + kIndexEntry || qFromLittleEndian<int32_t>(bytes.constData() + 16) < 1)
        return {};
    const int32_t count = qFromLittleEndian<int32_t>(bytes.constData() + 16);
    const int32_t offset = qFromLittleEndian<int32_t>(bytes.constData() + kSpoolHeader);
    const int32_t size = qFromLittleEndian<int32_t>(bytes.constData() + kSpoolHeader + 4);
    return bytes.mid(kSpoolHeader + count * kIndexEntry + offset, size);
}

// The sample page as a bitmap (kind 3) and as a metafile (kind 4), on the same window and printer.
class SamplePage : public WindowOnPrintServer {
protected:
    void SetUp() override
    {
        WindowOnPrintServer::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(QFileInfo::exists(binFolder() + QStringLiteral("/sample.bmp"))) << "the sample form's bitmap";
        const QString bmp = m_dir.filePath(QStringLiteral("page.bmp"));
        drawSample(window(), ML_KIND_BITMAP, QFile::encodeName(bmp));
        drawSample(window(), ML_KIND_METAFILE, QFile::encodeName(m_dir.filePath(QStringLiteral("page.spl"))));
        m_bitmap = QImage(bmp).convertToFormat(QImage::Format_RGB32);
        m_metafile = firstPage(m_dir.filePath(QStringLiteral("page.spl")));
        ASSERT_FALSE(m_bitmap.isNull());
        ASSERT_FALSE(m_metafile.isEmpty());
        m_records = testsupport::emfRecords(m_metafile);
    }

    // A point of the form in twips as a pixel of the bitmap page.
    QPoint at(int xTwips, int yTwips) const { return QPoint(xTwips * dpi() / 1440, yTwips * dpi() / 1440); }

    QTemporaryDir m_dir;
    QImage m_bitmap;
    QByteArray m_metafile;
    std::vector<EmfRecord> m_records;
};

TEST_F(SamplePage, TheMetafilePageIsSmallAndMakesEachObjectOnce)
{
    EXPECT_LE(m_metafile.size(), kMostPageBytes);
    // Every pen, brush and font is made once and selected again where it is used again.
    for (const int type : {kEmrCreatePen, kEmrExtCreatePen, kEmrCreateBrushIndirect, kEmrExtCreateFontIndirectW}) {
        QSet<QByteArray> made;
        for (const EmfRecord& record : testsupport::emfRecordsOfType(m_records, type)) {
            const QByteArray description = record.data.mid(4);  // after the object's table index
            EXPECT_FALSE(made.contains(description)) << "record type " << type << " repeats an object";
            made.insert(description);
        }
        EXPECT_LE(made.size(), 24) << "record type " << type;
    }
    // The texts are text records, the bitmap a bitmap record.
    QString texts;
    for (const EmfRecord& record : testsupport::emfRecordsOfType(m_records, testsupport::kEmfExtTextOutW))
        texts += testsupport::emfText(record);
    EXPECT_TRUE(texts.contains(QStringLiteral("帳票見本"))) << texts.toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("グループの中の図形と文字"))) << texts.toStdString();
    EXPECT_EQ(testsupport::emfRecordsOfType(m_records, kEmrStretchDiBits).size(), 1u);
}

// Points of the sample form (twips, from forms/sample.mfms) where the played page shows what the
// bitmap page shows. The hatched and patterned fills are left out: libemf2svg fills a hatched
// brush solid (docs/metafile-output.md).
struct SamplePoint {
    const char* what;
    int x;
    int y;
};

const SamplePoint kSamplePoints[] = {
    {"inside the hollow box", 2268, 4394},
    {"inside the solid blue rounded box", 4819, 4394},
    {"inside the light grey circle", 2126, 6520},
    {"inside the grey pie", 7062, 6120},
    {"beside the open arc, inside its circle", 4395, 6520},
    {"inside the light grey triangle", 2268, 9071},
    {"under the open curve, where a closing line would run", 8787, 9213},
    {"inside the light grey group box", 1234, 15166},
    {"in the middle of the bitmap", 10205, 2268},
    {"in the middle of the bitmap's ring", 10205, 2500},
};

TEST_F(SamplePage, ThePlayedMetafileShowsWhatTheBitmapShows)
{
    const QImage page = played(m_metafile, m_bitmap.size());
    ASSERT_FALSE(page.isNull());
    for (const SamplePoint& point : kSamplePoints) {
        const QPoint p = at(point.x, point.y);
        const QColor expected = m_bitmap.pixelColor(p);
        const QColor actual = page.pixelColor(p);
        const int difference = std::max({std::abs(expected.red() - actual.red()),
                                         std::abs(expected.green() - actual.green()),
                                         std::abs(expected.blue() - actual.blue())});
        EXPECT_LE(difference, 24) << point.what << ": bitmap " << expected.name().toStdString() << ", played "
                                  << actual.name().toStdString();
    }
}

// The thickness of the rule under the title and of the thick line below it, in rows of a column.
int darkRows(const QImage& image, int x, int fromY, int toY)
{
    int rows = 0;
    for (int y = fromY; y <= toY; ++y)
        rows += qGray(image.pixel(x, y)) < 160;
    return rows;
}

TEST_F(SamplePage, PlayedPensAreWithinAPixelOfTheBitmapsPens)
{
    const QImage page = played(m_metafile, m_bitmap.size());
    ASSERT_FALSE(page.isNull());
    // The title's rule (0.50 mm at y = 1247 twips) and the thick red line (0.80 mm at y = 1984).
    for (const int y : {1247, 1984}) {
        const QPoint middle = at(3000, y);
        const int drawn = darkRows(m_bitmap, middle.x(), middle.y() - 8, middle.y() + 8);
        const int playedRows = darkRows(page, middle.x(), middle.y() - 8, middle.y() + 8);
        EXPECT_GT(drawn, 0) << "at " << y;
        EXPECT_LE(std::abs(drawn - playedRows), 1) << "at " << y << ": bitmap " << drawn << ", played " << playedRows;
    }
}

}  // namespace
