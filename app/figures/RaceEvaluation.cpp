#include "app/figures/RaceEvaluation.h"

#include "app/data/CodeTables.h"
#include "app/data/HorseFile.h"
#include "app/data/Kaisai.h"
#include "app/data/TextToInt.h"
#include "app/figures/BabaSisu.h"
#include "app/figures/Kaime.h"
#include "app/figures/KijyunTime.h"
#include "app/figures/RaceHeader.h"
#include "app/figures/SpeedSisu.h"

namespace {

const QString kNoFigure = QStringLiteral(" － ");
const QString kKyuyo = QStringLiteral("|休");

bool isObstacleTrack(int track)
{
    return track >= 51 && track <= 59;
}

struct Ymd {
    int year;
    int month;
    int day;
};

Ymd ymdOf(const QString& date)
{
    const QStringView d(date);
    return {TextToInt(d.mid(0, 4)), TextToInt(d.mid(4, 2)), TextToInt(d.mid(6, 2))};
}

// The figure of a run at a JRA course with a standard time and a distance coefficient.
std::optional<int> figureOf(const CKakoRace& kako, const QString& kakoDate, const FigureTables& tables)
{
    if (kako.jyoCode() < 1 || kako.jyoCode() > 10)
        return std::nullopt;
    const int dirt = CCodeTables::IsDirt(kako.track());
    int babaSisu = tables.babaSisu.GetBabaSisu(kakoDate,
                                               QStringLiteral("%1").arg(kako.jyoCode(), 2, 10, QLatin1Char('0')),
                                               dirt ? CBabaSisu::Dirt : CBabaSisu::Turf);
    if (babaSisu == CBabaSisu::kNotRegistered)
        babaSisu = 0;
    const int kijyun = tables.kijyunTime.GetKijyunTime(kako.track(), kako.kyori(), kako.jyoCode());
    if (kijyun < 1 || CCodeTables::GetKyoriSisu(kako.kyori()) < 0.0)
        return std::nullopt;
    return CalcSpeedSisu(kijyun, TextToInt(QStringView(kako.time())), kako.kyori(), kako.kinryo(), babaSisu);
}

bool isIjyo(int ijyo)
{
    return ijyo == 1 || ijyo == 2 || ijyo == 3 || ijyo == 4 || ijyo == 6;
}

QString ijyoWord(int ijyo)
{
    switch (ijyo) {
    case 1:
        return QStringLiteral("取消");
    case 2:
    case 3:
        return QStringLiteral("除外");
    case 4:
        return QStringLiteral("中止");
    default:
        return QStringLiteral("落馬");
    }
}

std::optional<int> latestFigure(const std::array<KakoCell, 5>& cells)
{
    for (const KakoCell& cell : cells) {
        if (cell.kind == KakoCell::Kind::Figure)
            return cell.figure;
    }
    return std::nullopt;
}

}  // namespace

bool IsKyuyo(const QString& refDate, const QString& kakoDate)
{
    const Ymd r = ymdOf(refDate);
    const Ymd s = ymdOf(kakoDate);
    const int months = 12 * (r.year - s.year) + (r.month - s.month);
    return months > 3 || (months == 3 && r.day >= s.day);
}

std::array<KakoCell, 5> EvaluateKakoRaces(const CHorse& horse, const QString& raceDate, const FigureTables& tables)
{
    std::array<KakoCell, 5> cells;
    QString refDate = raceDate;
    const qsizetype count = std::min<qsizetype>(horse.kakoRaceCount(), cells.size());
    for (qsizetype slot = 0; slot < count; ++slot) {
        const CKakoRace& kako = horse.kakoRace(slot);
        KakoCell& cell = cells[slot];
        if (isIjyo(kako.ijyo())) {
            cell.kind = KakoCell::Kind::Ijyo;  // the reference date stays
            cell.ijyo = kako.ijyo();
            continue;
        }
        if (kako.year() == QLatin1String("    "))
            continue;
        const QString kakoDate = kako.year() + kako.monthDay();
        cell.kyuyo = IsKyuyo(refDate, kakoDate);
        refDate = kakoDate;
        if (isObstacleTrack(kako.track())) {
            cell.kind = KakoCell::Kind::Obstacle;
        } else if (const std::optional<int> figure = figureOf(kako, kakoDate, tables)) {
            cell.kind = KakoCell::Kind::Figure;
            cell.figure = *figure;
            cell.dirt = CCodeTables::IsDirt(kako.track());
        } else {
            cell.kind = KakoCell::Kind::NoFigure;
        }
    }
    return cells;
}

