#pragma once

#include "platform/gdi/DeviceContext.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QString>

#include <memory>

class QIODevice;

namespace pdf {
class Document;
class PageDevice;
}  // namespace pdf

namespace gdi {

// The paper and resolution a printer context draws on.
struct PageFormat {
    QPageSize pageSize = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int resolution = 600;  // dots per inch, both ways
    bool color = true;
};

// The context of a printer: each document's pages are drawn into a PDF of whole pages (no
// margins, the device origin at the paper's top left corner) at the printer's resolution, through
// a PDF writer of the platform that states each change of state once and deflates pages fast.
// Drawing works only inside a page.
class PdfPrinterDC : public DeviceContext {
public:
    bool readsTextOfGlyphs() const override { return true; }
    bool embedsFaces() const override { return true; }
    explicit PdfPrinterDC(const PageFormat& format);
    ~PdfPrinterDC() override;

    const PageFormat& format() const { return m_format; }
    // Between documents: the paper and resolution of the next one; the capabilities follow.
    bool setFormat(const PageFormat& format);

    bool inDocument() const { return m_document != nullptr; }
    bool inPage() const { return m_inPage; }
    int pageCount() const { return m_pageCount; }

protected:
    // The document steps, for the spooler that frames them into jobs.
    // The PDF goes to `output`, which must stay open until closeDocument or dropDocument.
    bool openDocument(QIODevice& output, const QString& title);
    bool openPage();
    bool closePage();
    // Completes the PDF; false while a page is open or outside a document.
    bool closeDocument();
    // Drops the document; what reached `output` is incomplete.
    void dropDocument();

    QPainter* surface() override { return m_inPage ? &m_painter : nullptr; }
    bool surfaceDrawsGlyphs(QPainter& painter, QPointF origin, const QGlyphRun& run) override;

private:
    PageFormat m_format;
    std::unique_ptr<pdf::Document> m_document;
    std::unique_ptr<pdf::PageDevice> m_device;
    QPainter m_painter;
    bool m_inPage = false;
    int m_pageCount = 0;
};

}  // namespace gdi
