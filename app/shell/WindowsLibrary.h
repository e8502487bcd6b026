#pragma once

// Starts the program's windows from the library that holds them, beside the program; the
// batch commands never load it. The program's exit code.
int runWindows(int& argc, char* argv[]);
