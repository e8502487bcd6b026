#pragma once

#include <QStringList>

// print ARCHIVE [--install DIR] [--race NN ...] [--pdf FILE]: the printed race form of every race
// of a race card archive (or of the race numbers given, on every course), one page per race, on
// the default printer or joined into one PDF file. Runs in a widget application; the exit code.
int RunPrintCommand(const QStringList& arguments);

// The command's usage after its name.
inline constexpr char kPrintUsage[] = "ARCHIVE [--install DIR] [--race NN ...] [--pdf FILE]";
