#pragma once

// Weight term of the figure and of the adjustment value: (550 - kinryo) * 2 / 10,
// kinryo in tenths of a kilogram, truncating toward zero.
int KinryoHosei(int kinryo);

// The speed figure of one run. kijyunTime and time are tenths of a second, kyori metres,
// kinryo tenths of a kilogram. The caller ensures kijyunTime > 0 and a coefficient for kyori.
int CalcSpeedSisu(int kijyunTime, int time, int kyori, int kinryo, int babaSisu);
