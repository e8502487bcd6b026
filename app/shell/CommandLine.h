#pragma once

#include <QStringList>

// The batch commands: `pertn COMMAND ARGUMENTS...` runs COMMAND without any window and ends
// the program with the command's exit code. main() hands its arguments here first.

// Runs the batch command the arguments (the program first) name, in the application object
// that exists. A first argument that is no command prints the usage and gives 2. handled is
// false, and nothing runs, only when there is no argument at all: the windows start then.
int runCommandLine(const QStringList& args, bool& handled);

// The same for main(), before any application object: a batch command runs on QtCore without
// an application object (render-form, print and a season's chart make one with fonts), and so
// needs no display.
int runCommandLine(int& argc, char* argv[], bool& handled);
