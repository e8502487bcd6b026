/*
 * Computes a run's figure around a base of 80; a faster time raises it, a lighter load lowers it.
 */
#include "app/figures/SpeedSisu.h"

#include "app/data/CodeTables.h"

int KinryoHosei(int kinryo)
{
    return (550 - kinryo) * 2 / 10;
}

int CalcSpeedSisu(int kijyunTime, int time, int kyori, int kinryo, int babaSisu)
{
    const double k = CodeTables::GetKyoriSisu(kyori);
    const int d = kijyunTime - time;
    double x = k * d;
    x = x + 80.0;
    x = x - KinryoHosei(kinryo);
    x = x + babaSisu;
    // Rounds a positive value to the nearest integer, as the cast truncates: 84.6 becomes 85.1,
    // then 85.
    x = x + 0.5;
    return static_cast<int>(x);
}
