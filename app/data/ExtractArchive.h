#pragma once

#include <QString>

class QWidget;

// The archiver's command line that extracts every file of the archive into the folder.
QString ExtractCommandLine(const QString& archive, const QString& folder);

// Asks for a downloaded archive and extracts it into the Temp folder. Kind 1 is a race card
// archive, looked for in the race folder; any other kind a results archive, in the results
// folder. Returns 0 when the user cancelled, 1 otherwise, an archiver failure included
// (its code was shown to the user).
int ExtractArchive(int kind, QWidget* parent = nullptr);
