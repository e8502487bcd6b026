#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <memory>

class QIODevice;

namespace unlha32 {

struct LhaMember {
    QByteArray storedName;  // as the header holds it, folders included (CP932)
    QString fileName;       // the name to extract under; empty when the stored one has none
    QByteArray method;      // "-lh5-", "-lh0-", ...
    quint64 length = 0;
    quint16 crc = 0;
    bool isFile = true;     // false for folders and symbolic links
};

// Reads an LHA archive member by member through liblhasa, from a random-access device open
// for reading. Member names come from the raw header bytes, never from liblhasa's split path.
class LhaArchiveReader {
public:
    enum class Next { Member, End, NotAnArchive, Damaged };
    enum class Data { Ok, Damaged, Unsupported, SinkFailed };
    // Takes each decoded chunk; false stops the decoding.
    using Sink = std::function<bool(QByteArrayView)>;

    explicit LhaArchiveReader(QIODevice& device);
    ~LhaArchiveReader();
    LhaArchiveReader(const LhaArchiveReader&) = delete;
    LhaArchiveReader& operator=(const LhaArchiveReader&) = delete;

    // Moves to the next member. NotAnArchive when not even a first member header can be read;
    // Damaged when a later header is broken or the data stops short of its stated length.
    Next next();
    const LhaMember& member() const { return m_member; }
    bool methodSupported() const;
    // Decodes the current member into the sink; Ok only when its length and CRC check out.
    Data read(const Sink& sink);

private:
    Next endOrDamaged();

    struct Handles;
    QIODevice& m_device;
    qint64 m_position = 0;  // bytes liblhasa has taken from the device
    qint64 m_dataEnd = -1;  // where the current member's data ends
    LhaMember m_member;
    QByteArray m_buffer;
    std::unique_ptr<Handles> m_handles;
};

}  // namespace unlha32
