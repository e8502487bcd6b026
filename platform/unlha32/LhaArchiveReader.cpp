#include "platform/unlha32/LhaArchiveReader.h"

#include "platform/unlha32/Crc16.h"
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
        if (bytes > static_cast<quint64>(left) || !self->m_device.seek(self->m_device.pos() + static_cast<qint64>(bytes)))
            return 0;
        self->m_position += static_cast<qint64>(bytes);
        return 1;
    }

    static constexpr LHAInputStreamType kType{&Handles::read, &Handles::skip, nullptr};
};

LhaArchiveReader::LhaArchiveReader(QIODevice& device)
    : m_device(device), m_buffer(kChunkSize, Qt::Uninitialized), m_handles(std::make_unique<Handles>())
{
    m_position = m_device.pos();
    m_handles->stream.reset(lha_input_stream_new(&Handles::kType, this));
    if (m_handles->stream) {
        m_handles->reader.reset(lha_reader_new(m_handles->stream.get()));
        if (m_handles->reader)
            lha_reader_set_dir_policy(m_handles->reader.get(), LHA_READER_DIR_PLAIN);
    }
}

LhaArchiveReader::~LhaArchiveReader() = default;

LhaArchiveReader::Next LhaArchiveReader::next()
{
    if (!m_handles->reader)
        return Next::NotAnArchive;
    const bool first = m_dataEnd < 0;
    const LHAFileHeader* header = lha_reader_next_file(m_handles->reader.get());
    if (!header)
        return first ? Next::NotAnArchive : endOrDamaged();
    // Past the first header liblhasa holds no bytes back, so its data starts here.
    m_dataEnd = m_position + static_cast<qint64>(header->compressed_length);
    const QByteArrayView raw(header->raw_data, static_cast<qsizetype>(header->raw_data_len));
    m_member.storedName = storedName(raw, header->header_level);
    m_member.method = QByteArray(header->compress_method);
    m_member.length = header->length;
    m_member.crc = header->crc;
    m_member.isFile = std::strcmp(header->compress_method, LHA_COMPRESS_TYPE_DIR) != 0
                      && header->symlink_target == nullptr;
    m_member.fileName = m_member.isFile ? memberFileName(m_member.storedName) : QString();
    return Next::Member;
}

// liblhasa reports a broken header as the end of the archive. A sound archive ends right
// after the last member's data, or there with its end mark, a zero byte.
LhaArchiveReader::Next LhaArchiveReader::endOrDamaged()
{
    const qint64 size = m_device.size();
    if (m_dataEnd == size)
        return Next::End;
    if (m_dataEnd > size || !m_device.seek(m_dataEnd))
        return Next::Damaged;
    char mark = 1;
    return m_device.getChar(&mark) && mark == 0 ? Next::End : Next::Damaged;
}

bool LhaArchiveReader::methodSupported() const
{
    QByteArray method = m_member.method;
    return lha_decoder_for_name(method.data()) != nullptr;
}

LhaArchiveReader::Data LhaArchiveReader::read(const Sink& sink)
{
    if (!methodSupported())
        return Data::Unsupported;
    quint16 crc = 0;
    quint64 total = 0;
    for (;;) {
        const size_t n = lha_reader_read(m_handles->reader.get(), m_buffer.data(), static_cast<size_t>(m_buffer.size()));
        if (n == 0)
            break;
        total += n;
        if (total > m_member.length)
            return Data::Damaged;
        const QByteArrayView chunk(m_buffer.constData(), static_cast<qsizetype>(n));
        crc = crc16(crc, chunk);
        if (!sink(chunk))
            return Data::SinkFailed;
    }
    return total == m_member.length && crc == m_member.crc ? Data::Ok : Data::Damaged;
}

}  // namespace unlha32
