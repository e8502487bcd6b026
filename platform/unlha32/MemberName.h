#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Member names as the archive stores them, in CP932. The header's own bytes are the source:
// a path split on 0x5C byte by byte breaks double-byte characters such as 表 (0x95 0x5C).
namespace unlha32 {

// The stored name in a member's raw header (levels 0 to 3): the file name extended header
// when there is one, else the name field of a level 0 or 1 header. Folders included.
QByteArray storedName(QByteArrayView header, int level);

// The last component of a stored path, up to the first NUL: split on '\', '/' and 0xFF
// wherever these bytes are not the second byte of a CP932 character, less a drive ("C:").
QByteArray lastComponent(QByteArrayView path);

// The name a member is extracted under: the last component decoded from CP932; empty when
// none is usable (empty, ".", ".." or a separator left by a broken double-byte sequence).
QString memberFileName(QByteArrayView storedName);

// The most CP932 bytes of a member name the archiver's details and reports show: a header may
// hold a name of 64 KiB, and no file system takes more than 255 bytes.
inline constexpr qsizetype kShownNameBytes = 255;

// The name as details and reports show it: whole when it fits kShownNameBytes, else cut
// without splitting a double-byte character and closed with an ellipsis, within the bound.
QString shownName(const QString& name);

}  // namespace unlha32
