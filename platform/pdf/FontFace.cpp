#include "platform/pdf/FontFace.h"

#include "platform/pdf/Numbers.h"
#include "platform/pdf/ObjectWriter.h"

#include <QtEndian>

#include <hb-subset.h>
#include <hb.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>

namespace pdf {
namespace {

// Tables a TrueType face draws and measures with; its layout tables stay out of the subset.
constexpr std::array<const char*, 14> kTables{"OS/2", "cmap", "cvt ", "fpgm", "gasp", "glyf", "head",
                                              "hhea", "hmtx", "loca", "maxp", "name", "post", "prep"};
constexpr int kCompression = 6;  // fonts are written once a document

int i16(const QByteArray& table, int offset)
{
    if (offset + 2 > table.size())
        return 0;
    return qFromBigEndian<qint16>(table.constData() + offset);
}

int u16(const QByteArray& table, int offset)
{
    if (offset + 2 > table.size())
        return 0;
    return qFromBigEndian<quint16>(table.constData() + offset);
}

// The face's tables put together as a font file, for the subsetter, which walks a file's tables.
QByteArray fontFile(const QRawFont& face)
{
    std::map<QByteArray, QByteArray> tables;
    for (const char* tag : kTables) {
        QByteArray data = face.fontTable(tag);
        if (!data.isEmpty())
            tables.emplace(QByteArray(tag, 4), std::move(data));
    }
    const int count = int(tables.size());
    int power = 1;
    int log2 = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    QByteArray file(12 + 16 * count, '\0');
    char* head = file.data();
    qToBigEndian<quint32>(0x00010000, head);
    qToBigEndian<quint16>(quint16(count), head + 4);
    qToBigEndian<quint16>(quint16(power * 16), head + 6);
    qToBigEndian<quint16>(quint16(log2), head + 8);
    qToBigEndian<quint16>(quint16(count * 16 - power * 16), head + 10);
    int record = 12;
    for (const auto& [tag, data] : tables) {
        const qsizetype offset = file.size();
        file += data;
        file.append((4 - data.size() % 4) % 4, '\0');
        char* entry = file.data() + record;
        std::copy(tag.constData(), tag.constData() + 4, entry);
        qToBigEndian<quint32>(0, entry + 4);  // checksums are not checked by readers of subsets
        qToBigEndian<quint32>(quint32(offset), entry + 8);
        qToBigEndian<quint32>(quint32(data.size()), entry + 12);
        record += 16;
    }
    return file;
}

struct BlobRelease {
    void operator()(hb_blob_t* blob) const { hb_blob_destroy(blob); }
};
struct FaceRelease {
    void operator()(hb_face_t* face) const { hb_face_destroy(face); }
};
struct FontRelease {
    void operator()(hb_font_t* font) const { hb_font_destroy(font); }
};
struct InputRelease {
    void operator()(hb_subset_input_t* input) const { hb_subset_input_destroy(input); }
};
struct SetRelease {
    void operator()(hb_set_t* set) const { hb_set_destroy(set); }
};

// A name as PDF spells it: characters outside the regular ones written as #hh.
QByteArray pdfName(const QByteArray& name)
{
    QByteArray out;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u > 0x20 && u < 0x7F && !QByteArray("#()<>[]{}/%").contains(c))
            out += c;
        else
            out += '#' + QByteArray::number(u, 16).rightJustified(2, '0').toUpper();
    }
    return out;
}

QByteArray hex4(unsigned value)
{
    return QByteArray::number(value, 16).rightJustified(4, '0').toUpper();
}

}  // namespace

FontFace::FontFace(const QRawFont& face) : m_face(face)
{
    const QByteArray head = face.fontTable("head");
    const QByteArray hhea = face.fontTable("hhea");
    const QByteArray os2 = face.fontTable("OS/2");
    const QByteArray post = face.fontTable("post");
    m_unitsPerEm = std::max(u16(head, 18), 16);
    m_xMin = i16(head, 36);
    m_yMin = i16(head, 38);
    m_xMax = i16(head, 40);
    m_yMax = i16(head, 42);
    // As FreeType reads them: the face's own style bits, and its horizontal header's ascent and
    // descent, the OS/2 table's where the header has none.
    if (os2.size() >= 64) {
        const int selection = u16(os2, 62);
        m_italic = (selection & 0x201) != 0;
        m_bold = (selection & 0x20) != 0;
    } else {
        const int macStyle = u16(head, 44);
        m_bold = (macStyle & 1) != 0;
        m_italic = (macStyle & 2) != 0;
    }
    m_ascent = i16(hhea, 4);
    m_descent = -i16(hhea, 6);
    if (m_ascent == 0 && m_descent == 0 && os2.size() >= 78) {
        m_ascent = i16(os2, 68);
        m_descent = -i16(os2, 70);
        if (m_ascent == 0 && m_descent == 0) {
            m_ascent = u16(os2, 74);
            m_descent = u16(os2, 76);
        }
    }
    m_lineWidth = i16(post, 10);
    m_postscriptName = face.familyName().toUtf8();
    m_postscriptName.replace(' ', '_');
}

