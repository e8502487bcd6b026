#pragma once

#include <QString>
#include <QStringList>

namespace testsupport {

// Makes an LHA archive with jlha, the real compressor, from files of the folder (names
// relative to it). Options as jlha takes them after "a": "2o5y" is header level 2, -lh5-,
// Shift-JIS names; "0zy" level 0, stored. False when jlha failed or left a file out.
bool makeLhaArchive(const QString& archive, const QString& folder, const QStringList& files,
                    const QString& options = QStringLiteral("2o5y"));

// The archiver's command line that extracts archive into folder (which ends in '/').
QString extractCommand(const QString& archive, const QString& folder);

}  // namespace testsupport
