/*
 * Gathers a document's pages in one side file and builds the finished spool file from them. begin
 * takes the lock and clears stale pages, startPage and endPage bracket each page, and endDoc or
 * abortDoc ends the document and resets the state. m_index locates the pages, and m_total is both
 * the length of the accepted data and the offset of the next page. The side files have fixed names
 * derived from the output path, so the lock is what keeps two instances apart.
 */
#include "engine/outputs/MetafileSpool.h"

#include "engine/devices/DeviceAccess.h"
#include "engine/forms/ByteText.h"
#include "engine/outputs/SpoolFiles.h"
#include "platform/files/OrdinaryFile.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>

namespace {

constexpr std::int32_t kSpoolMagic = 0x52F4;
constexpr qsizetype kNameRoom = 34;
constexpr qsizetype kSlotRoom = 33;
// Five 4-byte numbers, the name, five slots and one closing NUL: 20 + 34 + 165 + 1 = 220.
constexpr qsizetype kHeaderSize = 220;
constexpr const char* kPage = ".$ctmp1$";
constexpr const char* kPages = ".$ctmp2$";
constexpr const char* kMoving = ".$ctmp3$";

void putI32(QByteArray& bytes, std::int32_t value)
{
    char le[4];
    qToLittleEndian(value, le);
    bytes.append(le, 4);
}

// A text in a field of that room, NUL-terminated and padded with NULs.
void putText(QByteArray& bytes, QByteArrayView text, qsizetype room)
{
    // One byte of the room is kept for the NUL: of a 40-byte text in a room of 33, 32 bytes stay.
    const QByteArrayView kept = text.first(std::min(text.size(), room - 1));
    bytes.append(kept.data(), kept.size());
    bytes.append(room - kept.size(), '\0');
}

}  // namespace

int MlMetafileSpool::begin(const QByteArray& outputPath, std::int32_t width, std::int32_t height,
                           std::unique_ptr<MlMetafileSpool>& spool)
{
    std::unique_ptr<MlMetafileSpool> made(new MlMetafileSpool(outputPath, width, height));
    // The lock must be held before the old pages are removed, or the pages of a running instance
    // would go.
    made->m_lock = mlspoolfiles::lockOutput(bytetext::toPath(outputPath));
    if (!made->m_lock)
        return ML_ERR_FILE_CREATE;
    // Pages another instance left behind are no pages of ours.
    QFile::remove(mlspoolfiles::withSuffix(outputPath, kPages));
    spool = std::move(made);
    return 0;
}

MlMetafileSpool::MlMetafileSpool(const QByteArray& outputPath, std::int32_t width, std::int32_t height)
    : m_outputPath(outputPath), m_width(width), m_height(height)
{ }

MlMetafileSpool::~MlMetafileSpool()
{
    // Without the lock the side files may belong to the instance that holds it, so a failed begin
    // leaves them alone.
    if (m_lock)
        dropPages();
}

void MlMetafileSpool::dropPages()
{
    m_index.clear();
    m_total = 0;
    for (const char* suffix : {kPage, kPages, kMoving})
        QFile::remove(mlspoolfiles::withSuffix(m_outputPath, suffix));
}

int MlMetafileSpool::startPage(MLHDC reference, MLHDC& page)
{
    const QString path = mlspoolfiles::withSuffix(m_outputPath, kPage);
    QFile::remove(path);
    page = deviceAccess().createMetafileDC(reference, path, m_width, m_height);
    return page ? 0 : ML_ERR_METAFILE;
}

int MlMetafileSpool::endPage(MLHDC page)
{
    const bool written = deviceAccess().closeMetafileDC(page);
    const int rc = written ? collect() : ML_ERR_FILE_WRITE;
    // A collected page has already been renamed away; this takes off one that was empty or failed.
    QFile::remove(mlspoolfiles::withSuffix(m_outputPath, kPage));
    return rc;
}

