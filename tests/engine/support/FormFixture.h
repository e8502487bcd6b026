#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>

// Form files for tests: compiled from readable sources with the form compiler, then written into
// a temporary folder or patched by hand to make broken files.
namespace formfixture {

// The compiled form; a source error fails the calling test.
QByteArray compile(const QString& source);

void poke16(QByteArray& bytes, int offset, std::int16_t value);
void poke32(QByteArray& bytes, int offset, std::int32_t value);
std::int32_t peek32(const QByteArray& bytes, int offset);

// The file offset of page n's block (1-based) in a version 201 file with base 0.
int pageBlockOffset(const QByteArray& form, int page);

// A folder that holds form files for one test.
class FormFolder {
public:
    // Writes the bytes and returns the file's path in CP932, as callers pass it to the engine.
    QByteArray write(const QString& name, const QByteArray& bytes);
    QByteArray path() const;

private:
    QTemporaryDir m_dir;
};

}  // namespace formfixture
