#include "app/shell/DayData.h"

#include "app/shell/RaceApp.h"

bool LoadRaceCardDay(CRaceApp& app)
{
    app.RaceCardFile().Clear();
    if (!app.RaceCardFile().LoadRaceCard(app.TempDir() + CRaceCardFile::FileName()))
        return false;
    app.HorseFile().Clear();
    return app.HorseFile().LoadHorses(app.TempDir() + CHorseFile::FileName());
}

void RemoveRaceCardDay(CRaceApp& app)
{
    app.RaceCardFile().RemoveFile();
    app.HorseFile().ClearAndRemove();
}

bool LoadSeisekiDay(CRaceApp& app)
{
    app.SeisekiFile().Clear();
    if (!app.SeisekiFile().LoadSeiseki(app.TempDir() + CSeisekiFile::FileName()))
        return false;
    app.HaraiFile().Clear();
    return app.HaraiFile().LoadHarai(app.TempDir() + CHaraiFile::FileName());
}

void RemoveSeisekiDay(CRaceApp& app)
{
    app.SeisekiFile().RemoveFile();
    app.HaraiFile().RemoveFile();
}
