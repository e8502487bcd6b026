#pragma once

#include "platform/pdf/ObjectWriter.h"

#include <QByteArray>
#include <QHash>
#include <QRawFont>
#include <QSize>
#include <QString>
#include <QTransform>

#include <deque>
#include <future>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class QImage;
class QIODevice;

namespace pdf {

class FontFace;
class PageContent;

// A PDF document written to a device page by page: each page's content goes out when the page
// ends; the faces, subset to the glyphs the pages used, and the page tree when the document ends.
// The pages share one dictionary of resources.
class Document {
public:
    // The deflate level of the pages' content, chosen by measurement (docs/performance.md).
    static constexpr int kContentLevel = 2;

    Document(QIODevice& out, const QString& title);
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // A page `points` large (1/72 inch), drawn in pixels of `resolution` per inch from its top
    // left corner.
    PageContent& beginPage(const QSize& points, int resolution);
    PageContent* page() { return m_page.get(); }
    void endPage();
    // Writes the rest of the document; false when the device failed to take any of it.
    bool finish();

    // Resources, by the names a page's content uses for them.
    QByteArray fontName(const QRawFont& sized, FontFace** face);
    QByteArray alphaName(int fillAlpha, int strokeAlpha);
    QByteArray imageName(const QImage& image);
    // A tiling of `tile`, one of its pixels a device pixel, aligned at `origin` of the device.
    QByteArray patternName(const QImage& tile, QPointF origin);

private:
    struct Face {
        std::unique_ptr<FontFace> face;
        int object = 0;
        QByteArray name;
    };

    struct DeflatedPage {
        int object = 0;
        std::future<QByteArray> content;
    };

    int writeImage(const QImage& image);
    // Writes the content of the pages deflated before the last `pending`, in order, waiting for
    // them: the file's bytes do not depend on how fast the deflating went.
    void writeDeflated(std::size_t pending);

    ObjectWriter m_writer;
    QString m_title;
    int m_catalog = 0;
    int m_pageTree = 0;
    int m_resources = 0;
    int m_info = 0;
    std::vector<int> m_pages;
    std::deque<DeflatedPage> m_deflating;
    std::unique_ptr<PageContent> m_page;
    QSize m_pagePoints;
    QTransform m_pageMatrix;
    QHash<QRawFont, Face*> m_facesOfSizes;
    std::map<QByteArray, Face> m_faces;
    std::map<std::pair<int, int>, QByteArray> m_alphas;
    QHash<QByteArray, QByteArray> m_images;
    std::map<std::pair<QByteArray, std::pair<qreal, qreal>>, QByteArray> m_patterns;
    QByteArray m_stateEntries;
    QByteArray m_imageEntries;
    QByteArray m_patternEntries;
};

}  // namespace pdf
