#pragma once

#include <QString>

// The system shell's "open" of a document or an address, with the shell's result codes:
// above 32 is success.
namespace shell {

constexpr int kFileNotFound = 2;
constexpr int kNoAssociation = 31;
constexpr int kOpened = 42;

// A local file (relative to the working directory when not absolute) or an address with a scheme.
int open(const QString& target);

// The command line the system opens ".htm" documents with, the document's place marked "%1";
// empty when there is no such association. On the desktop this is the Exec line of the default
// application for text/html, its file and address field codes written as "%1".
QString htmlOpenCommand();

// Starts a command line (a program and its arguments, quoted as a shell would) and returns
// above 32 when it started, kFileNotFound otherwise.
int startCommand(const QString& commandLine);

}  // namespace shell
