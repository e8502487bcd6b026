#pragma once

class CRaceApp;
class QWidget;

// Asks for a downloaded archive and extracts it into the Temp folder. Kind 1 is a race card
// archive, looked for in the race folder; any other kind a results archive, in the results
// folder. Returns 0 when the user cancelled, 1 otherwise, an archiver failure included
// (its code was shown to the user).
int ExtractArchive(const CRaceApp& app, int kind, QWidget* parent = nullptr);
