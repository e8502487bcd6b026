#pragma once

#include "app/figures/Grading.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <optional>

class CBabaSisu;
class CHorse;
class CHorseFile;
class CKaisai;
class CKijyunTime;
class CKakoRace;
class CRace;

// The tables a figure is computed from.
struct FigureTables {
    const CKijyunTime& kijyunTime;
    const CBabaSisu& babaSisu;
};

// One past run as the evaluation sees it.
struct KakoCell {
    enum class Kind { Ijyo, Empty, Obstacle, NoFigure, Figure };
    Kind kind = Kind::Empty;
    int ijyo = 0;  // the abnormal-result code of an Ijyo cell
    int figure = 0;  // the speed figure of a Figure cell
    bool dirt = false;  // a Figure cell on dirt
    bool kyuyo = false;  // followed by a layoff of three months or more
};

struct RunnerEvaluation {
    const CHorse* horse = nullptr;  // none when the horse master has no record of the runner
    std::array<KakoCell, 5> cells;  // slot 0, the latest run, first
    std::optional<int> tyosei;  // the adjustment value
    Hyoka hyoka = Hyoka::None;
};

struct RaceEvaluation {
    QList<RunnerEvaluation> runners;  // race-card order
    Grading grading;
    bool miokuri = false;
    QString kaime;  // "見送り" for a pass
};

// Figures, adjustment values, grades and picks of one race. The window and the day report
// differ only in the grading rule and the form of the picks.
RaceEvaluation EvaluateRace(const CKaisai& kaisai, const CRace& race, const CHorseFile& horses,
                            const FigureTables& tables, GradingRule rule);

// The cells of a horse's five past runs against the date of today's race (YYYYMMDD).
std::array<KakoCell, 5> evaluateKakoRaces(const CHorse& horse, const QString& raceDate, const FigureTables& tables);

// Set when a horse that ran on kakoDate did not run again for three calendar months up to refDate.
bool isKyuyo(const QString& refDate, const QString& kakoDate);

// The window's cell texts.
QString cellText(const KakoCell& cell);
// Appends the day report's 7-byte cell in CP932.
void appendReportCell(QByteArray& report, const KakoCell& cell);

// The adjustment value as the window shows it, " － " for a runner without one.
QString tyoseiText(const std::optional<int>& tyosei);

// Marks as the window shows them: " Ａ" to " Ｄ", "？", or a single blank.
QString hyokaText(Hyoka hyoka);

// The picks of a pass.
QString miokuriText();
