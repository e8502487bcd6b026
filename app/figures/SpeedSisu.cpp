#include "app/figures/SpeedSisu.h"

#include <array>

namespace {

struct KyoriSisu {
    int kyori;
    double sisu;
};

constexpr std::array<KyoriSisu, 28> kKyoriSisu{{
    {1000, 1.6}, {1100, 1.5}, {1150, 1.55}, {1200, 1.4}, {1300, 1.3}, {1400, 1.2}, {1500, 1.1},
    {1600, 1.0}, {1700, 0.9}, {1800, 0.9},  {1900, 0.8}, {2000, 0.8}, {2100, 0.8}, {2200, 0.7},
    {2300, 0.7}, {2400, 0.7}, {2500, 0.6},  {2600, 0.6}, {2700, 0.6}, {2800, 0.6}, {2900, 0.6},
    {3000, 0.5}, {3100, 0.5}, {3200, 0.5},  {3300, 0.5}, {3400, 0.5}, {3500, 0.5}, {3600, 0.5},
}};

}  // namespace

double GetKyoriSisu(int kyori)
{
    for (const KyoriSisu& row : kKyoriSisu) {
        if (row.kyori == kyori)
            return row.sisu;
    }
    return -1.0;
}

int KinryoHosei(int kinryo)
{
    return (550 - kinryo) * 2 / 10;
}

int CalcSpeedSisu(int kijyunTime, int time, int kyori, int kinryo, int babaSisu)
{
    const double k = GetKyoriSisu(kyori);
    const int d = kijyunTime - time;
    double x = k * d;
    x = x + 80.0;
    x = x - KinryoHosei(kinryo);
    x = x + babaSisu;
    x = x + 0.5;
    return static_cast<int>(x);
}
