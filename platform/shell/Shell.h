#pragma once

#include <QString>

// The system shell's "open" of a document or an address, with the shell's result codes:
// above 32 is success.
namespace shell {

constexpr int kFileNotFound = 2;
constexpr int kAssociationInvalid = 27;
constexpr int kNoAssociation = 31;
constexpr int kOpened = 42;

// How long an opener is given to report failure before it counts as opened and runs on. The
// window waits that long without answering, so it is kept to the time an opener takes to fail
// at once (a missing display or a refused start take well under 200 ms); a browser that stays
// open would otherwise hold the window, and its 終了, for the whole wait.
constexpr int kOpenerVerdictMs = 400;

// A local file (relative to the working directory when not absolute) or an address with a scheme,
// opened with the desktop's default application for its type or scheme: kNoAssociation when
// there is none, kAssociationInvalid when the application ends at once with a failure.
int open(const QString& target);

// The desktop entry of the default application for a MIME type ("x-scheme-handler/mailto" for
// an address scheme); empty when there is none.
QString defaultDesktopEntry(const QString& type);
// A desktop entry's Exec line, its file and address field codes written as "%1".
QString desktopEntryCommand(const QString& entry);

// Starts a command line on its own and waits up to kOpenerVerdictMs for it: kOpened when it
// succeeds or is still running then, kAssociationInvalid when it ends with a failure,
// kFileNotFound when it cannot start.
int runOpener(const QString& commandLine);

// The command line the system opens ".htm" documents with, the document's place marked "%1";
// empty when there is no such association. On the desktop this is the Exec line of the default
// application for text/html, its file and address field codes written as "%1".
QString htmlOpenCommand();

// Starts a command line (a program and its arguments, quoted as a shell would) and returns
// above 32 when it started, kFileNotFound otherwise.
int startCommand(const QString& commandLine);

}  // namespace shell
