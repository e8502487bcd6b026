/*
 * Records an instance's calls, with the forms and images they use, into a single file. While
 * recording, three side streams grow separately: forms, images and calls. finish then joins them
 * behind a header and the indexes, in that same order. The entry lists and page marks kept in
 * memory describe the streams, so a failed write is cut back to the old length before anything is
 * listed. The lock on the output path guards the streams' fixed names and is held for the object's
 * lifetime.
 */
#include "engine/outputs/RecordFile.h"

#include "engine/forms/ByteText.h"
#include "engine/include/mlreport.h"
#include "engine/outputs/SpoolFiles.h"

#include <QtEndian>

#include <algorithm>

namespace {

constexpr std::int32_t kRecordMagic = 0x52F5;
constexpr qsizetype kSlotRoom = 33;
// Four numbers, 8 zero bytes, three pairs of count and size, five slots and 3 bytes of padding: 16
// + 8 + 24 + 165 + 3 = 216.
constexpr qsizetype kHeaderSize = 216;
constexpr const char* kFormStream = ".$rtmp1$";
constexpr const char* kImageStream = ".$rtmp2$";
constexpr const char* kCallStream = ".$rtmp3$";

// Takes 64 bits so that file sizes can be passed directly. record and embed hold each stream to
// INT32_MAX, so the narrowing loses nothing of them.
void putI32(QByteArray& bytes, std::int64_t value)
{
    char le[4];
    qToLittleEndian(static_cast<std::int32_t>(value), le);
    bytes.append(le, 4);
}

// A count in 16 bits and its 2 bytes of padding.
void putCount(QByteArray& bytes, std::size_t count)
{
    char le[2];
    qToLittleEndian(static_cast<std::uint16_t>(count & 0xFFFF), le);
    bytes.append(le, 2);
    bytes.append(2, '\0');
}

void putText(QByteArray& bytes, QByteArrayView text, qsizetype room)
{
    // At least one NUL always follows: a 10-byte text in a room of 33 is followed by 23 of them.
    const QByteArrayView kept = text.first(std::min(text.size(), room - 1));
    bytes.append(kept.data(), kept.size());
    bytes.append(room - kept.size(), '\0');
}

}  // namespace

int MlRecordFile::begin(const QByteArray& outputPath, std::int32_t width, std::int32_t height,
                        std::unique_ptr<MlRecordFile>& record)
{
    std::unique_ptr<MlRecordFile> made(new MlRecordFile(outputPath, width, height));
    // The lock comes before the streams are opened, since opening them would otherwise disturb
    // those of the instance holding the path.
    made->m_lock = mlspoolfiles::lockOutput(bytetext::toPath(outputPath));
    if (!made->m_lock)
        return ML_ERR_FILE_CREATE;
    if (!mlspoolfiles::openTemporary(made->m_forms.file, mlspoolfiles::withSuffix(outputPath, kFormStream))
        || !mlspoolfiles::openTemporary(made->m_images.file, mlspoolfiles::withSuffix(outputPath, kImageStream))
        || !mlspoolfiles::openTemporary(made->m_calls, mlspoolfiles::withSuffix(outputPath, kCallStream)))
        return ML_ERR_FILE_CREATE;
    // The creation call opens the call stream, so the first page mark takes it in.
    if (const int rc = made->record(mlrecord::creation()))
        return rc;
    record = std::move(made);
    return 0;
}

MlRecordFile::MlRecordFile(const QByteArray& outputPath, std::int32_t width, std::int32_t height)
    : m_outputPath(outputPath), m_width(width), m_height(height)
{ }

MlRecordFile::~MlRecordFile()
{
    if (m_lock)
        removeStreams();
}

void MlRecordFile::removeStreams()
{
    // A failed begin can leave streams that were never given a file name; those are skipped.
    for (QFile* stream : {&m_forms.file, &m_images.file, &m_calls}) {
        if (!stream->fileName().isEmpty())
            stream->remove();
    }
}

int MlRecordFile::record(const MlRecordedCall& call)
{
    // After finish the stream is closed, so later calls are dropped and reported as success.
    if (m_finished)
        return 0;
    const qint64 before = m_calls.size();
    const QByteArray bytes = call.bytes();
    // A call goes in whole or not at all. The flush brings a failure of buffered data to light
    // here, while the stream can still be cut back to its old length.
    if (before + bytes.size() > INT32_MAX || m_calls.write(bytes) != bytes.size() || !m_calls.flush()) {
        mlspoolfiles::truncate(m_calls, before);
        return ML_ERR_FILE_WRITE;
    }
    return 0;
}

