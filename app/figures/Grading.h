#pragma once

#include <QList>

#include <array>
#include <optional>
#include <vector>

// How a race's runners are ranked by adjustment value and graded Ａ to Ｄ.
// The window grades with runners without value counted as 0; the day report counts them as -9999.
enum class GradingRule { Screen, Report };

enum class Hyoka { None, A, B, C, D, Question };

struct RankedRunner {
    int runner;  // position in race-card order; horse number - 1
    int value;  // the adjustment value used for ranking
};

struct Grading {
    std::vector<RankedRunner> ranking;  // #1 first
    std::vector<Hyoka> hyoka;  // per runner, in race-card order
    std::array<int, 4> groupSizes{};  // nＡ, nＢ, nＣ, nＤ
    int noFigureCount = 0;
};

// Ranks by the exchange procedure the figures have always used (ties keep the order it
// leaves) and forms the grade groups.
Grading gradeRunners(const QList<std::optional<int>>& tyosei, GradingRule rule);

// True when the race is better left alone.
bool isMiokuri(const Grading& grading, int runnerCount, bool obstacleRace);
