/*
 * Turns form sources into bytes, reads and patches them as little-endian integers, and stores them
 * in a temporary folder. The offsets are not checked, so callers must keep the whole value inside
 * the array.
 */
#include "tests/engine/support/FormFixture.h"

#include "engine/forms/FormLayout.h"
#include "platform/sjis/Sjis.h"
#include "tools/mfmc/FormCompiler.h"

#include <QFile>

#include <gtest/gtest.h>

namespace formfixture {

QByteArray compile(const QString& source)
{
    const MfmCompileResult result = compileForm(source);
    EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    return result.bytes;
}

void poke16(QByteArray& bytes, int offset, std::int16_t value)
{
    bytes[offset] = char(value & 0xFF);
    bytes[offset + 1] = char((value >> 8) & 0xFF);
}

void poke32(QByteArray& bytes, int offset, std::int32_t value)
{
    for (int k = 0; k < 4; ++k)
        bytes[offset + k] = char((std::uint32_t(value) >> (8 * k)) & 0xFF);
}

std::int32_t peek32(const QByteArray& bytes, int offset)
{
    std::uint32_t v = 0;
    // Going through uint8_t stops sign extension: a byte 0xF0 held in a signed char would
    // otherwise set all the higher bits.
    for (int k = 0; k < 4; ++k)
        v |= std::uint32_t(std::uint8_t(bytes[offset + k])) << (8 * k);
    return std::int32_t(v);
}

int pageBlockOffset(const QByteArray& form, int page)
{
    // The page records follow the header; page 3 reads the first field of the record two sizes
    // after it.
    return peek32(form, mlform::kHeaderSize201 + (page - 1) * mlform::kPageRecordSize);
}

QByteArray FormFolder::write(const QString& name, const QByteArray& bytes)
{
    QFile file(m_dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.write(bytes), bytes.size());
    return sjis::fromUnicode(file.fileName());
}

QByteArray FormFolder::path() const
{
    return sjis::fromUnicode(m_dir.path());
}

}  // namespace formfixture
