/*
 * Classifies the past runs of each runner in a race, derives an adjustment value and a grade from
 * them, and renders the results as text. EvaluateRace drives the work: evaluateKakoRaces fills up
 * to five cells for a horse, latestFigure picks the newest figure, and the weight term of today's
 * load is added to it. Grading waits until the values of all runners are collected, because
 * gradeRunners takes them as one list. cellText and appendReportCell render the same KakoCell for
 * the window and the day report, so a new kind of cell has to be handled in both.
 */
#include "app/figures/RaceEvaluation.h"

#include "app/data/AppendDecimal.h"
#include "app/data/CodeTables.h"
#include "app/data/HorseFile.h"
#include "app/data/Kaisai.h"
#include "app/data/TextToInt.h"
#include "app/figures/BabaSisu.h"
#include "app/figures/Kaime.h"
#include "app/figures/KijyunTime.h"
#include "app/figures/RaceHeader.h"
#include "app/figures/SpeedSisu.h"
#include "platform/sjis/Sjis.h"

namespace {

const QString kNoFigure = QStringLiteral(" － ");
const QString kKyuyo = QStringLiteral("|休");

// Judges a past run by its track code, 51 to 59 inclusive; today's race is judged by
// isObstacleRace from its header text instead.
bool isObstacleTrack(int track)
{
    return track >= 51 && track <= 59;
}

struct Ymd {
    int year;
    int month;
    int day;
};

// Cuts the date by position, so it must be YYYYMMDD without separators: "20240315" gives 2024, 3
// and 15.
Ymd ymdOf(const QString& date)
{
    const QStringView d(date);
    return {textToInt(d.mid(0, 4)), textToInt(d.mid(4, 2)), textToInt(d.mid(6, 2))};
}

// The two-digit course codes of the track index table, for the JRA courses 01 to 10.
const QString& courseKey(int jyoCode)
{
    // Built once on the first call, so that a lookup for a past run allocates nothing and the
    // returned reference stays valid.
    static const std::array<QString, 10> keys = [] {
        std::array<QString, 10> k;
        for (int code = 1; code <= 10; ++code)
            k[code - 1] = QStringLiteral("%1").arg(code, 2, 10, QLatin1Char('0'));
        return k;
    }();
    // There is no range check here: the caller must pass 1 to 10, as figureOf makes sure before it
    // calls.
    return keys[jyoCode - 1];
}

// The figure of a run at a JRA course with a standard time and a distance coefficient.
std::optional<int> figureOf(const CKakoRace& kako, const QString& kakoDate, const FigureTables& tables)
{
    const int jyoCode = kako.jyoCode();
    if (jyoCode < 1 || jyoCode > 10)
        return std::nullopt;
    const int track = kako.track();
    const int kyori = kako.kyori();
    const int kijyun = tables.kijyunTime.GetKijyunTime(track, kyori, jyoCode);
    // Either case leaves the run without a figure. The check also keeps the precondition of
    // CalcSpeedSisu, a positive standard time and a coefficient for the distance.
    if (kijyun < 1 || CodeTables::GetKyoriSisu(kyori) < 0.0)
        return std::nullopt;
    int babaSisu = tables.babaSisu.GetBabaSisu(kakoDate, courseKey(jyoCode),
                                               CodeTables::IsDirt(track) ? CBabaSisu::Dirt : CBabaSisu::Turf);
    // A day without a registered track index counts as 0, so the run still gets a figure and the
    // marker value never enters the sum.
    if (babaSisu == CBabaSisu::kNotRegistered)
        babaSisu = 0;
    return CalcSpeedSisu(kijyun, kako.timeTenths(), kyori, kako.kinryo(), babaSisu);
}

// Code 5 is not in the list, so a run with it is evaluated like a normal one.
bool isIjyo(int ijyo)
{
    return ijyo == 1 || ijyo == 2 || ijyo == 3 || ijyo == 4 || ijyo == 6;
}

// The words of the abnormal results: 取消, 除外 (two codes), 中止 and 落馬.
constexpr std::size_t kIjyoWords = 4;

// Code 6 reaches the default branch, as would any code that isIjyo rejects; evaluateKakoRaces
// makes an Ijyo cell only after that check.
std::size_t ijyoWordIndex(int ijyo)
{
    switch (ijyo) {
    case 1:
        return 0;
    case 2:
    case 3:
        return 1;
    case 4:
        return 2;
    default:
        return 3;
    }
}

// The order must match the indices of ijyoWordIndex, which the CP932 copies in ReportCellWords use
// too.
const std::array<QString, kIjyoWords>& ijyoWords()
{
    static const std::array<QString, kIjyoWords> words{QStringLiteral("取消"), QStringLiteral("除外"),
                                                       QStringLiteral("中止"), QStringLiteral("落馬")};
    return words;
}

QString ijyoWord(int ijyo)
{
    return ijyoWords()[ijyoWordIndex(ijyo)];
}

// The report cells' own texts in CP932, encoded once for every cell of every report.
struct ReportCellWords {
    std::array<QByteArray, kIjyoWords> ijyo;
    QByteArray empty = sjis::fromUnicode(QStringLiteral(" －    "));
    QByteArray obstacle = sjis::fromUnicode(QStringLiteral("障害"));
    QByteArray noFigure = sjis::fromUnicode(kNoFigure);
    QByteArray kyuyo = sjis::fromUnicode(kKyuyo);

