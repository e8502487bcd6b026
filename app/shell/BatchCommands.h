#pragma once

#include <QStringList>

// The batch commands that do what the windows do, on the same extraction, loaders,
// evaluation and writers. Each takes the arguments after its name and returns the exit code.

// report ARCHIVE [--install DIR]: the day report of a race card archive.
int RunReportCommand(const QStringList& arguments);
// publish REPORT [--install DIR]: the mobile page and picks list of a day report.
int RunPublishCommand(const QStringList& arguments);
// babasisu ARCHIVE [--install DIR] [--register [--overwrite]]: the track indexes of a results archive.
int RunBabaSisuCommand(const QStringList& arguments);
