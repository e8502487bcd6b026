#pragma once

#include "platform/unlha32/Unlha32.h"

#include <QList>
#include <QString>

class CRaceApp;

// The data files of a day, read from the Temp folder into the application's stores, as the two
// data commands of the main window and the batch commands do it; CDayDataFiles removes them.

// The day's data files in a Temp folder (ending in '/') for the length of one command: what an
// earlier command left there is deleted when it starts, what this one extracted when it ends,
// whatever the outcome, so a day is never read with another day's files.
class CDayDataFiles {
public:
    explicit CDayDataFiles(QString tempDir);
    ~CDayDataFiles();
    CDayDataFiles(const CDayDataFiles&) = delete;
    CDayDataFiles& operator=(const CDayDataFiles&) = delete;

private:
    QString m_tempDir;
};

// The path of a data file in the folder (ending in '/'), its name matched whatever the case
// of its letters (some tools store "jracden1.dat"); the name as given when there is none.
QString FindDataFile(const QString& folder, const QString& name);

// Clears and loads the race card, then the horses; false after a loader's message.
bool LoadRaceCardDay(CRaceApp& app);
// The same from an archive's files decoded into memory, for a command that needs them nowhere
// else: a file is found by its name whatever the case of its letters, the last of that name
// when there are several, as extracting them into one folder would leave it.
bool LoadRaceCardDay(CRaceApp& app, const QList<unlha32::MemberFile>& files);
// Drops the horses once the speed index window has closed; the races stay.
void DropHorses(CRaceApp& app);

// Clears and loads the results, then the payouts; false after a loader's message.
bool LoadSeisekiDay(CRaceApp& app);
bool LoadSeisekiDay(CRaceApp& app, const QList<unlha32::MemberFile>& files);