    ReportCellWords()
    {
        for (std::size_t i = 0; i < kIjyoWords; ++i)
            ijyo[i] = sjis::fromUnicode(ijyoWords()[i]);
    }
};

const ReportCellWords& reportCellWords()
{
    static const ReportCellWords words;
    return words;
}

// The cells run from the latest run back, so the first Figure cell is the newest. Cells of other
// kinds are passed over and do not end the search.
std::optional<int> latestFigure(const std::array<KakoCell, 5>& cells)
{
    for (const KakoCell& cell : cells) {
        if (cell.kind == KakoCell::Kind::Figure)
            return cell.figure;
    }
    return std::nullopt;
}

}  // namespace

bool isKyuyo(const QString& refDate, const QString& kakoDate)
{
    const Ymd r = ymdOf(refDate);
    const Ymd s = ymdOf(kakoDate);
    // Whole calendar months first, then the day decides at exactly three. From 20231005 to
    // 20240110 it is 12 * 1 + (1 - 10) = 3 and 10 >= 5, a layoff; from 20231011 the day test
    // fails.
    const int months = 12 * (r.year - s.year) + (r.month - s.month);
    return months > 3 || (months == 3 && r.day >= s.day);
}

std::array<KakoCell, 5> evaluateKakoRaces(const CHorse& horse, const QString& raceDate, const FigureTables& tables)
{
    std::array<KakoCell, 5> cells;
    // Starts at today's race and then moves back to each evaluated run, so a layoff is measured
    // between neighbouring runs and not always against today.
    QString refDate = raceDate;
    // A horse with fewer than five runs leaves the remaining cells at their default, Empty.
    const qsizetype count = std::min<qsizetype>(horse.kakoRaceCount(), cells.size());
    for (qsizetype slot = 0; slot < count; ++slot) {
        const CKakoRace& kako = horse.kakoRace(slot);
        KakoCell& cell = cells[slot];
        if (isIjyo(kako.ijyo())) {
            cell.kind = KakoCell::Kind::Ijyo;  // the reference date stays
            cell.ijyo = kako.ijyo();
            continue;
        }
        // An unused slot stays Empty and does not move the reference date either.
        if (kako.unused())
            continue;
        QString kakoDate = kako.date();
        // The mark belongs to the older run of the pair: it tells that a long gap came after this
        // run.
        cell.kyuyo = isKyuyo(refDate, kakoDate);
        if (isObstacleTrack(kako.track())) {
            cell.kind = KakoCell::Kind::Obstacle;
        } else if (const std::optional<int> figure = figureOf(kako, kakoDate, tables)) {
            cell.kind = KakoCell::Kind::Figure;
            cell.figure = *figure;
            cell.dirt = CodeTables::IsDirt(kako.track());
        } else {
            cell.kind = KakoCell::Kind::NoFigure;
        }
        // Must stay the last step, because the layoff test needs the newer date and kakoDate is
        // moved from here.
        refDate = std::move(kakoDate);
    }
    return cells;
}

