#include "app/data/CodeTables.h"

#include "app/figures/SpeedSisu.h"

int CCodeTables::IsDirt(int trackCode)
{
    return (trackCode == 23 || trackCode == 24 || trackCode == 29) ? 1 : 0;
}

double CCodeTables::GetKyoriSisu(int kyori)
{
    return ::GetKyoriSisu(kyori);
}
