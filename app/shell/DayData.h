#pragma once

#include "platform/unlha32/Unlha32.h"

#include <QList>
#include <QString>

class CRaceApp;

// The data files of a day, read from the Temp folder into the application's stores, as the two
// data commands of the main window and the batch commands do it; DayDataFiles removes them.

// The day's data files in a Temp folder (ending in '/') for the length of one command: what an
// earlier command left there is deleted when it starts, what this one extracted when it ends,
// whatever the outcome, so a day is never read with another day's files.
class DayDataFiles {
public:
    explicit DayDataFiles(QString tempDir);
    ~DayDataFiles();
    DayDataFiles(const DayDataFiles&) = delete;
    DayDataFiles& operator=(const DayDataFiles&) = delete;

private:
    QString m_tempDir;
};

// The path of a data file in the folder (ending in '/'), its name matched whatever the case
// of its letters (some tools store "jracden1.dat"); the name as given when there is none.
QString findDataFile(const QString& folder, const QString& name);

// Clears and loads the race card, then the horses; false after a loader's message.
bool loadRaceCardDay(CRaceApp& app);
// The same from an archive's files decoded into memory, for a command that needs them nowhere
// else: a file is found by its name whatever the case of its letters, the last of that name
// when there are several, as extracting them into one folder would leave it.
bool loadRaceCardDay(CRaceApp& app, const QList<unlha32::MemberFile>& files);
// Drops the horses once the speed index window has closed; the races stay.
void dropHorses(CRaceApp& app);

// Clears and loads the results, then the payouts; false after a loader's message.
bool loadSeisekiDay(CRaceApp& app);
bool loadSeisekiDay(CRaceApp& app, const QList<unlha32::MemberFile>& files);