RaceEvaluation EvaluateRace(const CKaisai& kaisai, const CRace& race, const CHorseFile& horses,
                            const FigureTables& tables, GradingRule rule)
{
    RaceEvaluation evaluation;
    const QString raceDate = kaisai.year() + kaisai.monthDay();
    // Holds one value per runner in race-card order, parallel to evaluation.runners.
    QList<std::optional<int>> tyosei;
    tyosei.reserve(race.getEntryCount());
    evaluation.runners.reserve(race.getEntryCount());
    for (const CRaceEntry& entry : race.entries()) {
        RunnerEvaluation runner;
        runner.horse = horses.FindHorse(entry.ketto());
        // A runner without a horse record keeps five Empty cells and so gets no adjustment value,
        // but it is still appended below to keep the two lists in step.
        if (runner.horse)
            runner.cells = evaluateKakoRaces(*runner.horse, raceDate, tables);
        // CalcSpeedSisu subtracts the weight term of the past load, and today's is added here. A
        // latest figure of 85 with 530 today gives 85 + (550 - 530) * 2 / 10 = 89, with 570 it
        // gives 81.
        if (const std::optional<int> latest = latestFigure(runner.cells))
            runner.tyosei = *latest + KinryoHosei(entry.kinryo());
        tyosei.append(runner.tyosei);
        evaluation.runners.append(runner);
    }
    evaluation.grading = gradeRunners(tyosei, rule);
    std::size_t i = 0;
    // Grades are matched to runners by position alone.
    for (RunnerEvaluation& runner : evaluation.runners)
        runner.hyoka = evaluation.grading.hyoka[i++];
    evaluation.miokuri = isMiokuri(evaluation.grading, race.getEntryCount(), isObstacleRace(kaisai, race));
    evaluation.kaime = evaluation.miokuri ? miokuriText() : makeKaime(evaluation.grading, rule);
    return evaluation;
}

QString cellText(const KakoCell& cell)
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
        // Dirt figure 87 before a layoff gives "87D|休"; a turf figure has a blank in place of the
        // D.
        return QString::number(cell.figure) + (cell.dirt ? QStringLiteral("D") : QStringLiteral(" "))
            + (cell.kyuyo ? kKyuyo : QString());
    }
    return {};
}

// Each kind other than Empty is built as four bytes plus three: a double-byte word or a three-wide
// figure with its surface letter, then the layoff mark or three blanks. The Empty text is seven
// bytes already. The report's columns line up only while this sum holds.
void appendReportCell(QByteArray& report, const KakoCell& cell)
{
    const ReportCellWords& words = reportCellWords();
    switch (cell.kind) {
    // Returns before the layoff step, since this cell brings its own three blanks.
    case KakoCell::Kind::Ijyo:
        report.append(words.ijyo[ijyoWordIndex(cell.ijyo)]).append("   ");
        return;
    case KakoCell::Kind::Empty:
        report.append(words.empty);
        return;
    case KakoCell::Kind::Obstacle:
        report.append(words.obstacle);
        break;
    case KakoCell::Kind::NoFigure:
        report.append(words.noFigure);
        break;
    case KakoCell::Kind::Figure:
        appendDecimal(report, cell.figure, 3);
        report.append(cell.dirt ? 'D' : ' ');
        break;
    }
    if (cell.kyuyo)
        report.append(words.kyuyo);
    else
        report.append("   ");
}

QString tyoseiText(const std::optional<int>& tyosei)
{
    return tyosei ? QString::number(*tyosei) : kNoFigure;
}

QString hyokaText(Hyoka hyoka)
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
    // No grade leaves the switch for the single blank below.
    case Hyoka::None:
        break;
    }
    return QStringLiteral(" ");
}

QString miokuriText()
{
    return QStringLiteral("見送り");
}
