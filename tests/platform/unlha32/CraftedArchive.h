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

struct Range {
    qsizetype start = -1;
    qsizetype length = 0;
};

// Where the compressed data of the first member of a level 2 archive with the method lies.
Range level2Data(const QByteArray& archive, const QByteArray& method);

}  // namespace crafted
