/*
 * Parses a form file from front to back: the header, the page table and the font table are read in
 * sequence, then a seek goes to the one page asked for. The steps share the device position, so
 * their order has to follow the file. They report through an int, 0 for success, and load stops at
 * the first other value. The tables and the page are collected in locals and handed to the form at
 * the end, while the header goes in earlier. loadForm adds the handling of exhausted memory.
 */
#include "engine/forms/FormLoader.h"

#include "engine/forms/Form.h"
#include "engine/include/mlreport.h"

#include <QIODevice>

#include <algorithm>
#include <new>
#include <optional>

using namespace mlform;

namespace {

constexpr qint64 kReadPiece = 1 << 20;

// Exactly n bytes, or none when the device has fewer. Read in pieces, so a count in the file
// never allocates more than the file actually holds.
std::optional<QByteArray> readExactly(QIODevice& file, qint64 n)
{
    QByteArray bytes;
    while (bytes.size() < n) {
        const QByteArray piece = file.read(std::min(kReadPiece, n - bytes.size()));
        // An empty piece stands for the end of the data as well as for a read error. With n = 0
        // the loop is not entered and the result is an empty array, not none.
        if (piece.isEmpty())
            return std::nullopt;
        bytes.append(piece);
    }
    return bytes;
}

// The header in its version 201 layout; a version 101 header has no bytes 392 to 591.
int readHeader(QIODevice& file, QByteArray& header)
{
    // The version at offset 2 decides how long the rest is, so these 4 bytes are read alone. An
    // unknown version is read with the shorter length and refused later by checkHeader.
    const auto start = readExactly(file, 4);
    if (!start)
        return ML_ERR_PARAMETER;
    const MlRecord startRecord(start->constData(), 4);
    const bool v201 = startRecord.u16(2) == kVersion201;
    const auto rest = readExactly(file, (v201 ? kHeaderSize201 : kHeaderSize101) - 4);
    if (!rest)
        return ML_ERR_PARAMETER;
    header = QByteArray(kHeaderSize201, '\0');
    const QByteArray read = *start + *rest;
    if (v201) {
        header = read;
    } else {
        // The head keeps its place and the tail moves up to its version 201 offset, so one set of
        // field offsets serves both versions. The gap keeps the zeros from the fill above.
        std::copy_n(read.constData(), kHeader101Head, header.data());
        std::copy_n(read.constData() + kHeader101Head, kHeaderTail, header.data() + kHeaderTailOffset);
    }
    return 0;
}

int checkHeader(const MlRecord& h)
{
    const std::uint16_t magic = h.u16(fieldOffset(kHeaderFields, "magic"));
    const std::uint16_t version = h.u16(fieldOffset(kHeaderFields, "version"));
    const std::int32_t pages = h.i32(fieldOffset(kHeaderFields, "pageCount"));
    const std::int32_t fonts = h.i32(fieldOffset(kHeaderFields, "fontCount"));
    if (magic != kMagicA && magic != kMagicB)
        return ML_ERR_FORM_FORMAT;
    if (version != kVersion101 && version != kVersion201)
        return ML_ERR_FORM_VERSION;
    // These limits also bound the table sizes computed from the counts later. A form without fonts
    // is accepted, one without pages is not.
    if (pages < 1 || pages > kMaxPages || fonts < 0 || fonts > kMaxFonts)
        return ML_ERR_FORM_FORMAT;
    if (h.i32(fieldOffset(kHeaderFields, "check")) != checkWord(magic, version, pages, fonts))
        return ML_ERR_MEMORY;
    return 0;
}

int readPages(QIODevice& file, int count, std::vector<MlPageEntry>& pages)
{
    const auto table = readExactly(file, qint64(count) * kPageRecordSize);
    if (!table)
        return ML_ERR_FILE_READ;
    pages.resize(count);
    for (int i = 0; i < count; ++i) {
        const MlRecord r(table->constData() + i * kPageRecordSize, kPageRecordSize);
        pages[i].offset = r.i32(fieldOffset(kPageRecordFields, "offset"));
        // toByteArray copies the key, because the view points into table, which is gone when this
        // function returns.
        pages[i].key = r.text(fieldOffset(kPageRecordFields, "key"), 36).toByteArray();
    }
    return 0;
}

// The table becomes one slot per font number up to the largest; a later record of the same
// number replaces an earlier one, a negative number is ignored.
int readFonts(QIODevice& file, int count, std::vector<QByteArray>& fonts)
{
    const auto table = readExactly(file, qint64(count) * kFontRecordSize);
    if (!table)
        return ML_ERR_FILE_READ;
    const int numberAt = fieldOffset(kFontFields, "number");
    // Starting at 0 gives at least one slot even if the numbers are all negative. Numbers 3, 1, 3
    // make four slots: 0 and 2 stay zeroed, and slot 3 holds the last record.
    int largest = 0;
    for (int i = 0; i < count; ++i)
        largest = std::max<int>(largest,
                                MlRecord(table->constData() + i * kFontRecordSize, kFontRecordSize).i16(numberAt));
    fonts.assign(largest + 1, QByteArray(kFontRecordSize, '\0'));
    for (int i = 0; i < count; ++i) {
        const char* record = table->constData() + i * kFontRecordSize;
        const int number = MlRecord(record, kFontRecordSize).i16(numberAt);
        if (number >= 0)
            fonts[number] = QByteArray(record, kFontRecordSize);
    }
    return 0;
}

// Returns a page number counted from 1, or a failure code that load recognises by its being
// negative. A pageNumber below 1 selects by key, and the first page with equal bytes wins.
int selectPage(const std::vector<MlPageEntry>& pages, int pageNumber, QByteArrayView pageKey)
{
    if (pageNumber >= 1)
        return pageNumber > int(pages.size()) ? ML_ERR_PAGE_NUMBER : pageNumber;
    const auto found = std::find_if(pages.begin(), pages.end(),
                                    [&](const MlPageEntry& p) { return QByteArrayView(p.key) == pageKey; });
    return found == pages.end() ? ML_ERR_PAGE_KEY : int(found - pages.begin()) + 1;
}

int readPage(QIODevice& file, qint64 position, std::unique_ptr<MlPage>& page)
{
    if (position < 0 || !file.seek(position))
        return ML_ERR_FILE_READ;
    const auto headerBytes = readExactly(file, kPageHeaderSize);
    if (!headerBytes)
        return ML_ERR_FILE_READ;
    const MlRecord h(headerBytes->constData(), kPageHeaderSize);
    std::array<std::int32_t, kPageHeaderWords> header{};
    for (int i = 0; i < kPageHeaderWords; ++i)
        header[i] = h.i32(4 * i);

    // The first words of the page header are the record counts of the kinds. Their sizes are added
    // up in 64 bits before any array is read, with a negative count taken as 0.
    qint64 total = 0;
    for (int kind = 0; kind < kKindCount; ++kind)
        total += qint64(std::max(0, header[kind])) * kRecordSize[kind];
    if (!file.isSequential() && total > file.size() - file.pos())
        return ML_ERR_FILE_READ;

    // The page is built aside and moved to the caller after the last read, so a failure leaves
    // page as it was.
    auto loaded = std::make_unique<MlPage>();
    loaded->setHeader(header);
    for (int kind = 0; kind < kKindCount; ++kind) {
        if (header[kind] < 1)
            continue;
        auto records = readExactly(file, qint64(header[kind]) * kRecordSize[kind]);
        if (!records)
            return ML_ERR_FILE_READ;
        loaded->setObjects(kind, std::move(*records));
    }
    page = std::move(loaded);
    return 0;
}

int load(QIODevice& file, int pageNumber, QByteArrayView pageKey, MlForm& form)
{
    QByteArray headerBytes;
    if (const int rc = readHeader(file, headerBytes))
        return rc;
    const MlRecord header(headerBytes.constData(), int(headerBytes.size()));
    if (const int rc = checkHeader(header))
        return rc;
    // headerBytes is passed without a move because header is still a view of its bytes and is read
    // again below.
    form.replaceHeader(headerBytes);

    std::vector<MlPageEntry> pages;
    if (const int rc = readPages(file, header.i32(fieldOffset(kHeaderFields, "pageCount")), pages))
        return rc;
    std::vector<QByteArray> fonts;
    if (const int fontCount = header.i32(fieldOffset(kHeaderFields, "fontCount")))
        if (const int rc = readFonts(file, fontCount, fonts))
            return rc;

    const int selected = selectPage(pages, pageNumber, pageKey);
    if (selected < 0)
        return selected;
    // The sum is made in 64 bits so that two large 32-bit values cannot overflow; readPage refuses
    // a negative result. selected counts from 1, the vector from 0.
    const qint64 position = qint64(header.i32(fieldOffset(kHeaderFields, "base"))) + pages[selected - 1].offset;
    std::unique_ptr<MlPage> page;
    if (const int rc = readPage(file, position, page))
        return rc;

    form.setPages(std::move(pages));
    form.setFonts(std::move(fonts));
    form.setPage(std::move(page));
    return 0;
}

}  // namespace

int loadForm(QIODevice& file, int pageNumber, QByteArrayView pageKey, MlForm& form)
{
    try {
        return load(file, pageNumber, pageKey, form);
    } catch (const std::bad_alloc&) {
        // Memory can run out at any step, even after the header was replaced, so the form's tables
        // are released here too.
        form.freeTables();
        return ML_ERR_MEMORY;
    }
}
