/*
 * Writes a PDF through one object writer while its pages are being drawn. The constructor reserves
 * the numbers of the shared objects, so pages can refer to them before they are written. Fonts,
 * alpha states, images and patterns get a name on first use, and that name holds on every page
 * because all pages share one resource dictionary. Page contents are deflated and faces subset on
 * other threads, but the writer is used on the calling thread alone. finish comes last: it writes
 * the dictionary, which a name made later would miss.
 */
#include "platform/pdf/Document.h"

#include "platform/pdf/FontFace.h"
#include "platform/pdf/Numbers.h"
#include "platform/pdf/PageContent.h"

#include <QImage>

namespace pdf {
namespace {

// Images are deflated harder than pages: they are few, and written once however often drawn.
constexpr int kImageLevel = 6;

// A text string of the document information: UTF-16 with its byte order mark.
QByteArray textString(const QString& text)
{
    // Hex digits need no escaping, whatever the title holds: "A" becomes <FEFF0041>. A character
    // outside the basic plane goes out as its two surrogates.
    QByteArray out = "<FEFF";
    for (const QChar c : text)
        out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return out + '>';
}

// Images up to this size are told apart by their pixels: brushes make their tiles anew for every
// figure they fill, and each would otherwise be written again.
constexpr qsizetype kImagesByPixels = 16 * 1024;

QByteArray imageKey(const QImage& image)
{
    // A 64 x 64 tile of 32-bit pixels has 16384 bytes and is still compared by content. Above that
    // the key is Qt's cacheKey, which copies share until one is changed; equal images built
    // separately are written separately.
    if (image.sizeInBytes() > kImagesByPixels)
        return QByteArray::number(image.cacheKey());
    // Size and format belong to the key because equal bytes can be different pictures: 8 x 2 and 4
    // x 4 pixels of 32 bits both take 64 bytes.
    const QByteArray shape = QByteArray::number(image.width()) + 'x' + QByteArray::number(image.height()) + ':'
        + QByteArray::number(int(image.format())) + ':';
    return shape + QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
}

QByteArray matrixEntries(const QTransform& m)
{
    QByteArray out;
    // This is the order of a PDF matrix, a b c d e f. The loop adds no gaps itself, so appendReal
    // has to end each number with one.
    for (const qreal v : {m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()})
        appendReal(out, v);
    return out;
}

}  // namespace

Document::Document(QIODevice& out, const QString& title) : m_writer(out), m_title(title)
{
    m_catalog = m_writer.reserve();
    m_pageTree = m_writer.reserve();
    m_resources = m_writer.reserve();
    m_info = m_writer.reserve();
    // The catalog needs nothing but the page tree's number, so it can be written at once; the
    // other three objects wait for finish.
    m_writer.object(m_catalog, "<<\n/Type /Catalog\n/Pages " + QByteArray::number(m_pageTree) + " 0 R\n>>");
    // The state every page starts in: stroke adjustment, opaque, no soft mask.
    m_stateEntries = "/GSa << /Type /ExtGState /SA true /SM 0.02 /ca 1.0 /CA 1.0 /AIS false /SMask /None >>\n";
}

Document::~Document() = default;

PageContent& Document::beginPage(const QSize& points, int resolution)
{
    // A page left open is completed first, so its content is not lost when m_page is replaced.
    endPage();
    m_pagePoints = points;
    const qreal scale = 72.0 / resolution;
    // PDF's y axis points up from the bottom of the page, so y is flipped and moved by the height.
    // At 600 dots per inch the scale is 0.12, and on a page 842 points high pixel (100, 100) lands
    // at (12, 830).
    m_pageMatrix = QTransform(scale, 0, 0, -scale, 0, points.height());
    m_page = std::make_unique<PageContent>(*this, m_pageMatrix);
    return *m_page;
}

void Document::endPage()
{
    if (!m_page)
        return;
    const int page = m_writer.reserve();
    const int content = m_writer.reserve();
    // A page's content is deflated while the next page is drawn.
    m_deflating.push_back(
        {content, std::async(std::launch::async, [ops = m_page->finish()] { return deflated(ops, kContentLevel); })});
    // The page just added may stay pending, but older ones are waited for and written, so at most
    // one page's content is held here between pages.
    writeDeflated(1);
    m_writer.object(page,
                    "<<\n/Type /Page\n/Parent " + QByteArray::number(m_pageTree) + " 0 R\n/Contents "
                        + QByteArray::number(content) + " 0 R\n/Resources " + QByteArray::number(m_resources)
                        + " 0 R\n/MediaBox [0 0 " + QByteArray::number(m_pagePoints.width()) + ' '
                        + QByteArray::number(m_pagePoints.height()) + "]\n>>");
    m_pages.push_back(page);
    // The page can go while its content is still being deflated: finish() ran on this thread as
    // the task was made, and the task holds the result.
    m_page.reset();
}

void Document::writeDeflated(std::size_t pending)
{
    while (m_deflating.size() > pending) {
        // get() blocks until the content is ready. Taking from the front keeps the streams in page
        // order.
        m_writer.deflatedStream(m_deflating.front().object, QByteArray(), m_deflating.front().content.get());
        m_deflating.pop_front();
    }
}

bool Document::finish()
{
    endPage();
    writeDeflated(0);
    // The faces are subset side by side, each on a thread of its own: no page draws any more.
    std::vector<std::future<QByteArray>> subsets;
    for (const auto& [key, face] : m_faces)
        subsets.push_back(std::async(std::launch::async, [font = face.face.get()] { return font->qtSubset(); }));
    QByteArray fonts;
    // Both loops walk the unchanged m_faces in the same order, which is what pairs each future
    // with its face.
    auto subset = subsets.begin();
    for (const auto& [key, face] : m_faces) {
        face.face->write(m_writer, face.object, (subset++)->get());
        fonts += '/' + face.name + ' ' + QByteArray::number(face.object) + " 0 R\n";
    }
    // The dictionary can be written only now, as its entries grow with each new resource a page
    // uses.
    m_writer.object(m_resources,
                    "<<\n/ProcSet [/PDF /Text /ImageB /ImageC]\n/Font <<\n" + fonts + ">>\n/ExtGState <<\n"
                        + m_stateEntries + ">>\n/XObject <<\n" + m_imageEntries + ">>\n/Pattern <<\n" + m_patternEntries
                        + ">>\n>>");
    QByteArray kids;
    for (const int page : m_pages)
        kids += QByteArray::number(page) + " 0 R\n";
    m_writer.object(m_pageTree,
                    "<<\n/Type /Pages\n/Kids [\n" + kids + "]\n/Count " + QByteArray::number(qulonglong(m_pages.size()))
                        + "\n>>");
    m_writer.object(m_info, "<<\n/Title " + textString(m_title) + "\n>>");
    return m_writer.finish(m_catalog, m_info);
}

QByteArray Document::fontName(const QRawFont& sized, FontFace** face)
{
    // The first lookup is by font with its size. Only a miss builds the longer key that finds the
    // face shared by all sizes.
    Face*& known = m_facesOfSizes[sized];
    if (!known) {
        // Sizes of one face share it: a face is known by its family and its header, which holds
        // the file's checksum and dates.
        const QByteArray key = sized.familyName().toUtf8() + '\0' + sized.fontTable("head");
        Face& entry = m_faces[key];
        if (!entry.face) {
            entry.face = std::make_unique<FontFace>(sized);
            // Pages need the name now, while the face itself is written in finish; the number
            // reserved here links the two.
            entry.object = m_writer.reserve();
            entry.name = "F" + QByteArray::number(entry.object);
        }
        // m_facesOfSizes points into m_faces, so entries there must not move or be erased while
        // the document lives.
        known = &entry;
    }
    *face = known->face.get();
    return known->name;
}

QByteArray Document::alphaName(int fillAlpha, int strokeAlpha)
{
    if (fillAlpha == 255 && strokeAlpha == 255)
        return "GSa";
    QByteArray& name = m_alphas[{fillAlpha, strokeAlpha}];
    if (name.isEmpty()) {
        // The lookup has already added the new pair, so the count includes it and the first name
        // is GA1.
        name = "GA" + QByteArray::number(qulonglong(m_alphas.size()));
        m_stateEntries += '/' + name + " << /ca ";
        // PDF takes opacity from 0 to 1, ca for fills and CA for strokes: an alpha of 128 becomes
        // about 0.502.
        appendReal(m_stateEntries, fillAlpha / 255.0);
        m_stateEntries += "/CA ";
        appendReal(m_stateEntries, strokeAlpha / 255.0);
        m_stateEntries += ">>\n";
    }
    return name;
}

int Document::writeImage(const QImage& source)
{
    // Both formats have 32 bits a pixel, so rows can be read as QRgb. ARGB32 is not premultiplied,
    // which is what PDF expects of colours beside a plain soft mask.
    const QImage image = source.convertToFormat(source.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                         : QImage::Format_RGB32);
    const int w = image.width();
    const int h = image.height();
    QByteArray rgb(qsizetype(w) * h * 3, Qt::Uninitialized);
    QByteArray alpha;
    bool translucent = false;
    if (image.hasAlphaChannel())
        alpha.resize(qsizetype(w) * h);
    char* out = rgb.data();
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            *out++ = char(qRed(row[x]));
            *out++ = char(qGreen(row[x]));
            *out++ = char(qBlue(row[x]));
            if (!alpha.isEmpty()) {
                alpha[qsizetype(y) * w + x] = char(qAlpha(row[x]));
                translucent |= qAlpha(row[x]) != 255;
            }
        }
    }
    const QByteArray size = "/Width " + QByteArray::number(w) + "\n/Height " + QByteArray::number(h) + '\n';
    QByteArray entries = "/Type /XObject\n/Subtype /Image\n" + size + "/BitsPerComponent 8\n";
    // An alpha channel that is 255 throughout gets no mask. Otherwise the alpha goes into a grey
    // image of its own, which the colour image names by number.
    if (translucent) {
        const int mask = m_writer.reserve();
        m_writer.stream(mask,
                        "/Type /XObject\n/Subtype /Image\n" + size + "/BitsPerComponent 8\n/ColorSpace /DeviceGray\n",
                        alpha, kImageLevel);
        entries += "/SMask " + QByteArray::number(mask) + " 0 R\n";
    }
    const int object = m_writer.reserve();
    m_writer.stream(object, entries + "/ColorSpace /DeviceRGB\n", rgb, kImageLevel);
    return object;
}

