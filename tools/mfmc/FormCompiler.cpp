/*
 * Turns the text description of a form into the bytes of a binary form file. Each line is split
 * into a word and its attributes, the handler for that word writes them at the offsets of the
 * layout tables, and an attribute that nobody took is an error. The header, fonts and pages gather
 * in Compiler until the last line, because the counts, the check word and the page offsets can be
 * worked out only then. Errors are thrown as SourceError, gain their line number on the way and
 * end up in the result of compileForm.
 */
#include "tools/mfmc/FormCompiler.h"

#include "engine/forms/FormLayout.h"
#include "engine/forms/Record.h"
#include "platform/sjis/Sjis.h"

#include <QStringList>

#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

using namespace mlform;

namespace {

// An error in the source text, told to the user. compileForm catches this type alone, so a
// std::logic_error from a wrong field name in the code still gets out.
class SourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One "key=value" of a source line; text values keep their bytes (CP932, escapes resolved).
struct Attribute {
    QByteArray bytes;
    bool quoted = false;
    // Set once a handler has consumed the attribute; what is still unset at the end of the line is
    // an unknown field.
    bool used = false;
};

using Attributes = std::map<QString, Attribute>;

// The length words of texts are i16: a longer text would wrap to a negative length.
constexpr qsizetype kMaxRunText = std::numeric_limits<std::int16_t>::max();
// Set in a font request's pitch and family for a TrueType face.
constexpr std::uint8_t kTrueTypePitchBit = 4;

void put(QByteArray& record, int offset, Type type, int width, std::int64_t value)
{
    // Low byte first. The smaller of the type's size and the width decides how many bytes are
    // written, and higher bits are dropped: -20 as I32 gives EC FF FF FF.
    const int bytes = type == Type::U8 ? 1 : type == Type::I16 || type == Type::U16 ? 2 : 4;
    for (int k = 0; k < bytes && k < width; ++k)
        record[offset + k] = static_cast<char>((static_cast<std::uint64_t>(value) >> (8 * k)) & 0xFF);
}

void putBytes(QByteArray& record, int offset, int width, QByteArrayView bytes)
{
    // A longer text is cut at the width without an error, so callers that must not lose bytes
    // check the size first; a shorter one leaves the rest as it was.
    for (qsizetype k = 0; k < bytes.size() && k < width; ++k)
        record[offset + int(k)] = bytes[k];
}

std::int64_t toNumber(const QString& key, const Attribute& a)
{
    if (a.quoted)
        throw SourceError(QStringLiteral("%1 takes a number").arg(key).toStdString());
    bool ok = false;
    const QString text = QString::fromLatin1(a.bytes);
    // Base 0 reads 0x as hexadecimal and a leading 0 as octal, so 010 is 8. Negative hexadecimal
    // is done by hand: -0x14 drops three characters, reads 14 as 20 and negates it.
    const std::int64_t value = text.startsWith(u"-0x") ? -text.mid(3).toLongLong(&ok, 16) : text.toLongLong(&ok, 0);
    if (!ok)
        throw SourceError(QStringLiteral("%1: \"%2\" is not a number").arg(key, text).toStdString());
    return value;
}

QByteArray unescape(const QString& text)
{
    QByteArray out;
    QString plain;
    // Ordinary characters gather in plain and are converted together; a raw byte must not pass
    // through that conversion, so plain is flushed before it to keep the order.
    const auto flush = [&] {
        out += sjis::fromUnicode(plain);
        plain.clear();
    };
    for (qsizetype k = 0; k < text.size(); ++k) {
        if (text[k] != u'\\' || k + 1 == text.size()) {
            plain += text[k];
            continue;
        }
        const QChar e = text[++k];
        if (e == u't')
            plain += u'\t';
        else if (e == u'n')
            plain += u'\n';
        else if (e == u'r')
            plain += u'\r';
        else if (e == u'x' && k + 2 < text.size()) {
            flush();
            out += char(text.mid(k + 1, 2).toInt(nullptr, 16));
            k += 2;
        } else
            plain += e;
    }
    flush();
    return out;
}

// Splits "word key=value key="text with spaces" ..." into the word and its attributes.
QString parseLine(const QString& line, Attributes& attributes)
{
    qsizetype k = 0;
    const auto skipBlanks = [&] {
        while (k < line.size() && line[k].isSpace())
            ++k;
    };
    skipBlanks();
    const qsizetype wordStart = k;
    while (k < line.size() && !line[k].isSpace())
        ++k;
    const QString word = line.mid(wordStart, k - wordStart);
    while (true) {
        skipBlanks();
        // A # opens a comment only where a key could start; inside a value, as in a=1#b, it is
        // part of the value.
        if (k >= line.size() || line[k] == u'#')
            break;
        // The key is everything up to the next equals sign, blanks included, so a stray word
        // before a key ends up as an unknown field.
        const qsizetype eq = line.indexOf(u'=', k);
        if (eq < 0)
            throw SourceError(QStringLiteral("expected key=value at \"%1\"").arg(line.mid(k)).toStdString());
        const QString key = line.mid(k, eq - k);
        k = eq + 1;
        Attribute a;
        if (k < line.size() && line[k] == u'"') {
            qsizetype end = ++k;
            // Skipping two characters at a backslash keeps an escaped quote from ending the text.
            // The step may overshoot the line, hence the >= below.
            while (end < line.size() && line[end] != u'"')
                end += line[end] == u'\\' ? 2 : 1;
            if (end >= line.size())
                throw SourceError(QStringLiteral("%1: unterminated text").arg(key).toStdString());
            a.bytes = unescape(line.mid(k, end - k));
            a.quoted = true;
            k = end + 1;
        } else {
            const qsizetype start = k;
            while (k < line.size() && !line[k].isSpace())
                ++k;
            a.bytes = line.mid(start, k - start).toLatin1();
        }
        if (!attributes.emplace(key, a).second)
            throw SourceError(QStringLiteral("%1 given twice").arg(key).toStdString());
    }
    return word;
}

std::optional<Attribute> take(Attributes& attributes, const QString& key)
{
    const auto it = attributes.find(key);
    if (it == attributes.end())
        return std::nullopt;
    // Marking it here is what keeps fill from writing it again and checkAllUsed from reporting it.
    it->second.used = true;
    return it->second;
}

std::optional<std::int64_t> takeNumber(Attributes& attributes, const QString& key)
{
    const auto a = take(attributes, key);
    return a ? std::optional<std::int64_t>(toNumber(key, *a)) : std::nullopt;
}

// Writes every attribute not yet taken that names a field of the layout.
void fill(QByteArray& record, std::span<const Field> fields, Attributes& attributes)
{
    // Attributes with a meaning of their own must be taken before this call, or they are written
    // as plain fields. Names that match no field stay unused for checkAllUsed.
    for (const Field& f : fields) {
        const QString key = QString::fromLatin1(f.name.data(), qsizetype(f.name.size()));
        const auto a = attributes.find(key);
        if (a == attributes.end() || a->second.used)
            continue;
        a->second.used = true;
        if (f.type == Type::Bytes)
            putBytes(record, f.offset, f.width, a->second.bytes);
        else
            put(record, f.offset, f.type, f.width, toNumber(key, a->second));
    }
}

int fieldWidth(std::span<const Field> fields, std::string_view name)
{
    for (const Field& f : fields)
        if (f.name == name)
            return f.width;
    // Reached only by a name missing from the tables, a mistake in this program and not in the
    // source.
    throw std::logic_error("no such field");
}

// A NUL-terminated text field needs one byte of its room for the NUL.
void checkTerminatedText(const Attributes& attributes, const QString& key, int room)
{
    const auto a = attributes.find(key);
    // A text as long as the room is already too long: with room for 36 bytes, 35 fit.
    if (a != attributes.end() && a->second.bytes.size() >= room)
        throw SourceError(QStringLiteral("%1: %2 bytes, at most %3 fit with the terminating NUL")
                              .arg(key)
                              .arg(a->second.bytes.size())
                              .arg(room - 1)
                              .toStdString());
}

void checkAllUsed(const Attributes& attributes)
{
    for (const auto& [key, a] : attributes)
        if (!a.used)
            throw SourceError(QStringLiteral("unknown field %1").arg(key).toStdString());
}

int kindOf(const QString& word)
{
    for (int kind = kGroup; kind < kKindCount; ++kind)
        if (word.compare(QString::fromLatin1(kKindName[kind].data(), qsizetype(kKindName[kind].size())),
                         Qt::CaseInsensitive)
            == 0)
            return kind;
    // A kind may also be given by number. The number is not checked against the known kinds here;
    // objectLine does that for object lines.
    bool ok = false;
    const int number = word.toInt(&ok);
    return ok ? number : -1;
}

struct Page {
    QByteArray header = QByteArray(kPageHeaderSize, '\0');
    std::array<QByteArray, kKindCount> objects;
    std::vector<QByteArray> drawList;
    // A single draw line turns off the automatic list for the whole page.
    bool explicitDrawList = false;
    // Replaces the computed position in the page table; the block itself stays where it is.
    std::optional<std::int64_t> offset;
    QByteArray tableRecord = QByteArray(kPageRecordSize, '\0');
};

int recordCount(const Page& page, int kind)
{
    // Counts records and not objects: after one text that fills three records the next text has
    // index 3.
    return int(page.objects[kind].size() / kRecordSize[kind]);
}

QByteArray drawEntry(std::int64_t used, std::int64_t kind, std::int64_t index)
{
    QByteArray entry(kRecordSize[kDrawList], '\0');
    put(entry, drawlist::kUsed, Type::I16, 2, used);
    put(entry, drawlist::kKind, Type::I16, 2, kind);
    put(entry, drawlist::kIndex, Type::I32, 4, index);
    return entry;
}

struct Run {
    int lengthField = -1;  // offset of the length word, -1 for none
    int chunkOffset = 0;
    int chunk = 0;
    const char* attribute = nullptr;
};

Run runOf(int kind)
{
    switch (kind) {
    case kText:
        return {text::kLength, text::kChunk, kTextChunk, "text"};
    case kData:
        return {text::kLength, text::kChunk, kTextChunk, "definition"};
    case kGrid:
        return {grid::kLength, grid::kChunk, kGridChunk, "definition"};
    case kBig:
        return {big::kLength, big::kChunk, kBigChunk, "definition"};
    default:
        return {};
    }
}

std::vector<std::pair<std::int64_t, std::int64_t>> pairs(const QByteArray& text, const QString& key)
{
    std::vector<std::pair<std::int64_t, std::int64_t>> result;
    for (const QString& item : QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts)) {
        const QStringList two = item.split(item.contains(u':') ? u':' : u',');
        if (two.size() != 2)
            throw SourceError(QStringLiteral("%1: \"%2\" is not a pair").arg(key, item).toStdString());
        const int kind = kindOf(two[0]);
        Attribute first{two[0].toLatin1(), false, false};
        Attribute second{two[1].toLatin1(), false, false};
        // Only members may name a kind; for points the result of kindOf is ignored and both halves
        // must be numbers.
        result.emplace_back(key == u"members" && kind >= 0 ? kind : toNumber(key, first), toNumber(key, second));
    }
    return result;
}

