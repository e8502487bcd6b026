/*
 * Gives each drawn glyph of a font face a character code and at the end writes the face into a
 * PDF. Codes are handed out while pages are drawn. Afterwards the glyphs in code order are drawn
 * once through Qt's PDF writer, and the bytes of that small PDF are passed back in to be read. The
 * Type0 font found there is copied with whatever it refers to, under object numbers of the target
 * document. If the small PDF holds no such font, a description without a font program is written
 * instead.
 */
#include "platform/pdf/FontFace.h"

#include "platform/pdf/ObjectWriter.h"

#include <QBuffer>
#include <QGlyphRun>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QtEndian>

#include <map>
#include <optional>
#include <set>

namespace pdf {
namespace {

// A field that reaches past the end of the table reads as 0, so a missing or short table gives no
// style bits.
int u16(const QByteArray& table, int offset)
{
    if (offset + 2 > table.size())
        return 0;
    return qFromBigEndian<quint16>(table.constData() + offset);
}

// An object of a PDF file with a classic cross-reference table.
struct FileObject {
    QByteArray dictionary;  // the whole body of an object that is no stream
    std::optional<QByteArray> data;
};

// The objects of such a file by number, read through its cross-reference table.
class FileObjects {
public:
    // Keeps a reference to `file`, not a copy, so the bytes must outlive this object. On a table
    // it cannot read it leaves the offsets empty, and every lookup then finds nothing.
    explicit FileObjects(const QByteArray& file) : m_file(file)
    {
        const qsizetype startxref = file.lastIndexOf("startxref");
        if (startxref < 0)
            return;
        // The number after the last `startxref` is where the table begins. 9 is the length of that
        // word.
        qsizetype at = file.indexOf("xref\n", file.mid(startxref + 9).trimmed().toLongLong());
        if (at < 0)
            return;
        at += 5;
        const qsizetype header = file.indexOf('\n', at);
        const QList<QByteArray> range = file.mid(at, header - at).trimmed().split(' ');
        if (range.size() != 2)
            return;
        // The line after `xref` holds the first object number and the count: `0 25` covers objects
        // 0 to 24.
        const int first = range[0].toInt();
        const int count = range[1].toInt();
        at = header + 1;
        // Each entry is 20 bytes: ten digits of offset, a space, five of generation, a space, the
        // type letter at 17 and two bytes of line end. Free entries, marked `f`, are left out.
        for (int i = 0; i < count && at + 20 <= file.size(); ++i, at += 20) {
            if (file.at(at + 17) == 'n')
                m_offsets.emplace(first + i, file.mid(at, 10).toLongLong());
        }
    }

    const std::map<int, qsizetype>& offsets() const { return m_offsets; }

