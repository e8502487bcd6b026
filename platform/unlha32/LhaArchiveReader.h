#pragma once

#include "platform/unlha32/ArchiveBytes.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <limits>
#include <memory>

class QIODevice;

namespace unlha32 {

struct LhaMember {
    QByteArray storedName;  // as the header holds it, folders included (CP932)
    QString fileName;  // the name to extract under; empty when the stored one has none
    QByteArray method;  // "-lh5-", "-lh0-", ...
    quint64 length = 0;
    quint16 crc = 0;
    bool isFile = true;  // false for folders and symbolic links
};

// Reads an LHA archive member by member through liblhasa, from a random-access device open
// for reading: whole from memory when the device holds no more than wholeLimit bytes, through a
// window of it otherwise (ArchiveBytes.h). Member names come from the raw header bytes, never
// from liblhasa's split path.
// liblhasa refuses a file header without a name and, at the start, passes over a header whose
// method it has no pattern for; such a header, when sound, is a member all the same, one that
// cannot be decoded, so that the caller refuses it for what it is. A folder header without a
// name is a folder all the same. Members of Macintosh tools come without their MacBinary header,
// which liblhasa strips as for its own tool.
class LhaArchiveReader {
public:
    enum class Next { Member, End, NotAnArchive, Damaged };
    enum class Data { Ok, Damaged, Unsupported, TooLarge, SinkFailed };
    // Takes each decoded chunk; false stops the decoding.
    using Sink = std::function<bool(QByteArrayView)>;
    static constexpr quint64 kNoLimit = std::numeric_limits<quint64>::max();

    explicit LhaArchiveReader(QIODevice& device, qint64 wholeLimit = ArchiveBytes::kWholeLimit);
    ~LhaArchiveReader();
    LhaArchiveReader(const LhaArchiveReader&) = delete;
    LhaArchiveReader& operator=(const LhaArchiveReader&) = delete;

    // Moves to the next member. NotAnArchive when not even a first member header can be read;
    // End at the end mark, at the end of the device, or before bytes that do not begin like a
    // header (HeaderProbe.h); Damaged when a later header is broken or cut, or the data stops
    // short of its stated length, and member() is then still the member before it.
    Next next();
    const LhaMember& member() const { return m_member; }
    // Where the header next() last read, or failed to read, starts in the device.
    qint64 headerOffset() const { return m_headerOffset; }
    bool methodSupported() const;
    // Decodes the current member into the sink; Ok only when its length and CRC, as liblhasa's
    // decoder finds them, check out, over the whole stream, MacBinary header included, for a
    // member liblhasa strips one from. TooLarge, before a byte is decoded, when its header states
    // more than limit bytes; the decoding never yields more than the header states.
    Data read(const Sink& sink, quint64 limit = kNoLimit);

private:
    void startAt(qint64 offset);
    bool takeRefusedHeader(qint64 offset);
    Next endOrDamaged();
    Data decodeData(const Sink& sink);
    Data readMacintosh(const Sink& sink);

    struct Handles;
    QIODevice& m_device;
    const qint64 m_start;  // where the archive starts in the device
    ArchiveBytes m_bytes;
    qint64 m_position = 0;  // where liblhasa's next byte comes from in the device
    qint64 m_dataStart = 0;  // where the current member's compressed data starts
    qint64 m_dataEnd = -1;  // and where it ends
    qint64 m_headerOffset = 0;
    bool m_restart = true;  // liblhasa starts afresh at the next header
    bool m_decodable = false;  // the current member is liblhasa's own, which it can decode
    bool m_macintosh = false;  // of a Macintosh tool: liblhasa strips a MacBinary header it finds
    LhaMember m_member;
    QByteArray m_buffer;
    std::unique_ptr<Handles> m_handles;
};

}  // namespace unlha32