// The records of one object line: the first holds the fields, the run continues in more records.
std::vector<QByteArray> objectRecords(int kind, Attributes& attributes)
{
    const int size = kRecordSize[kind];
    std::vector<QByteArray> records(1, QByteArray(size, '\0'));
    put(records[0], 0, Type::I16, 2, 1);  // valid unless the source says otherwise
    const Run run = runOf(kind);
    if (run.attribute) {
        const QByteArray body = take(attributes, QString::fromLatin1(run.attribute)).value_or(Attribute{}).bytes;
        if (body.size() > kMaxRunText)
            throw SourceError(QStringLiteral("%1: %2 bytes, at most %3 fit the length word")
                                  .arg(QString::fromLatin1(run.attribute))
                                  .arg(body.size())
                                  .arg(kMaxRunText)
                                  .toStdString());
        const int n = int(body.size());
        // Only the first record holds the length, and it is that of the whole run.
        put(records[0], run.lengthField, Type::I16, 2, n);
        // Rounded up, with one record even for an empty text: if a chunk held 10 bytes, 25 bytes
        // would take (25 + 9) / 10 = 3 records.
        const int count = std::max(1, (n + run.chunk - 1) / run.chunk);
        records.resize(count, QByteArray(size, '\0'));
        for (int r = 0; r < count; ++r) {
            if (r > 0)
                put(records[r], 0, Type::I16, 2, 1);
            putBytes(records[r], run.chunkOffset, run.chunk, body.mid(r * run.chunk, run.chunk));
        }
    } else if (kind == kGroup || kind == kPolygon) {
        const bool group = kind == kGroup;
        const auto items = pairs(take(attributes, group ? "members" : "points").value_or(Attribute{}).bytes,
                                 group ? "members" : "points");
        const int perRecord = group ? kGroupMembersPerRecord : kPolygonPointsPerRecord;
        const int count = std::max<int>(1, int((items.size() + perRecord - 1) / perRecord));
        records.resize(count, QByteArray(size, '\0'));
        put(records[0], group ? group::kMemberCount : fieldOffset(kPolygonFields, "pointCount"), Type::I32, 4,
            std::int64_t(items.size()));
        const int firstOffset = group ? group::kMemberKinds : fieldOffset(kPolygonFields, "pointsX");
        const int secondOffset = group ? group::kMemberIndexes : fieldOffset(kPolygonFields, "pointsY");
        for (std::size_t k = 0; k < items.size(); ++k) {
            // With four items to a record, item 5 would go to slot 1 of record 1, all counted from
            // 0.
            QByteArray& r = records[k / perRecord];
            const int slot = int(k % perRecord);
            put(r, 0, Type::I16, 2, 1);
            // Kinds of members lie two bytes apart, coordinates four. The width of 4 does not
            // widen a kind, since put stops at the two bytes of I16.
            put(r, firstOffset + (group ? 2 : 4) * slot, group ? Type::I16 : Type::I32, 4, items[k].first);
            put(r, secondOffset + 4 * slot, Type::I32, 4, items[k].second);
        }
    }
    // Last, so that fields named in the source win over the values set above. The continuing
    // records get none of them.
    fill(records[0], kObjectFields[kind], attributes);
    return records;
}