QByteArray Document::imageName(const QImage& image)
{
    // A new image gets an empty name here, which marks it as not yet written. The reference stays
    // good because writeImage does not touch m_images.
    QByteArray& name = m_images[imageKey(image)];
    if (name.isEmpty()) {
        const int object = writeImage(image);
        name = "Im" + QByteArray::number(object);
        m_imageEntries += '/' + name + ' ' + QByteArray::number(object) + " 0 R\n";
    }
    return name;
}

QByteArray Document::patternName(const QImage& tile, QPointF origin)
{
    const QByteArray image = imageName(tile);
    // The origin is part of the key because it goes into the pattern's matrix; the same tile at
    // another origin is a new pattern that shares the image.
    QByteArray& name = m_patterns[{image, {origin.x(), origin.y()}}];
    if (!name.isEmpty())
        return name;
    const int w = tile.width();
    const int h = tile.height();
    // An image fills the unit square with its top row at y = 1, while the cell counts y downwards.
    // For an 8 x 8 tile, "8 0 0 -8 0 8 cm" takes y = 1 to 0, the cell's top.
    QByteArray cell;
    appendInt(cell, w);
    cell += "0 0 ";
    appendInt(cell, -h);
    cell += "0 ";
    appendInt(cell, h);
    cell += "cm /" + image + " Do\n";
    // A pattern's matrix leads to the page's own space, not the space current when it is used, so
    // the page matrix is included. With a scale of 0.12 and a height of 842, origin (100, 50)
    // becomes (12, 836).
    const QTransform matrix = QTransform::fromTranslate(origin.x(), origin.y()) * m_pageMatrix;
    const int object = m_writer.reserve();
    // The image's object number is read back from its name, Im7 giving 7, so names must keep their
    // two-letter prefix.
    m_writer.stream(object,
                    "/Type /Pattern\n/PatternType 1\n/PaintType 1\n/TilingType 1\n/BBox [0 0 " + QByteArray::number(w)
                        + ' ' + QByteArray::number(h) + "]\n/XStep " + QByteArray::number(w) + "\n/YStep "
                        + QByteArray::number(h) + "\n/Matrix [" + matrixEntries(matrix)
                        + "]\n/Resources << /XObject << /" + image + ' ' + image.mid(2) + " 0 R >> >>\n",
                    cell, 0);
    name = "P" + QByteArray::number(object);
    m_patternEntries += '/' + name + ' ' + QByteArray::number(object) + " 0 R\n";
    return name;
}

}  // namespace pdf
