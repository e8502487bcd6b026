#include "app/shell/DayData.h"

#include "app/shell/RaceApp.h"

bool LoadRaceCardDay(CRaceApp& app)
{
    app.RaceCardFile().Clear();
    if (!app.RaceCardFile().LoadRaceCard())
        return false;
    app.HorseFile().Clear();
    return app.HorseFile().LoadHorses();
}

void RemoveRaceCardDay(CRaceApp& app)
{
    app.RaceCardFile().RemoveFile();
    app.HorseFile().ClearAndRemove();
}

bool LoadSeisekiDay(CRaceApp& app)
{
    app.SeisekiFile().Clear();
    if (!app.SeisekiFile().LoadSeiseki())
        return false;
    app.HaraiFile().Clear();
    return app.HaraiFile().LoadHarai();
}

void RemoveSeisekiDay(CRaceApp& app)
{
    app.SeisekiFile().RemoveFile();
    app.HaraiFile().RemoveFile();
}