// The page moves aside and is appended to the pages; a page that cannot be appended whole is
// taken off again, so the pages stay what the index says.
int MlMetafileSpool::collect()
{
    const QString page = mlspoolfiles::withSuffix(m_outputPath, kPage);
    const QString moving = mlspoolfiles::withSuffix(m_outputPath, kMoving);
    // A missing file also has size 0. Such a page counts as success but gets no index entry.
    const qint64 size = QFileInfo(page).size();
    if (size <= 0)
        return 0;
    if (m_total + size > INT32_MAX)
        return ML_ERR_FILE_WRITE;  // the index cannot locate it
    QFile::remove(moving);
    if (!QFile::rename(page, moving))
        return ML_ERR_FILE_CREATE;
    QFile pages;
    if (!files::openOrdinary(pages, mlspoolfiles::withSuffix(m_outputPath, kPages), QIODevice::ReadWrite)) {
        QFile::remove(moving);
        return ML_ERR_FILE_CREATE;
    }
    // Cutting to m_total first drops stray bytes, so the new page starts at the offset its entry
    // will give.
    int rc = mlspoolfiles::truncate(pages, m_total) ? mlspoolfiles::append(moving, pages) : ML_ERR_FILE_WRITE;
    // The length is compared as well, so a copy that came out short is not indexed.
    if (rc == 0 && pages.size() != m_total + size)
        rc = ML_ERR_FILE_WRITE;
    if (rc != 0)
        pages.resize(m_total);
    QFile::remove(moving);
    if (rc != 0)
        return rc;
    // Entered only once the page is in whole. Pages of 1000 and 500 bytes give the entries 0, 1000
    // and 1000, 500, and m_total becomes 1500.
    m_index.push_back({std::int32_t(m_total), std::int32_t(size)});
    m_total += size;
    return 0;
}

QByteArray MlMetafileSpool::header(QByteArrayView docName, const std::array<QByteArray, 5>& textSlots) const
{
    QByteArray bytes;
    putI32(bytes, kSpoolMagic);
    putI32(bytes, 0);
    putI32(bytes, m_width);
    putI32(bytes, m_height);
    putI32(bytes, std::int32_t(m_index.size()));
    putText(bytes, docName, kNameRoom);
    for (const QByteArray& slot : textSlots)
        putText(bytes, slot, kSlotRoom);
    bytes.append('\0');
    Q_ASSERT(bytes.size() == kHeaderSize);
    // Each entry takes 12 bytes, with the size written twice. Offsets count from the first page,
    // not from the start of the file: with two pages the page data begins at 220 + 24 = 244.
    for (const IndexEntry& entry : m_index) {
        putI32(bytes, entry.offset);
        putI32(bytes, entry.size);
        putI32(bytes, entry.size);
    }
    return bytes;
}

int MlMetafileSpool::endDoc(QByteArrayView docName, const std::array<QByteArray, 5>& textSlots)
{
    int rc = 0;
    // A document without pages writes nothing, returns 0 and leaves an existing output file as it
    // is.
    if (!m_index.empty()) {
        QFile assembled;
        // The page's name is free again once endPage has run, and dropPages below removes the file
        // if assembling fails.
        if (!mlspoolfiles::openTemporary(assembled, mlspoolfiles::withSuffix(m_outputPath, kPage)))
            rc = ML_ERR_FILE_CREATE;
        else {
            const QByteArray head = header(docName, textSlots);
            rc = assembled.write(head) == head.size()
                ? mlspoolfiles::append(mlspoolfiles::withSuffix(m_outputPath, kPages), assembled)
                : ML_ERR_FILE_WRITE;
            if (rc == 0)
                rc = mlspoolfiles::putInPlace(assembled, bytetext::toPath(m_outputPath));
        }
    }
    dropPages();
    return rc;
}

void MlMetafileSpool::abortDoc()
{
    dropPages();
}