RaceEvaluation EvaluateRace(const CKaisai& kaisai, const CRace& race, const CHorseFile& horses,
                            const FigureTables& tables, GradingRule rule)
{
    RaceEvaluation evaluation;
    const QString raceDate = kaisai.year() + kaisai.monthDay();
    QList<std::optional<int>> tyosei;
    for (const CRaceEntry& entry : race.entries()) {
        RunnerEvaluation runner;
        runner.horse = horses.FindHorse(entry.ketto());
        if (runner.horse)
            runner.cells = EvaluateKakoRaces(*runner.horse, raceDate, tables);
        if (const std::optional<int> latest = latestFigure(runner.cells))
            runner.tyosei = *latest + KinryoHosei(entry.kinryo());
        tyosei << runner.tyosei;
        evaluation.runners << runner;
    }
    evaluation.grading = GradeRunners(tyosei, rule);
    for (qsizetype i = 0; i < evaluation.runners.size(); ++i)
        evaluation.runners[i].hyoka = evaluation.grading.hyoka[i];
    evaluation.miokuri = IsMiokuri(evaluation.grading, race.GetEntryCount(), IsObstacleRace(kaisai, race));
    evaluation.kaime = evaluation.miokuri ? MiokuriText() : MakeKaime(evaluation.grading, rule);
    return evaluation;
}

QString CellText(const KakoCell& cell)
{
    switch (cell.kind) {
    case KakoCell::Kind::Ijyo:
        return ijyoWord(cell.ijyo);
    case KakoCell::Kind::Empty:
        return kNoFigure;
    case KakoCell::Kind::Obstacle:
        return QStringLiteral("障害") + (cell.kyuyo ? kKyuyo : QString());
    case KakoCell::Kind::NoFigure:
        return kNoFigure + (cell.kyuyo ? kKyuyo : QString());
    case KakoCell::Kind::Figure:
        return QString::number(cell.figure) + (cell.dirt ? QStringLiteral("D") : QStringLiteral(" "))
            + (cell.kyuyo ? kKyuyo : QString());
    }
    return {};
}

QString ReportCellText(const KakoCell& cell)
{
    const QString kyuyo = cell.kyuyo ? kKyuyo : QStringLiteral("   ");
    switch (cell.kind) {
    case KakoCell::Kind::Ijyo:
        return ijyoWord(cell.ijyo) + QStringLiteral("   ");
    case KakoCell::Kind::Empty:
        return QStringLiteral(" －    ");
    case KakoCell::Kind::Obstacle:
        return QStringLiteral("障害") + kyuyo;
    case KakoCell::Kind::NoFigure:
        return kNoFigure + kyuyo;
    case KakoCell::Kind::Figure:
        return QStringLiteral("%1").arg(cell.figure, 3) + (cell.dirt ? QStringLiteral("D") : QStringLiteral(" "))
            + kyuyo;
    }
    return {};
}

QString TyoseiText(const std::optional<int>& tyosei)
{
    return tyosei ? QString::number(*tyosei) : kNoFigure;
}

QString HyokaText(Hyoka hyoka)
{
    switch (hyoka) {
    case Hyoka::A:
        return QStringLiteral(" Ａ");
    case Hyoka::B:
        return QStringLiteral(" Ｂ");
    case Hyoka::C:
        return QStringLiteral(" Ｃ");
    case Hyoka::D:
        return QStringLiteral(" Ｄ");
    case Hyoka::Question:
        return QStringLiteral("？");
    case Hyoka::None:
        break;
    }
    return QStringLiteral(" ");
}

QString MiokuriText()
{
    return QStringLiteral("見送り");
}