void MlRecordFile::markPage()
{
    // A mark holds the end of the page, not its start, and the bytes since the previous mark. With
    // the stream at 300 and then 750 bytes, the marks are 300, 300 and 750, 450.
    const auto end = static_cast<std::int32_t>(m_calls.size());
    m_marks.push_back({end, end - m_lastMark});
    m_lastMark = end;
}

// Returns the entry's number counted from 1, 0 when there is no file to embed, or an error code.
// Names are compared byte for byte, and a known name gives its old number without looking at the
// file again.
int MlRecordFile::embed(Stream& stream, QByteArrayView name, const QString& found)
{
    const auto known = std::find_if(stream.entries.begin(), stream.entries.end(),
                                    [&](const Entry& e) { return e.name == name; });
    if (known != stream.entries.end())
        return int(known - stream.entries.begin()) + 1;
    if (found.isEmpty() || !QFile::exists(found))
        return 0;
    const qint64 before = stream.file.size();
    const int rc = mlspoolfiles::append(found, stream.file);
    // A partly copied file is cut off again, so the next entry's offset still matches the stream.
    if (rc != 0 || stream.file.size() > INT32_MAX) {
        mlspoolfiles::truncate(stream.file, before);
        return rc ? rc : ML_ERR_FILE_WRITE;
    }
    stream.entries.push_back({std::int32_t(before), std::int32_t(stream.file.size() - before), name.toByteArray()});
    return int(stream.entries.size());
}

int MlRecordFile::embedForm(QByteArrayView name, const QString& found)
{
    return embed(m_forms, name, found);
}

int MlRecordFile::embedImage(QByteArrayView name, const QString& found)
{
    return embed(m_images, name, found);
}

QByteArray MlRecordFile::header(const std::array<QByteArray, 5>& textSlots) const
{
    QByteArray bytes;
    putI32(bytes, kRecordMagic);
    putI32(bytes, 0);
    putI32(bytes, m_width);
    putI32(bytes, m_height);
    bytes.append(8, '\0');
    putCount(bytes, m_forms.entries.size());
    // finish closes the streams before this runs, so the sizes are final and match what is
    // appended later.
    putI32(bytes, m_forms.file.size());
    putCount(bytes, m_images.entries.size());
    putI32(bytes, m_images.file.size());
    putCount(bytes, m_marks.size());
    putI32(bytes, m_calls.size());
    for (const QByteArray& slot : textSlots)
        putText(bytes, slot, kSlotRoom);
    bytes.append(3, '\0');
    Q_ASSERT(bytes.size() == kHeaderSize);
    return bytes;
}

// The two file indexes, the page marks and the two name texts.
QByteArray MlRecordFile::indexes() const
{
    QByteArray bytes;
    QByteArray names;
    for (const Stream* stream : {&m_forms, &m_images}) {
        // Name offsets restart for each stream. Form names of 3 and 4 bytes get the offsets 0 and
        // 3, and the first image name gets 0 again, counted from the end of the form names.
        qsizetype nameOffset = 0;
        for (const Entry& entry : stream->entries) {
            putI32(bytes, entry.offset);
            putI32(bytes, entry.size);
            putI32(bytes, nameOffset);
            putI32(bytes, entry.name.size());
            nameOffset += entry.name.size();
            names.append(entry.name);
        }
    }
    for (const Mark& mark : m_marks) {
        putI32(bytes, mark.offset);
        putI32(bytes, mark.bytes);
    }
    // The names have varying lengths, so they follow all the fixed-size entries.
    return bytes + names;
}

int MlRecordFile::finish(const std::array<QByteArray, 5>& textSlots)
{
    if (m_finished)
        return 0;
    // The closing call must be recorded before m_finished is set, or record would drop it. The
    // mark after it covers everything since the last page mark, the closing call included.
    int rc = record(mlrecord::close());
    markPage();
    m_finished = true;
    for (QFile* stream : {&m_forms.file, &m_images.file, &m_calls})
        stream->close();
    if (rc == 0) {
        QFile written;
        if (!mlspoolfiles::openTemporary(written, mlspoolfiles::withSuffix(m_outputPath, ".$rtmp$")))
            rc = ML_ERR_FILE_CREATE;
        else {
            const QByteArray head = header(textSlots) + indexes();
            rc = written.write(head) == head.size() ? 0 : ML_ERR_FILE_WRITE;
            // The order has to match the header's sizes. After the first failure the remaining
            // streams are passed over.
            for (const QFile* stream : {&m_forms.file, &m_images.file, &m_calls}) {
                if (rc == 0)
                    rc = mlspoolfiles::append(stream->fileName(), written);
            }
            rc = rc == 0 ? mlspoolfiles::putInPlace(written, bytetext::toPath(m_outputPath)) : rc;
            // This file is not one of the three streams, so removeStreams would leave it behind.
            if (rc != 0)
                written.remove();
        }
    }
    removeStreams();
    return rc;
}
