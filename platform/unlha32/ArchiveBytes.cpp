/*
 * Serves byte ranges from one buffer that holds either the entire device or a movable window;
 * requests the buffer cannot fill go through copyAcrossWindows, which refills it with moveWindow.
 */
#include "platform/unlha32/ArchiveBytes.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace unlha32 {

// A window of at least one byte lets each refill make progress.
ArchiveBytes::ArchiveBytes(QIODevice& device, qint64 wholeLimit, qint64 windowSize)
    : m_device(device), m_size(device.size()), m_windowSize(std::max<qint64>(windowSize, 1))
{
    if (m_size > wholeLimit || !m_device.seek(0))
        return;
    m_window = m_device.read(m_size);
    // A device that fails part way is read window by window, and fails there in its turn.
    m_whole = m_window.size() == m_size;
    if (!m_whole)
        m_window.clear();
}

bool ArchiveBytes::moveWindow(qint64 offset)
{
    if (!m_device.seek(offset))
        return false;
    m_window.resize(std::min(m_windowSize, m_size - offset));
    const qint64 read = m_device.read(m_window.data(), m_window.size());
    m_windowStart = offset;
    // Only bytes really read stay in the window, so a failed or short read never exposes stale
    // ones.
    m_window.resize(std::max<qint64>(read, 0));
    return read > 0;
}

qint64 ArchiveBytes::copyAcrossWindows(qint64 offset, char* to, qint64 length)
{
    if (offset < 0 || offset > m_size || length < 0)
        return -1;
    const qint64 wanted = std::min(length, m_size - offset);
    qint64 copied = 0;
    while (copied < wanted) {
        const qint64 at = offset + copied;
        const bool inWindow = at >= m_windowStart && at < m_windowStart + m_window.size();
        if (!inWindow && (m_whole || !moveWindow(at)))
            return -1;
        // With a 1000-byte window at 0, 10 bytes from 995 are copied as 5, then 5 more after the
        // window moves to 1000.
        const qint64 n = std::min(wanted - copied, m_windowStart + m_window.size() - at);
        std::memcpy(to + copied, m_window.constData() + (at - m_windowStart), static_cast<size_t>(n));
        copied += n;
    }
    return copied;
}

}  // namespace unlha32
