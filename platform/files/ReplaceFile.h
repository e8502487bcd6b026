#pragma once

#include <QByteArray>
#include <QString>

// Replacing a whole file that users keep and share, such as a table of the bin folder.
namespace files {

// The file a path names once links are followed: the path itself when it names no file yet.
QString realPath(const QString& path);

// Replaces the file's content with the bytes, keeping what it is: a link keeps pointing where
// it did (the file it points to is replaced), and the file keeps its owner, group and mode.
// Through a temporary file renamed into place where the folder allows it and those can be
// kept, so a failure leaves the old content whole; otherwise (a folder the user may not write,
// a file owned by another user) the file is rewritten in place, and on a failure part way
// its old content is written back. False when the file could not be replaced or the path names
// anything but an ordinary file.
bool replaceFile(const QString& path, const QByteArray& bytes);

// Renames from over to at once (rename(2)): a file or a link named to is replaced itself, and
// no link is followed. False when the rename failed or `to` names anything but a file or a link
// to one (a folder, a device, a FIFO, a socket), which stays as it was.
bool renameOver(const QString& from, const QString& to);

// A lock file for the file: beside it where its folder may be written, else in the system's
// temporary folder under a name made from its real path, so every process finds the same one.
QString lockPathFor(const QString& path);

}  // namespace files