class Compiler {
public:
    QByteArray compile(const QString& source)
    {
        const QStringList lines = source.split(u'\n');
        for (qsizetype n = 0; n < lines.size(); ++n) {
            try {
                compileLine(lines[n]);
            } catch (const SourceError& e) {
                // Lines are counted from 1 for the reader. The checks after the loop concern the
                // whole source and carry no number.
                throw SourceError(
                    QStringLiteral("line %1: %2").arg(n + 1).arg(QString::fromStdString(e.what())).toStdString());
            }
        }
        if (!m_hasForm)
            throw SourceError("no form line");
        if (m_pages.empty())
            throw SourceError("no page");
        if (m_version != kVersion201)
            warnOfShortHeader();
        return assemble();
    }

    const QStringList& warnings() const { return m_warnings; }

private:
    void compileLine(const QString& line)
    {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            return;
        Attributes attributes;
        const QString word = parseLine(line, attributes);
        if (word == u"form")
            formLine(attributes);
        else if (word == u"font")
            fontLine(attributes);
        else if (word == u"page")
            pageLine(attributes);
        else if (m_pages.empty())
            throw SourceError(QStringLiteral("%1 outside a page").arg(word).toStdString());
        else if (word == u"draw")
            drawLine(attributes);
        else
            objectLine(word, attributes);
        checkAllUsed(attributes);
    }

