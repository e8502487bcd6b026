#pragma once

#include <QByteArray>

#include <vector>

class QIODevice;

namespace pdf {

// The objects of a PDF file written one after another to a device, and the cross-reference
// table that finds them. Object numbers are reserved first and written in any order.
class ObjectWriter {
public:
    explicit ObjectWriter(QIODevice& out);

    int reserve();
    // `number 0 obj`, the body, `endobj`.
    void object(int number, const QByteArray& body);
    // A stream object: `entries` go into its dictionary beside /Length (and /Filter when the data
    // is deflated at `level`, 1 to 9; 0 keeps it as it is).
    void stream(int number, const QByteArray& entries, const QByteArray& data, int level);
    // A stream object of data deflated already.
    void deflatedStream(int number, const QByteArray& entries, const QByteArray& data);
    // The cross-reference table and the trailer; false when anything failed to be written.
    bool finish(int catalog, int info);
    bool ok() const { return m_ok; }

private:
    void put(const QByteArray& bytes);

    QIODevice& m_out;
    qint64 m_position = 0;
    std::vector<qint64> m_offsets{0};  // object 0 heads the free list
    bool m_ok = true;
};

// The data deflated with zlib at `level`.
QByteArray deflated(const QByteArray& data, int level);

}  // namespace pdf
