#pragma once

#include <QString>

// The archiver's command line that extracts every file of the archive into the folder:
// e -c -jyo "ARCHIVE" "FOLDER", each path in double quotes (docs/archiver-codes.md).
QString extractCommandLine(const QString& archive, const QString& folder);
