#include "app/shell/CommandLine.h"
#include "app/shell/WindowsLibrary.h"

// A batch command runs on QtCore alone; only a start without arguments loads the windows.
int main(int argc, char* argv[])
{
    bool handled = false;
    const int code = runCommandLine(argc, argv, handled);
    if (handled)
        return code;
    return runWindows(argc, argv);
}
