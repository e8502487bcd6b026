#pragma once

#include <QByteArray>

// Edits of archives made by jlha, for members no honest tool writes.
namespace crafted {

// Where the header of the member at the index (0 for the first) of a level 0 archive starts.
qsizetype level0Header(const QByteArray& archive, int member);

// A member of a level 0 archive (the first unless told) renamed, its header checksum recomputed.
QByteArray withLevel0Name(const QByteArray& archive, const QByteArray& name, int member = 0);

// A member of a level 0 archive given another method, its header checksum recomputed.
QByteArray withLevel0Method(const QByteArray& archive, const QByteArray& method, int member = 0);

// The first member of a level 0 archive stating another original length, its header checksum
// recomputed.
QByteArray withLevel0Length(const QByteArray& archive, quint32 length);

// The first member of a level 2 archive given new extended headers: a file name and, when
// not empty, a directory name (0xFF separated), with the header CRC recomputed.
QByteArray withLevel2Name(const QByteArray& archive, const QByteArray& fileName, const QByteArray& directory = {});

// The first member of a level 1 or 2 archive given another OS id ('m' for a Macintosh tool),
// its header checksum (level 1) and the CRC of its common extended header recomputed.
QByteArray withOsId(const QByteArray& archive, char os);

// A file as a Macintosh LHA tool stores it: a MacBinary header that names it and states the
// modification time (Unix seconds, as the member's header holds it), its data fork, and zeros
// up to a multiple of 128 bytes.
QByteArray macBinary(const QByteArray& name, const QByteArray& dataFork, quint32 modified);

struct Range {
    qsizetype start = -1;
    qsizetype length = 0;
};

// Where the compressed data of the first member of a level 2 archive with the method lies.
Range level2Data(const QByteArray& archive, const QByteArray& method);

}  // namespace crafted
