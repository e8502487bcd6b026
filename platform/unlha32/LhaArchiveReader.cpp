#include "platform/unlha32/LhaArchiveReader.h"

#include "platform/unlha32/HeaderProbe.h"
#include "platform/unlha32/MemberName.h"

#include <QIODevice>

#include <lhasa.h>

#include <climits>

namespace unlha32 {
namespace {

constexpr qsizetype kChunkSize = 64 * 1024;

struct StreamDeleter {
    void operator()(LHAInputStream* stream) const { lha_input_stream_free(stream); }
};

struct ReaderDeleter {
    void operator()(LHAReader* reader) const { lha_reader_free(reader); }
};

struct DecoderDeleter {
    void operator()(LHADecoder* decoder) const { lha_decoder_free(decoder); }
};

bool isFolderMethod(const QByteArray& method)
{
    return method == LHA_COMPRESS_TYPE_DIR;
}

LHADecoderType* decoderFor(QByteArray method)
{
    return lha_decoder_for_name(method.data());
}

bool hasDecoder(const QByteArray& method)
{
    return decoderFor(method) != nullptr;
}

// A member's compressed data for a decoder of our own, handed out as liblhasa's reader hands
// it to its decoder: a read the archive cannot fill ends the data.
struct CompressedData {
    ArchiveBytes& bytes;
    qint64 at;
    const qint64 end;

    static size_t read(void* buffer, size_t length, void* handle)
    {
        auto* self = static_cast<CompressedData*>(handle);
        const qint64 wanted = static_cast<qint64>(qMin<quint64>(length, static_cast<quint64>(self->end - self->at)));
        if (wanted == 0 || self->bytes.copy(self->at, static_cast<char*>(buffer), wanted) != wanted) {
            self->at = self->end;
            return 0;
        }
        self->at += wanted;
        return static_cast<size_t>(wanted);
    }
};

// Hands the chunks a decoding yields to the sink, when there is one. The count of decoded
// bytes holds the header to its word, and so to the limit, whatever the decoder does.
template <typename Decode>
LhaArchiveReader::Data passChunks(Decode decode, const LhaArchiveReader::Sink& sink, QByteArray& buffer, quint64 length)
{
    quint64 total = 0;
    for (;;) {
        const size_t n = decode(buffer.data(), static_cast<size_t>(buffer.size()));
        if (n == 0)
            return LhaArchiveReader::Data::Ok;
        total += n;
        if (total > length)
            return LhaArchiveReader::Data::Damaged;
        if (sink && !sink(QByteArrayView(buffer.constData(), static_cast<qsizetype>(n))))
            return LhaArchiveReader::Data::SinkFailed;
    }
}

}  // namespace

// liblhasa's two objects over the device; the reader goes before the stream it reads.
struct LhaArchiveReader::Handles {
    std::unique_ptr<LHAInputStream, StreamDeleter> stream;
    std::unique_ptr<LHAReader, ReaderDeleter> reader;

    static int read(void* handle, void* buffer, size_t length)
    {
        auto* self = static_cast<LhaArchiveReader*>(handle);
        const qint64 n = self->m_bytes.copy(self->m_position, static_cast<char*>(buffer),
                                            static_cast<qint64>(qMin<size_t>(length, INT_MAX)));
        if (n < 0)
            return -1;
        self->m_position += n;
        return static_cast<int>(n);
    }

    static int skip(void* handle, size_t bytes)
    {
        auto* self = static_cast<LhaArchiveReader*>(handle);
        if (bytes > static_cast<quint64>(self->m_bytes.size() - self->m_position))
            return 0;
        self->m_position += static_cast<qint64>(bytes);
        return 1;
    }

    static constexpr LHAInputStreamType kType{&Handles::read, &Handles::skip, nullptr};
};

LhaArchiveReader::LhaArchiveReader(QIODevice& device, qint64 wholeLimit)
    : m_device(device), m_start(device.pos()), m_bytes(device, wholeLimit), m_buffer(kChunkSize, Qt::Uninitialized),
      m_handles(std::make_unique<Handles>())
{ }

LhaArchiveReader::~LhaArchiveReader() = default;

// liblhasa reads from the offset as from the start of an archive, with its search for a
// first header.
void LhaArchiveReader::startAt(qint64 offset)
{
    m_handles->reader.reset();
    m_handles->stream.reset();
    if (offset > m_bytes.size())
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
    m_dataStart = m_position;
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
    if (m_dataEnd > m_bytes.size())
        return Next::Damaged;
    return beginsLikeHeader(m_device, m_dataEnd) ? Next::Damaged : Next::End;
}

bool LhaArchiveReader::methodSupported() const
{
    return hasDecoder(m_member.method);
}

// liblhasa's decoder over the member's compressed data: the length and CRC it keeps of what it
// decodes are the check, as for liblhasa's reader, so the data is gone through once.
LhaArchiveReader::Data LhaArchiveReader::decodeData(const Sink& sink)
{
    CompressedData data{m_bytes, m_dataStart, m_dataEnd};
    const std::unique_ptr<LHADecoder, DecoderDeleter> decoder(
        lha_decoder_new(decoderFor(m_member.method), &CompressedData::read, &data, m_member.length));
    if (!decoder)
        return Data::Damaged;
    const Data passed = passChunks(
        [&decoder](char* buffer, size_t length) {
            return lha_decoder_read(decoder.get(), reinterpret_cast<uint8_t*>(buffer), length);
        },
        sink, m_buffer, m_member.length);
    if (passed != Data::Ok)
        return passed;
    return lha_decoder_get_length(decoder.get()) == m_member.length
            && lha_decoder_get_crc(decoder.get()) == m_member.crc
        ? Data::Ok
        : Data::Damaged;
}

// liblhasa's reader strips a MacBinary header it finds, while the header's length and CRC are of
// the whole stream, which the reader's decoder keeps to itself: a decoder of our own checks the
// whole stream first, and the reader then yields the file.
LhaArchiveReader::Data LhaArchiveReader::readMacintosh(const Sink& sink)
{
    const Data checked = decodeData({});
    if (checked != Data::Ok)
        return checked;
    LHAReader* reader = m_handles->reader.get();
    return passChunks([reader](char* buffer, size_t length) { return lha_reader_read(reader, buffer, length); }, sink,
                      m_buffer, m_member.length);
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
    return m_macintosh ? readMacintosh(sink) : decodeData(sink);
}

}  // namespace unlha32