    void formLine(Attributes& attributes)
    {
        m_hasForm = true;
        // Taken out before fill because they need more than a plain write: the counts and the
        // check word are settled in assemble, where a value given here replaces the computed one.
        m_version = takeNumber(attributes, "version").value_or(kVersion201);
        m_check = takeNumber(attributes, "check");
        m_pageCount = takeNumber(attributes, "pageCount");
        m_fontCount = takeNumber(attributes, "fontCount");
        // Must come before fill, which would cut a long text silently.
        for (const Field& f : kHeaderFields) {
            if (f.type == Type::Bytes)
                checkTerminatedText(attributes, QString::fromLatin1(f.name.data(), qsizetype(f.name.size())), f.width);
        }
        // Set ahead of fill, so a magic given on the line replaces this one.
        put(m_header, fieldOffset(kHeaderFields, "magic"), Type::U16, 2, kMagicA);
        put(m_header, fieldOffset(kHeaderFields, "version"), Type::U16, 2, m_version);
        fill(m_header, kHeaderFields, attributes);
    }

    void fontLine(Attributes& attributes)
    {
        QByteArray record(kFontRecordSize, '\0');
        const auto name = take(attributes, "name");
        if (name) {
            putBytes(record, fieldOffset(kFontFields, "name"), 34, name->bytes);
            // The length follows what was stored, so a name of 40 bytes is cut to 34 and counted
            // as 34. A nameLength on the line overrides it in fill.
            put(record, fieldOffset(kFontFields, "nameLength"), Type::I16, 2,
                std::min<qsizetype>(name->bytes.size(), 34));
        }
        fill(record, kFontFields, attributes);
        const MlRecord font(record.constData(), int(record.size()));
        // Read back from the record since fill has just put it there; the bit is added with OR, so
        // one already set stays.
        if (font.i16(fieldOffset(kFontFields, "trueType")) != 0) {
            const int pitchFamily = fieldOffset(kFontFields, "pitchFamily");
            put(record, pitchFamily, Type::U8, 1, font.u8(pitchFamily) | kTrueTypePitchBit);
        }
        m_fonts.push_back(record);
    }

