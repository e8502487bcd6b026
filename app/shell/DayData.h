#pragma once

class CRaceApp;

// The data files of a day, read from the Temp folder into the application's stores and
// removed again, as the two data commands of the main window and the batch commands do it.

// Clears and loads the race card, then the horses; false after a loader's message.
bool LoadRaceCardDay(CRaceApp& app);
// Deletes the extracted race card and horse files and drops the horses; the races stay.
void RemoveRaceCardDay(CRaceApp& app);

// Clears and loads the results, then the payouts; false after a loader's message.
bool LoadSeisekiDay(CRaceApp& app);
// Deletes the extracted results and payout files; the loaded results stay.
void RemoveSeisekiDay(CRaceApp& app);
