#pragma once

#include <QString>

class CRaceApp;
class QWidget;

// Asks for a downloaded archive and extracts it into the Temp folder. Kind 1 is a race card
// archive, looked for in the race folder; any other kind a results archive, in the results
// folder. Returns 0 when the user cancelled, 1 otherwise, an archiver failure included
// (its code was shown to the user).
int ExtractArchive(const CRaceApp& app, int kind, QWidget* parent = nullptr);

// The two steps of ExtractArchive: the archive the user chose (empty when cancelled), and its
// extraction into the Temp folder with the archiver's code shown on a failure.
QString askForArchive(const CRaceApp& app, int kind, QWidget* parent = nullptr);
void extractChosenArchive(const CRaceApp& app, const QString& archive, QWidget* parent = nullptr);
// The message of an archiver failure, with its code.
void showExtractFailure(int code, QWidget* parent = nullptr);
