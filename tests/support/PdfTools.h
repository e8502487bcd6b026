#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace testsupport {

// Runs a program to its end (at most 60 s) and returns what it wrote on standard output;
// empty when it could not be started or failed.
QString runTool(const QString& program, const QStringList& arguments);

// What poppler's tools read from a PDF file.
int pdfPageCount(const QString& pdf);  // pdfinfo "Pages:", 0 when unreadable
QString pdfPageSize(const QString& pdf);  // pdfinfo "Page size:", as "595 x 842 pts (A4)"
QString pdfText(const QString& pdf, int page);  // pdftotext of one page (1-based)
QImage pdfPageImage(const QString& pdf, int page, int dpi);  // pdftoppm of one page
// The bounding box of a rendered page's ink: every pixel darker than `lighterThan` (light grey).
QRect inkBox(const QImage& page, int lighterThan = 200);
// Whether the race form's grid, what a B4 page of it shows below its heading, spans at least
// 90 % of the width inside the form's margins and reaches down to within a tenth of the height
// inside them of the bottom margin.
bool gridFillsSheet(const QImage& page);

// A run of text of one font and size on a page, as PyMuPDF reads it: its characters, its font
// size in points and its box in points from the page's top left.
struct PdfSpan {
    QString text;
    double size = 0;
    QRectF box;
};
// The spans of one page (1-based); empty when the page has none or cannot be read.
QList<PdfSpan> pdfSpans(const QString& pdf, int page);

}  // namespace testsupport
