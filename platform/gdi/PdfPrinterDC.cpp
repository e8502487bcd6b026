/*
 * Draws documents into a PDF through one writer and one painter, with the steps checked in the
 * order openDocument, openPage, closePage, closeDocument. The writer's existence marks an open
 * document, and the page flag decides whether surface hands out the painter. A step out of order
 * returns false and changes nothing. The painter stays active from the first page to the end of
 * the document.
 */
#include "platform/gdi/PdfPrinterDC.h"

#include <QIODevice>
#include <QMarginsF>
#include <QPdfWriter>

namespace gdi {
namespace {

DeviceCaps printerCaps(const PageFormat& format)
{
    // The pixels of the page as the PDF writer lays it out (whole points, turned for landscape).
    const QSize paper = QPageLayout(format.pageSize, format.orientation, QMarginsF(0, 0, 0, 0))
                            .fullRectPixels(format.resolution)
                            .size();
    DeviceCaps caps;
    caps.logPixelsX = format.resolution;
    caps.logPixelsY = format.resolution;
    caps.planes = 1;
    caps.bitsPixel = format.color ? 24 : 1;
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
    // The format is fixed while a document is open, since the writer has already taken its
    // resolution and layout from it.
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
    m_writer = std::make_unique<QPdfWriter>(&output);
    m_writer->setResolution(m_format.resolution);
    m_writer->setTitle(title);
    QPageLayout layout(m_format.pageSize, m_format.orientation, QMarginsF(0, 0, 0, 0));
    layout.setMode(QPageLayout::FullPageMode);
    m_writer->setPageLayout(layout);
    m_pageCount = 0;
    return true;
}

bool PdfPrinterDC::openPage()
{
    if (!inDocument() || m_inPage)
        return false;
    // Beginning the painter starts the first page by itself; calling newPage there as well would
    // leave a blank page in front.
    const bool started = m_pageCount == 0 ? m_painter.begin(m_writer.get()) : m_writer->newPage();
    if (!started)
        return false;
    m_inPage = true;
    ++m_pageCount;
    return true;
}

bool PdfPrinterDC::closePage()
{
    if (!m_inPage)
        return false;
    // Only drawing stops here; the page is ended by the next newPage or by the end of the painter.
    m_inPage = false;
    return true;
}

bool PdfPrinterDC::closeDocument()
{
    if (!inDocument() || m_inPage)
        return false;
    // The painter is inactive when no page was opened, and that counts as success.
    const bool written = !m_painter.isActive() || m_painter.end();
    m_writer.reset();
    return written;
}

void PdfPrinterDC::dropDocument()
{
    m_inPage = false;
    // The painter must end before the writer it paints on is destroyed.
    if (m_painter.isActive())
        m_painter.end();
    m_writer.reset();
}

}  // namespace gdi