    // Finds the object by its offset and splits it into dictionary and data. Gives nothing for an
    // unknown number, an offset that does not lead to `number 0 obj`, or a stream whose length
    // cannot be found or runs past the file.
    std::optional<FileObject> object(int number) const
    {
        const auto found = m_offsets.find(number);
        if (found == m_offsets.end())
            return std::nullopt;
        const QByteArray head = QByteArray::number(number) + " 0 obj";
        if (m_file.mid(found->second, head.size()) != head)
            return std::nullopt;
        const qsizetype start = found->second + head.size();
        const qsizetype end = m_file.indexOf("endobj", start);
        // In an object without a stream this search hits a later object's stream or nothing, hence
        // the comparison with `end` below. For a stream, `end` serves only that comparison: the
        // data is cut by its /Length, so an `endobj` among binary bytes does no harm.
        const qsizetype stream = m_file.indexOf("stream\n", start);
        if (end < 0)
            return std::nullopt;
        FileObject object;
        if (stream < 0 || stream > end) {
            object.dictionary = m_file.mid(start, end - start).trimmed();
            return object;
        }
        object.dictionary = m_file.mid(start, stream - start).trimmed();
        static const QRegularExpression length(QStringLiteral("/Length (\\d+)( 0 R)?"));
        const QRegularExpressionMatch match = length.match(QString::fromLatin1(object.dictionary));
        if (!match.hasMatch())
            return std::nullopt;
        qsizetype size = match.captured(1).toLongLong();
        // A length of the form `/Length 12 0 R` names another object whose whole body is the
        // number, so it is read by a nested call.
        if (!match.captured(2).isEmpty()) {
            const std::optional<FileObject> value = this->object(int(size));
            if (!value)
                return std::nullopt;
            size = value->dictionary.toLongLong();
        }
        // 7 is the length of `stream` with its newline.
        const qsizetype dataStart = stream + 7;
        if (size < 0 || dataStart + size > m_file.size())
            return std::nullopt;
        object.data = m_file.mid(dataStart, size);
        // The length entry is dropped because write() adds a direct one. Latin-1 turns each byte
        // into one character, so positions matched in the string also hold in the byte array.
        object.dictionary.remove(match.capturedStart(0), match.capturedLength(0));
        return object;
    }

private:
    const QByteArray& m_file;
    std::map<int, qsizetype> m_offsets;
};

// A one-page PDF of Qt's writer that draws each glyph once, in the order of their codes.
QByteArray qtDocumentOf(const QRawFont& face, const std::vector<quint32>& glyphs)
{
    // The order of `glyphs` is the order of the codes. The loop starts at 1 because entry 0 is
    // .notdef, which is not drawn. All glyphs may sit at one point, since only the font objects of
    // this PDF are used. The painter has to end before `file` is returned, as that is when the
    // writer completes the document.
    QByteArray file;
    QBuffer buffer(&file);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    QGlyphRun run;
    run.setRawFont(face);
    QList<quint32> indexes;
    QList<QPointF> positions;
    for (std::size_t i = 1; i < glyphs.size(); ++i) {
        indexes.append(glyphs[i]);
        positions.append(QPointF(0, 0));
    }
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    if (!indexes.isEmpty())
        painter.drawGlyphRun(QPointF(0, 0), run);
    painter.end();
    return file;
}

// The face without its program, for a face Qt would not embed: readers draw it from a face of
// their own.
void writeUnembedded(ObjectWriter& writer, int fontObject, const QByteArray& name)
{
    // Both numbers are reserved before anything is written because each object refers to the next
    // one. Only `fontObject` is the caller's.
    const int descendant = writer.reserve();
    const int descriptor = writer.reserve();
    writer.object(fontObject,
                  "<< /Type /Font\n/Subtype /Type0\n/BaseFont /" + name + "\n/Encoding /Identity-H\n/DescendantFonts ["
                      + QByteArray::number(descendant) + " 0 R]\n>>");
    writer.object(descendant,
                  "<< /Type /Font\n/Subtype /CIDFontType2\n/BaseFont /" + name
                      + "\n/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                        "\n/FontDescriptor "
                      + QByteArray::number(descriptor) + " 0 R\n>>");
    writer.object(descriptor,
                  "<< /Type /FontDescriptor\n/FontName /" + name
                      + "\n/Flags 4\n/FontBBox [0 -120 1000 880]\n/ItalicAngle 0\n/Ascent 880\n"
                        "/Descent -120\n/CapHeight 880\n/StemV 80\n>>");
}

}  // namespace

FontFace::FontFace(const QRawFont& first) : m_first(first)
{
    // The face's own style bits, as the font engine reads them.
    const QByteArray os2 = first.fontTable("OS/2");
    // The selection bits lie at offset 62, so the table must have at least 64 bytes. Mask 0x201
    // takes italic (bit 0) and oblique (bit 9) together, and 0x20 is bold. Without such a table
    // the style bits of `head` decide.
    if (os2.size() >= 64) {
        const int selection = u16(os2, 62);
        m_italic = (selection & 0x201) != 0;
        m_bold = (selection & 0x20) != 0;
    } else {
        const int macStyle = u16(first.fontTable("head"), 44);
        m_bold = (macStyle & 1) != 0;
        m_italic = (macStyle & 2) != 0;
    }
}

// The code is the glyph's index in m_glyphs, and m_codes is the way back, so the two must grow
// together. The first glyph drawn gets 1, the next new one 2, and a repeated one its earlier code.
// Glyph 0 is there from the start with code 0. Codes already written into pages rely on this order
// never changing.
quint16 FontFace::code(quint32 glyph)
{
    const auto found = m_codes.constFind(glyph);
    if (found != m_codes.cend())
        return *found;
    const auto next = quint16(m_glyphs.size());
    m_glyphs.push_back(glyph);
    m_codes.insert(glyph, next);
    return next;
}

QByteArray FontFace::qtSubset() const
{
    return qtDocumentOf(m_first, m_glyphs);
}

// Walks the references outward from the Type0 font, copying each object it reaches and leaving the
// rest of Qt's document, such as its pages, unless the font refers to it.
void FontFace::write(ObjectWriter& writer, int fontObject, const QByteArray& qtSubset) const
{
    const FileObjects objects(qtSubset);
    int type0 = 0;
    // Takes the first Type0 font by object number. Streams are passed over, since a font
    // dictionary is a plain object.
    for (const auto& [number, offset] : objects.offsets()) {
        const std::optional<FileObject> object = objects.object(number);
        if (object && !object->data && object->dictionary.contains("/Subtype /Type0")) {
            type0 = number;
            break;
        }
    }
    if (type0 == 0) {
        // Spaces become underscores because a space would end a PDF name.
        QByteArray name = m_first.familyName().toLatin1();
        name.replace(' ', '_');
        writeUnembedded(writer, fontObject, name.isEmpty() ? QByteArray("Font") : name);
        return;
    }
    // The font and what it refers to, under numbers of this document.
    static const QRegularExpression reference(QStringLiteral("(\\d+) 0 R"));
    // Maps numbers of Qt's file to numbers of this document. The Type0 font is entered beforehand,
    // so it lands on `fontObject`, which the pages' resources can already name.
    std::map<int, int> numbers{{type0, fontObject}};
    std::vector<int> pending{type0};
    std::set<int> written;
    while (!pending.empty()) {
        const int number = pending.back();
        pending.pop_back();
        if (!written.insert(number).second)
            continue;
        const std::optional<FileObject> object = objects.object(number);
        // The number reserved for an object that cannot be read stays unwritten, which
        // ObjectWriter::finish reports as a failure.
        if (!object)
            continue;
        QString dictionary = QString::fromLatin1(object->dictionary);
        QString renumbered;
        qsizetype last = 0;
        for (const QRegularExpressionMatch& match : reference.globalMatch(dictionary)) {
            const int referred = match.captured(1).toInt();
            // The first mention of an object reserves its new number and queues it, and later
            // mentions reuse that number. If object 8 was given 40, `8 0 R` becomes `40 0 R`
            // wherever it stands.
            auto [entry, added] = numbers.try_emplace(referred, 0);
            if (added) {
                entry->second = writer.reserve();
                pending.push_back(referred);
            }
            renumbered += dictionary.mid(last, match.capturedStart(0) - last) + QString::number(entry->second) + " 0 R";
            last = match.capturedEnd(0);
        }
        renumbered += dictionary.mid(last);
        QByteArray body = renumbered.toLatin1();
        // References are rewritten in the dictionary alone. The data is copied byte for byte,
        // still encoded as the dictionary's filter says.
        if (object->data) {
            // The last `>>` closes the outer dictionary, while earlier ones may close nested
            // dictionaries.
            const qsizetype close = body.lastIndexOf(">>");
            body.insert(close < 0 ? body.size() : close, "/Length " + QByteArray::number(object->data->size()) + '\n');
            body += "\nstream\n" + *object->data + "\nendstream";
        }
        writer.object(numbers.at(number), body);
    }
}

}  // namespace pdf
