/*
 * Reads PDF files through command line tools and measures the pages they render. Every tool goes
 * through runTool, where a failure becomes an empty text, and the callers turn that into 0, an
 * empty list or the like instead of reporting an error. The ink measurements need only an image,
 * such as one from pdfPageImage.
 */
#include "support/PdfTools.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace testsupport {
namespace {

QString pdfInfoField(const QString& pdf, const QString& field)
{
    const QString info = runTool(QStringLiteral("pdfinfo"), {pdf});
    // The multiline option lets ^ and $ match at each line of the output, so a line "Pages:   3"
    // yields "3".
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(QRegularExpression::escape(field)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(info);
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

// Prints the spans of a page as JSON: [[text, size, x0, y0, x1, y1], ...]. Debian's own
// interpreter, which has PyMuPDF (python3-fitz), whatever python3 comes first on the path.
constexpr const char* kSystemPython = "/usr/bin/python3";
// Takes the page number 1-based and indexes from 0. Blocks without "lines", such as images, add no
// spans.
constexpr const char* kSpansScript = R"(import fitz, json, sys
document = fitz.open(sys.argv[1])
page = document[int(sys.argv[2]) - 1]
spans = [[s["text"], s["size"], *s["bbox"]] for b in page.get_text("dict")["blocks"]
         for l in b.get("lines", []) for s in l["spans"]]
print(json.dumps(spans, ensure_ascii=False)))";

}  // namespace

QString runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A program that cannot be started also makes waitForFinished return false, so it needs no
    // check of its own.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

int pdfPageCount(const QString& pdf)
{
    return pdfInfoField(pdf, QStringLiteral("Pages")).toInt();
}

QString pdfPageSize(const QString& pdf)
{
    return pdfInfoField(pdf, QStringLiteral("Page size"));
}

QString pdfText(const QString& pdf, int page)
{
    const QString number = QString::number(page);
    return runTool(QStringLiteral("pdftotext"),
                   {QStringLiteral("-f"), number, QStringLiteral("-l"), number, QStringLiteral("-enc"),
                    QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
}

QImage pdfPageImage(const QString& pdf, int page, int dpi)
{
    // The folder goes when the function returns; by then QImage has read the picture into memory.
    QTemporaryDir dir;
    const QString number = QString::number(page);
    const QString stem = dir.filePath(QStringLiteral("page"));
    // With -singlefile the tool adds no page number to the name, so the result is the stem plus
    // ".png".
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-f"), number, QStringLiteral("-l"), number, QStringLiteral("-r"), QString::number(dpi),
             QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, stem});
    return QImage(stem + QStringLiteral(".png"));
}

QRect inkBox(const QImage& page, int lighterThan)
{
    // Starts null, and a null box united with a pixel is that pixel; a page without ink therefore
    // returns a null box.
    QRect box;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < lighterThan)
                box |= QRect(x, y, 1, 1);
    return box;
}

bool gridFillsSheet(const QImage& page)
{
    // The race form's sheet in twips: B4 landscape, 420 of margin a side, the heading's lowest edge.
    constexpr double kSheetWidth = 20636;
    constexpr double kMargin = 420;
    constexpr double kHeadingBottom = 1700;
    // Pixels per twip. An image 5159 pixels wide gives 0.25, so the heading ends at row 425, each
    // margin is 105 pixels and the grid must be at least 0.9 * 4949 = 4454.1 wide.
    const double pixels = page.width() / kSheetWidth;
    const int top = int(kHeadingBottom * pixels);
    // The heading is cut off so that its ink cannot widen the box; moving the box back down by top
    // makes its bottom comparable with the whole page's height.
    const QRect grid = inkBox(page.copy(0, top, page.width(), page.height() - top)).translated(0, top);
    const double width = page.width() - 2 * kMargin * pixels;
    const double height = page.height() - 2 * kMargin * pixels;
    return grid.width() >= 0.9 * width && grid.bottom() >= page.height() - kMargin * pixels - 0.1 * height;
}

QList<PdfSpan> pdfSpans(const QString& pdf, int page)
{
    const QString out = runTool(QLatin1String(kSystemPython),
                                {QStringLiteral("-c"), QLatin1String(kSpansScript), pdf, QString::number(page)});
    QList<PdfSpan> spans;
    // Empty output parses to a null document, whose array is empty, so a failed run gives no
    // spans.
    for (const QJsonValue& value : QJsonDocument::fromJson(out.toUtf8()).array()) {
        const QJsonArray span = value.toArray();
        // The indexes follow the order in which kSpansScript prints: text, size, then the left top
        // and right bottom corners.
        spans.append(
            {span[0].toString(), span[1].toDouble(),
             QRectF(QPointF(span[2].toDouble(), span[3].toDouble()), QPointF(span[4].toDouble(), span[5].toDouble()))});
    }
    return spans;
}

}  // namespace testsupport
