#pragma once

#include <QStringList>

// print ARCHIVE [--install DIR] [--race NN ...] [--pdf FILE | --png DIR [--dpi D]] [--paper A4|B4|A3]:
// the printed race form of every race of a race card archive (or of the race numbers given, on
// every course), one page per race, on the default printer, joined into one PDF file (which needs
// no printer), or as one PNG per race through the engine's bitmap pages. The paper is the form's
// unless one is given; a page on other paper is scaled to fit it. Runs in a widget application;
// the exit code.
int runPrintCommand(const QStringList& arguments);
