#include "app/shell/DayData.h"

#include "app/shell/RaceApp.h"

bool LoadRaceCardDay(CRaceApp& app)
{
    app.raceCardFile().Clear();
    if (!app.raceCardFile().LoadRaceCard(app.tempDir() + CRaceCardFile::FileName()))
        return false;
    app.horseFile().Clear();
    return app.horseFile().LoadHorses(app.tempDir() + CHorseFile::FileName());
}

void RemoveRaceCardDay(CRaceApp& app)
{
    app.raceCardFile().RemoveFile();
    app.horseFile().ClearAndRemove();
}

bool LoadSeisekiDay(CRaceApp& app)
{
    app.seisekiFile().Clear();
    if (!app.seisekiFile().LoadSeiseki(app.tempDir() + CSeisekiFile::FileName()))
        return false;
    app.haraiFile().Clear();
    return app.haraiFile().LoadHarai(app.tempDir() + CHaraiFile::FileName());
}

void RemoveSeisekiDay(CRaceApp& app)
{
    app.seisekiFile().RemoveFile();
    app.haraiFile().RemoveFile();
}
