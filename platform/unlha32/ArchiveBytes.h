#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <cstring>

class QIODevice;

namespace unlha32 {

// The bytes of an archive on a random-access device, for liblhasa, which asks for two to four
// of them at a time: the whole device read into memory when it is no larger than wholeLimit
// (a day's archive is a few MB), otherwise a window of windowSize bytes of it read as the
// offsets move on, since an archive is bounded only by the file system. Offsets are the
// device's. Moves the device.
class ArchiveBytes {
public:
    static constexpr qint64 kWholeLimit = 64 * 1024 * 1024;
    static constexpr qint64 kWindowSize = 1024 * 1024;

    explicit ArchiveBytes(QIODevice& device, qint64 wholeLimit = kWholeLimit, qint64 windowSize = kWindowSize);

    qint64 size() const { return m_size; }
    // Whether the whole device is in memory.
    bool isWhole() const { return m_whole; }
    // Copies the bytes from the offset, as many as length or up to the end of the device, into
    // to; how many it copied, or -1 when the offset is outside the device or the device fails.
    qint64 copy(qint64 offset, char* to, qint64 length)
    {
        // Nearly every read lies inside the window, most of them a few bytes long.
        if (offset >= m_windowStart && length >= 0 && length <= m_windowStart + m_window.size() - offset) {
            std::memcpy(to, m_window.constData() + (offset - m_windowStart), static_cast<size_t>(length));
            return length;
        }
        return copyAcrossWindows(offset, to, length);
    }

private:
    qint64 copyAcrossWindows(qint64 offset, char* to, qint64 length);
    bool moveWindow(qint64 offset);

    QIODevice& m_device;
    const qint64 m_size;
    const qint64 m_windowSize;
    bool m_whole = false;
    QByteArray m_window;
    qint64 m_windowStart = 0;
};

}  // namespace unlha32
