/*
 * Takes a PDF through two nested states, in a document and in a page; a step called in the wrong
 * state returns false and changes nothing. One painter is begun on the document's device for each
 * page and ended with it. Capabilities, device and PDF page all take their size from fullPage, so
 * they agree.
 */
#include "platform/gdi/PdfPrinterDC.h"

#include "platform/pdf/Document.h"
#include "platform/pdf/PageDevice.h"

#include <QIODevice>
#include <QMarginsF>

namespace gdi {
namespace {

QPageLayout fullPage(const PageFormat& format)
{
    QPageLayout layout(format.pageSize, format.orientation, QMarginsF(0, 0, 0, 0));
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

DeviceCaps printerCaps(const PageFormat& format)
{
    // The pixels of the page as the PDF lays it out (whole points, turned for landscape).
    const QSize paper = fullPage(format).fullRectPixels(format.resolution).size();
    DeviceCaps caps;
    caps.logPixelsX = format.resolution;
    caps.logPixelsY = format.resolution;
    caps.planes = 1;
    caps.bitsPixel = format.color ? 24 : 1;
    // Without margins the printable and physical sizes are equal: A4 portrait, 595 x 842 points,
    // at 600 dots per inch gives 4958 x 7017 pixels.
    caps.horzRes = caps.physicalWidth = paper.width();
    caps.vertRes = caps.physicalHeight = paper.height();
    return caps;
}

}  // namespace

PdfPrinterDC::PdfPrinterDC(const PageFormat& format) : DeviceContext(printerCaps(format)), m_format(format)
{ }

PdfPrinterDC::~PdfPrinterDC()
{
    dropDocument();
}

bool PdfPrinterDC::setFormat(const PageFormat& format)
{
    // An open document's device keeps the size and resolution it was made with, so the format may
    // change only between documents.
    if (inDocument() || format.resolution <= 0 || !format.pageSize.isValid())
        return false;
    m_format = format;
    setCaps(printerCaps(format));
    return true;
}

bool PdfPrinterDC::openDocument(QIODevice& output, const QString& title)
{
    if (inDocument() || !output.isWritable())
        return false;
    m_document = std::make_unique<pdf::Document>(output, title);
    m_device = std::make_unique<pdf::PageDevice>(
        *m_document, fullPage(m_format).fullRectPixels(m_format.resolution).size(), m_format.resolution);
    m_pageCount = 0;
    return true;
}

bool PdfPrinterDC::openPage()
{
    if (!inDocument() || m_inPage)
        return false;
    m_document->beginPage(fullPage(m_format).fullRectPoints().size(), m_format.resolution);
    if (!m_painter.begin(m_device.get())) {
        // Document::endPage still writes the page just begun, with nothing drawn on it;
        // m_pageCount leaves it out.
        m_document->endPage();
        return false;
    }
    m_inPage = true;
    ++m_pageCount;
    return true;
}

bool PdfPrinterDC::closePage()
{
    if (!m_inPage)
        return false;
    // The painter ends while the page's content still exists, since Document::endPage destroys it.
    m_painter.end();
    m_document->endPage();
    m_inPage = false;
    return true;
}

bool PdfPrinterDC::closeDocument()
{
    if (!inDocument() || m_inPage)
        return false;
    const bool written = m_document->finish();
    m_device.reset();
    m_document.reset();
    return written;
}

void PdfPrinterDC::dropDocument()
{
    m_inPage = false;
    // A painter must end before its device is destroyed.
    if (m_painter.isActive())
        m_painter.end();
    m_device.reset();
    m_document.reset();
}

bool PdfPrinterDC::surfaceDrawsGlyphs(QPainter& painter, QPointF origin, const QGlyphRun& run)
{
    // The engine writes with the painter's state, which a painter hands on only when it draws.
    painter.paintEngine()->syncState();
    m_device->engine().drawGlyphRun(origin, run, pdf::horizontalScale(font().qfont()));
    return true;
}

}  // namespace gdi
