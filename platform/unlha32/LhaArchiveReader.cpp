#include "platform/unlha32/LhaArchiveReader.h"

#include "platform/unlha32/Crc16.h"
#include "platform/unlha32/HeaderProbe.h"
#include "platform/unlha32/MemberName.h"

#include <QIODevice>

#include <lhasa.h>

#include <climits>
#include <cstring>

namespace unlha32 {
namespace {

constexpr qsizetype kChunkSize = 64 * 1024;

struct StreamDeleter {
    void operator()(LHAInputStream* stream) const { lha_input_stream_free(stream); }
};

struct ReaderDeleter {
    void operator()(LHAReader* reader) const { lha_reader_free(reader); }
};

bool isFolderMethod(const QByteArray& method)
{
    return method == LHA_COMPRESS_TYPE_DIR;
}

bool hasDecoder(QByteArray method)
{
    return lha_decoder_for_name(method.data()) != nullptr;
}

}  // namespace

// liblhasa's two objects over the device; the reader goes before the stream it reads.
struct LhaArchiveReader::Handles {
    std::unique_ptr<LHAInputStream, StreamDeleter> stream;
    std::unique_ptr<LHAReader, ReaderDeleter> reader;

    static int read(void* handle, void* buffer, size_t length)
    {
        auto* self = static_cast<LhaArchiveReader*>(handle);
        const qint64 n = self->m_device.read(static_cast<char*>(buffer),
                                             static_cast<qint64>(qMin<size_t>(length, INT_MAX)));
        if (n < 0)
            return -1;
        self->m_position += n;
        return static_cast<int>(n);
    }

    static int skip(void* handle, size_t bytes)
    {
        auto* self = static_cast<LhaArchiveReader*>(handle);
        const qint64 left = self->m_device.size() - self->m_device.pos();
        if (bytes > static_cast<quint64>(left)
            || !self->m_device.seek(self->m_device.pos() + static_cast<qint64>(bytes)))
            return 0;
        self->m_position += static_cast<qint64>(bytes);
        return 1;
    }

