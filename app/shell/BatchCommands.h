#pragma once

#include "platform/unlha32/Unlha32.h"

#include <QStringList>

// The batch commands that do what the windows do, on the same extraction, loaders,
// evaluation and writers. Each takes the arguments after its name and returns the exit code.

// report ARCHIVE [--install DIR]: the day report of a race card archive.
int runReportCommand(const QStringList& arguments);
// publish REPORT [--install DIR]: the mobile page and picks list of a day report.
int runPublishCommand(const QStringList& arguments);
// babasisu ARCHIVE [--install DIR] [--register [--overwrite]]: the track indexes of a results archive.
int runBabaSisuCommand(const QStringList& arguments);
// season [--install DIR] [--from YYYYMMDD] [--to YYYYMMDD] [--csv FILE] [--png FILE]: the review of
// every race day of the race folder with results in the results folder.
int runSeasonCommand(const QStringList& arguments);
// The usage line after "pertn season".
inline constexpr char kSeasonUsage[] = "[--install DIR] [--from YYYYMMDD] [--to YYYYMMDD] [--csv FILE] [--png FILE]";

// Tells on standard error of each member of the archive that replaced an earlier one of the same
// name: the day is read from the later.
void reportRepeatedNames(const QString& archive, const unlha32::Extraction& extraction);