QByteArray FontFace::descriptor(int fontFile, int tagSeed) const
{
    const double scale = 1000.0 / m_unitsPerEm;
    QByteArray tag;
    for (int i = 0; i < 6; ++i, tagSeed /= 26)
        tag += char('A' + tagSeed % 26);
    QByteArray d = "<< /Type /FontDescriptor\n/FontName /" + tag + '+' + pdfName(m_postscriptName);
    d += "\n/Flags 4\n/FontBBox [";
    appendReal(d, m_xMin * scale);
    appendReal(d, m_yMin * scale);
    appendReal(d, m_xMax * scale);
    appendReal(d, m_yMax * scale);
    d += "]\n/ItalicAngle 0\n/Ascent ";
    appendReal(d, m_ascent * scale);
    d += "\n/Descent ";
    appendReal(d, -m_descent * scale);
    d += "\n/CapHeight ";
    appendReal(d, m_ascent * scale);
    d += "\n/StemV ";
    appendReal(d, m_lineWidth * scale);
    d += "\n/FontFile2 " + QByteArray::number(fontFile) + " 0 R\n>>";
    return d;
}

void FontFace::write(ObjectWriter& writer, int fontObject) const
{
    const QByteArray file = fontFile(m_face);
    const std::unique_ptr<hb_blob_t, BlobRelease> blob(
        hb_blob_create(file.constData(), unsigned(file.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr));
    const std::unique_ptr<hb_face_t, FaceRelease> face(hb_face_create(blob.get(), 0));
    const std::unique_ptr<hb_font_t, FontRelease> font(hb_font_create(face.get()));
    hb_font_set_scale(font.get(), m_unitsPerEm, m_unitsPerEm);

    std::array<char, 256> name{};
    unsigned nameLength = unsigned(name.size());
    QByteArray postscriptName = m_postscriptName;
    if (hb_ot_name_get_utf8(face.get(), HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &nameLength, name.data())
        > 0)
        postscriptName = QByteArray(name.data()).replace(' ', '_');
    postscriptName = pdfName(postscriptName);

    // The subset keeps every glyph id, so the pages' codes need no map; glyphs not used are empty.
    const std::unique_ptr<hb_subset_input_t, InputRelease> input(hb_subset_input_create_or_fail());
    QByteArray subset;
    if (input) {
        hb_set_t* glyphs = hb_subset_input_glyph_set(input.get());
        for (const quint32 glyph : m_glyphs)
            hb_set_add(glyphs, glyph);
        hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NO_HINTING);
        const std::unique_ptr<hb_face_t, FaceRelease> result(hb_subset_or_fail(face.get(), input.get()));
        if (result) {
            const std::unique_ptr<hb_blob_t, BlobRelease> data(hb_face_reference_blob(result.get()));
            unsigned length = 0;
            const char* bytes = hb_blob_get_data(data.get(), &length);
            subset = QByteArray(bytes, qsizetype(length));
        }
    }
    if (subset.isEmpty())
        subset = file;

    const int descendant = writer.reserve();
    const int descriptorObject = writer.reserve();
    const int fontFileObject = writer.reserve();
    const int toUnicode = writer.reserve();

    const double scale = 1000.0 / m_unitsPerEm;
    QByteArray widths = "[";
    quint32 previous = 0;
    bool open = false;
    for (const quint32 glyph : m_glyphs) {
        if (!open || glyph != previous + 1) {
            if (open)
                widths += "]\n";
            appendInt(widths, glyph);
            widths += '[';
            open = true;
        }
        appendInt(widths, qRound(hb_font_get_glyph_h_advance(font.get(), glyph) * scale));
        previous = glyph;
    }
    if (open)
        widths += ']';
    widths += ']';

    writer.object(fontObject, "<< /Type /Font\n/Subtype /Type0\n/BaseFont /" + postscriptName
                                  + "\n/Encoding /Identity-H\n/DescendantFonts [" + QByteArray::number(descendant)
                                  + " 0 R]\n/ToUnicode " + QByteArray::number(toUnicode) + " 0 R\n>>");
    writer.object(descendant, "<< /Type /Font\n/Subtype /CIDFontType2\n/BaseFont /" + postscriptName
                                  + "\n/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                                    "\n/FontDescriptor "
                                  + QByteArray::number(descriptorObject) + " 0 R\n/CIDToGIDMap /Identity\n/W "
                                  + widths + "\n>>");
    writer.object(descriptorObject, descriptor(fontFileObject, fontObject));
    writer.stream(fontFileObject, "/Length1 " + QByteArray::number(subset.size()) + '\n', subset, kCompression);

    // Each glyph reads back as the first character of the Basic Multilingual Plane that the
    // face's character map leads to it; a glyph no character leads to (a vertical form) reads as
    // nothing, its characters being drawn apart as invisible text.
    const std::unique_ptr<hb_set_t, SetRelease> unicodes(hb_set_create());
    hb_face_collect_unicodes(face.get(), unicodes.get());
    std::map<quint32, hb_codepoint_t> characters;
    for (hb_codepoint_t code = HB_SET_VALUE_INVALID; hb_set_next(unicodes.get(), &code) && code < 0x10000;) {
        hb_codepoint_t glyph = 0;
        if (hb_font_get_nominal_glyph(font.get(), code, &glyph) && glyph != 0 && m_glyphs.count(glyph) != 0)
            characters.emplace(glyph, code);
    }
    QByteArray map = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                     "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    auto entry = characters.cbegin();
    while (entry != characters.cend()) {
        QByteArray block;
        int count = 0;
        for (; entry != characters.cend() && count < 100; ++entry, ++count)
            block += '<' + hex4(entry->first) + "> <" + hex4(entry->second) + ">\n";
        map += QByteArray::number(count) + " beginbfchar\n" + block + "endbfchar\n";
    }
    map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    writer.stream(toUnicode, QByteArray(), map, kCompression);
}

}  // namespace pdf