    void pageLine(Attributes& attributes)
    {
        Page page;
        const int keyRoom = fieldWidth(kPageRecordFields, "key");
        checkTerminatedText(attributes, "key", keyRoom);
        putBytes(page.tableRecord, fieldOffset(kPageRecordFields, "key"), keyRoom,
                 take(attributes, "key").value_or(Attribute{}).bytes);
        page.offset = takeNumber(attributes, "offset");
        fill(page.header, kPageHeaderFields, attributes);
        m_pages.push_back(page);
    }

    void drawLine(Attributes& attributes)
    {
        Page& page = m_pages.back();
        page.explicitDrawList = true;
        const auto kind = take(attributes, "kind");
        const int kindNumber = kind ? kindOf(QString::fromLatin1(kind->bytes)) : 0;
        page.drawList.push_back(drawEntry(takeNumber(attributes, "used").value_or(1), kindNumber,
                                          takeNumber(attributes, "index").value_or(0)));
    }

    void objectLine(const QString& word, Attributes& attributes)
    {
        const int kind = kindOf(word);
        if (kind < kGroup || kind >= kKindCount)
            throw SourceError(QStringLiteral("unknown line \"%1\"").arg(word).toStdString());
        Page& page = m_pages.back();
        const bool listed = takeNumber(attributes, "draw").value_or(1) != 0;
        // Taken before the records are added, so the draw entry points to the first record of the
        // run.
        const int index = recordCount(page, kind);
        for (const QByteArray& record : objectRecords(kind, attributes))
            page.objects[kind] += record;
        // Collected even when the page has draw lines; assemble chooses between the lists, since a
        // draw line may still follow.
        if (listed)
            m_autoDraw[m_pages.size() - 1].push_back(drawEntry(1, kind, index));
    }

    // A version 101 header ends before the line-end list and inside the line-start list; the
    // loader reads the missing bytes as zeros, so what they held is lost.
    void warnOfShortHeader()
    {
        const MlRecord header(m_header.constData(), int(m_header.size()));
        const int startOffset = fieldOffset(kHeaderFields, "lineStart");
        const int endOffset = fieldOffset(kHeaderFields, "lineEnd");
        // How much of the list lies ahead of the cut: from offset 331 on, 61 bytes.
        const qsizetype kept = kHeader101Head - startOffset;
        const qsizetype lineStart = header.text(startOffset, fieldWidth(kHeaderFields, "lineStart")).size();
        const qsizetype lineEnd = header.text(endOffset, fieldWidth(kHeaderFields, "lineEnd")).size();
        if (lineStart > kept)
            m_warnings << QStringLiteral("version %1 cuts lineStart from %2 to %3 bytes")
                              .arg(m_version)
                              .arg(lineStart)
                              .arg(kept);
        if (lineEnd > 0)
            m_warnings << QStringLiteral("version %1 drops lineEnd: its header has no room for it").arg(m_version);
    }