    static constexpr LHAInputStreamType kType{&Handles::read, &Handles::skip, nullptr};
};

LhaArchiveReader::LhaArchiveReader(QIODevice& device)
    : m_device(device), m_buffer(kChunkSize, Qt::Uninitialized), m_handles(std::make_unique<Handles>())
{
    m_start = m_device.pos();
}

LhaArchiveReader::~LhaArchiveReader() = default;

// liblhasa reads from the offset as from the start of an archive, with its search for a
// first header.
void LhaArchiveReader::startAt(qint64 offset)
{
    m_handles->reader.reset();
    m_handles->stream.reset();
    if (!m_device.seek(offset))
        return;
    m_position = offset;
    m_handles->stream.reset(lha_input_stream_new(&Handles::kType, this));
    if (m_handles->stream) {
        m_handles->reader.reset(lha_reader_new(m_handles->stream.get()));
        if (m_handles->reader)
            lha_reader_set_dir_policy(m_handles->reader.get(), LHA_READER_DIR_PLAIN);
    }
}

// A sound header liblhasa would refuse or pass over: a file header without a usable name or
// of a method it has no decoder for, or a folder header, which liblhasa refuses without a name
// (as a tool writes folders at level 0) and which is skipped whoever reads it. It becomes the
// member, and liblhasa starts again after it.
bool LhaArchiveReader::takeRefusedHeader(qint64 offset)
{
    const std::optional<ProbedHeader> probed = probeHeader(m_device, offset);
    if (!probed)
        return false;
    const bool isFile = !isFolderMethod(probed->method);
    const QString fileName = isFile ? memberFileName(probed->storedName) : QString();
    if (isFile && !fileName.isEmpty() && hasDecoder(probed->method))
        return false;
    m_member = {probed->storedName, fileName, probed->method, probed->length, probed->crc, isFile};
    m_memberHeader = offset;
    m_dataEnd = probed->dataEnd;
    m_restart = true;
    m_decodable = false;
    m_macintosh = false;
    return true;
}

LhaArchiveReader::Next LhaArchiveReader::next()
{
    const bool first = m_dataEnd < 0;
    const qint64 offset = first ? m_start : m_dataEnd;
    m_headerOffset = offset;
    const bool restarted = m_restart;
    if (restarted) {
        if (takeRefusedHeader(offset))
            return Next::Member;
        startAt(offset);
        m_restart = false;
    }
    if (!m_handles->reader)
        return first ? Next::NotAnArchive : endOrDamaged();
    const LHAFileHeader* header = lha_reader_next_file(m_handles->reader.get());
    if (!header) {
        if (!first && !restarted && takeRefusedHeader(offset))
            return Next::Member;
        return first ? Next::NotAnArchive : endOrDamaged();
    }
    // Past a header liblhasa holds no bytes back, so it started where the bytes taken end.
    // Only the first may lie further on, after a self-extractor. A later one that liblhasa,
    // restarted after a header of ours, found further on lies past bytes it could not read as a
    // header, and these decide.
    const qint64 headerStart = m_position - static_cast<qint64>(header->raw_data_len);
    if (!first && headerStart != offset)
        return endOrDamaged();
    m_memberHeader = headerStart;
    m_dataEnd = m_position + static_cast<qint64>(header->compressed_length);
    const QByteArrayView raw(header->raw_data, static_cast<qsizetype>(header->raw_data_len));
    m_member.storedName = storedName(raw, header->header_level);
    m_member.method = QByteArray(header->compress_method);
    m_member.length = header->length;
    m_member.crc = header->crc;
    m_member.isFile = !isFolderMethod(m_member.method) && header->symlink_target == nullptr;
    m_member.fileName = m_member.isFile ? memberFileName(m_member.storedName) : QString();
    m_decodable = true;
    m_macintosh = header->os_type == LHA_OS_TYPE_MACOS;
    return Next::Member;
}

// liblhasa reports a broken header as the end of the archive. An archive ends right after the
// last member's data: at the end of the device, at its end mark, or before bytes that are no
// header, such as a 0x1A of an old copy tool or a transfer program's padding. Bytes that begin
// like a header there are one that is broken or cut.
LhaArchiveReader::Next LhaArchiveReader::endOrDamaged()
{
    if (m_dataEnd > m_device.size())
        return Next::Damaged;
    return beginsLikeHeader(m_device, m_dataEnd) ? Next::Damaged : Next::End;
}

// The length and CRC liblhasa finds over the whole stream of the current member, decoded once
// more by a reader of its own from the member's header; liblhasa starts afresh after it.
bool LhaArchiveReader::checkedByLiblhasa()
{
    const qint64 headerStart = m_memberHeader;
    startAt(headerStart);
    m_restart = true;
    if (!m_handles->reader)
        return false;
    const LHAFileHeader* header = lha_reader_next_file(m_handles->reader.get());
    return header && m_position - static_cast<qint64>(header->raw_data_len) == headerStart
        && lha_reader_check(m_handles->reader.get(), nullptr, nullptr) != 0;
}

bool LhaArchiveReader::methodSupported() const
{
    return hasDecoder(m_member.method);
}

LhaArchiveReader::Data LhaArchiveReader::read(const Sink& sink, quint64 limit)
{
    if (!methodSupported())
        return Data::Unsupported;
    // A header liblhasa refused: there is nothing it could decode.
    if (!m_decodable)
        return Data::Damaged;
    if (m_member.length > limit)
        return Data::TooLarge;
    quint16 crc = 0;
    quint64 total = 0;
    for (;;) {
        const size_t n = lha_reader_read(m_handles->reader.get(), m_buffer.data(),
                                         static_cast<size_t>(m_buffer.size()));
        if (n == 0)
            break;
        // The count of decoded bytes holds the header to its word, and so to the limit.
        total += n;
        if (total > m_member.length)
            return Data::Damaged;
        const QByteArrayView chunk(m_buffer.constData(), static_cast<qsizetype>(n));
        crc = crc16(crc, chunk);
        if (!sink(chunk))
            return Data::SinkFailed;
    }
    if (total == m_member.length && crc == m_member.crc)
        return Data::Ok;
    // The bytes liblhasa yields without a MacBinary header are fewer than the header states,
    // and the header's CRC is of the whole stream, which liblhasa alone sees.
    return m_macintosh && total < m_member.length && checkedByLiblhasa() ? Data::Ok : Data::Damaged;
}

}  // namespace unlha32
