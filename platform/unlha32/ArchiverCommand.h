#pragma once

#include <QString>

#include <optional>

namespace unlha32 {

// The one command the archiver takes: e -c -jyo "ARCHIVE" "FOLDER\" extracts every file of
// ARCHIVE into FOLDER under its own name, without folders, replacing files of the same name.
struct ArchiverCommand {
    QString archive;
    QString targetFolder;  // with '/' separators, ending in '/'
};

// Parses a command line: "e", the switches "-c" and "-jyo" anywhere, the archive path and the
// target folder, each either in double quotes or free of blanks and quotes. Nothing when the
// text is anything else, a target folder not ending in a separator included.
std::optional<ArchiverCommand> parseArchiverCommand(const QString& commandLine);

}  // namespace unlha32