    QByteArray assemble()
    {
        const int headerSize = m_version == kVersion201 ? kHeaderSize201 : kHeaderSize101;
        // Counts given on the form line go into the file as they are, but the layout below uses
        // the real numbers of pages and fonts.
        const std::int64_t pages = m_pageCount.value_or(std::int64_t(m_pages.size()));
        const std::int64_t fonts = m_fontCount.value_or(std::int64_t(m_fonts.size()));
        put(m_header, fieldOffset(kHeaderFields, "pageCount"), Type::I32, 4, pages);
        put(m_header, fieldOffset(kHeaderFields, "fontCount"), Type::I32, 4, fonts);
        const MlRecord header(m_header.constData(), int(m_header.size()));
        // Worked out from the counts as written, overridden or not, and from the magic and version
        // read back from the header.
        put(m_header, fieldOffset(kHeaderFields, "check"), Type::I32, 4,
            m_check.value_or(checkWord(header.u16(fieldOffset(kHeaderFields, "magic")),
                                       header.u16(fieldOffset(kHeaderFields, "version")), std::int32_t(pages),
                                       std::int32_t(fonts))));

        const std::int64_t base = header.i32(fieldOffset(kHeaderFields, "base"));
        // The first block starts behind the header, the page table and the fonts, the order in
        // which the file is put together at the end.
        std::int64_t position = headerSize + std::int64_t(m_pages.size()) * kPageRecordSize
            + std::int64_t(m_fonts.size()) * kFontRecordSize;
        QByteArray blocks;
        QByteArray table;
        for (std::size_t p = 0; p < m_pages.size(); ++p) {
            Page& page = m_pages[p];
            if (!page.explicitDrawList)
                page.drawList = m_autoDraw[p];
            // Has to precede the counting, since the draw list is itself one of the kinds.
            for (const QByteArray& entry : page.drawList)
                page.objects[kDrawList] += entry;
            for (int kind = 0; kind < kKindCount; ++kind)
                put(page.header, 4 * kind, Type::I32, 4, recordCount(page, kind));
            // Stored relative to base: a block at 1000 with a base of 200 is written as 800.
            put(page.tableRecord, 0, Type::I32, 4, page.offset.value_or(position - base));
            table += page.tableRecord;
            QByteArray block = page.header;
            for (const QByteArray& objects : page.objects)
                block += objects;
            blocks += block;
            position += block.size();
        }
        QByteArray file;
        if (m_version == kVersion201) {
            file = m_header;
        } else {
            // Joins the head and the tail; the bytes between them are left out.
            file = m_header.left(kHeader101Head) + m_header.mid(kHeaderTailOffset, kHeaderTail);
        }
        file += table;
        for (const QByteArray& font : m_fonts)
            file += font;
        return file + blocks;
    }

    // Built at the full size whatever the version; assemble shortens it.
    QByteArray m_header = QByteArray(kHeaderSize201, '\0');
    bool m_hasForm = false;
    std::int64_t m_version = kVersion201;
    std::optional<std::int64_t> m_check;
    std::optional<std::int64_t> m_pageCount;
    std::optional<std::int64_t> m_fontCount;
    std::vector<QByteArray> m_fonts;
    std::vector<Page> m_pages;
    std::map<std::size_t, std::vector<QByteArray>> m_autoDraw;
    QStringList m_warnings;
};

}  // namespace

MfmCompileResult compileForm(const QString& source)
{
    try {
        Compiler compiler;
        QByteArray bytes = compiler.compile(source);
        return {std::move(bytes), {}, compiler.warnings()};
    } catch (const SourceError& e) {
        // On an error the warnings are lost with the compiler, and no partial bytes come back.
        return {{}, QString::fromStdString(e.what()), {}};
    }
}
