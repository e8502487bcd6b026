#pragma once

// Runs `pertn print ...` from the library that holds it, beside the program: printing needs a
// widget application on the offscreen platform, the print bridge and the PDF library, which the
// other batch commands never load. Called with main()'s arguments; the command's exit code.
int runPrintLibrary(int& argc, char* argv[]);

// The print command's usage after its name.
inline constexpr char kPrintUsage[]
    = "ARCHIVE [--install DIR] [--race NN ...] [--pdf FILE | --png DIR [--dpi D]] [--paper A4|B4|A3]";
