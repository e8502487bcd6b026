/*
 * Writes the frame of a PDF file: header, numbered objects, cross-reference table and trailer.
 * Bytes go straight to the device, and a running position gives each object the offset that the
 * table lists at the end. Numbers can be handed out before their objects exist, so objects may
 * refer to one another in either direction. The first failed write stops further output and is
 * reported by the final call.
 */
#include "platform/pdf/ObjectWriter.h"

#include <QIODevice>

#include <zlib.h>

#include <algorithm>
#include <cstdio>

namespace pdf {

ObjectWriter::ObjectWriter(QIODevice& out) : m_out(out)
{
    // The second line's bytes above 127 mark the file as binary for programs that guess.
    put(QByteArrayLiteral("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"));
}

int ObjectWriter::reserve()
{
    // -1 marks a number not yet written, which finish() checks for.
    m_offsets.push_back(-1);
    return int(m_offsets.size() - 1);
}

void ObjectWriter::put(const QByteArray& bytes)
{
    if (!m_ok)
        return;
    // A short write counts as failure. From then on nothing more is sent, so the device never gets
    // bytes after a gap.
    if (m_out.write(bytes) != bytes.size()) {
        m_ok = false;
        return;
    }
    m_position += bytes.size();
}

void ObjectWriter::object(int number, const QByteArray& body)
{
    // 0 and numbers that were never reserved are ignored without an error.
    if (number <= 0 || std::size_t(number) >= m_offsets.size())
        return;
    // Taken before the first byte goes out, since the offset must point at the object's number.
    m_offsets[std::size_t(number)] = m_position;
    put(QByteArray::number(number) + " 0 obj\n");
    put(body);
    put(QByteArrayLiteral("\nendobj\n"));
}

void ObjectWriter::stream(int number, const QByteArray& entries, const QByteArray& data, int level)
{
    if (level > 0) {
        deflatedStream(number, entries, deflated(data, level));
        return;
    }
    object(number,
           "<<\n" + entries + "/Length " + QByteArray::number(data.size()) + "\n>>\nstream\n" + data + "\nendstream");
}

void ObjectWriter::deflatedStream(int number, const QByteArray& entries, const QByteArray& data)
{
    object(number,
           "<<\n" + entries + "/Length " + QByteArray::number(data.size()) + "\n/Filter /FlateDecode\n>>\nstream\n"
               + data + "\nendstream");
}

// Call it last: an object written later would be missing from the table.
bool ObjectWriter::finish(int catalog, int info)
{
    const qint64 table = m_position;
    QByteArray xref = "xref\n0 " + QByteArray::number(qulonglong(m_offsets.size())) + "\n0000000000 65535 f \n";
    char line[24];
    for (std::size_t i = 1; i < m_offsets.size(); ++i) {
        if (m_offsets[i] < 0)
            m_ok = false;  // reserved and never written
        // Entries must be exactly 20 bytes, as readers compute their place from the number. A
        // missing object gets offset 0 to keep that width.
        std::snprintf(line, sizeof line, "%010lld 00000 n \n",
                      static_cast<long long>(std::max<qint64>(m_offsets[i], 0)));
        xref += line;
    }
    xref += "trailer\n<<\n/Size " + QByteArray::number(qulonglong(m_offsets.size())) + "\n/Info "
        + QByteArray::number(info) + " 0 R\n/Root " + QByteArray::number(catalog) + " 0 R\n>>\nstartxref\n"
        + QByteArray::number(table) + "\n%%EOF\n";
    put(xref);
    return m_ok;
}

// Gives an empty array when zlib fails. Empty input still deflates to a few bytes, so an empty
// result means failure.
QByteArray deflated(const QByteArray& data, int level)
{
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.constData()),
                  uLong(data.size()), level)
        != Z_OK)
        return QByteArray();
    out.truncate(qsizetype(size));
    return out;
}

}  // namespace pdf
