/*
 * Works out a track index for each race of a course day, averages the chosen ones per surface and
 * registers the result. babaSisuColumns turns a race into a row of texts, and CalcHeikin reads
 * index, surface and mark back out of such rows. The column texts are thus data as well as
 * display, and a change to their wording must be made on both sides. torokuCourseDay then hands
 * the two index texts to the table under the day's key.
 */
#include "app/figures/RaceBabaSisu.h"

#include "app/data/CodeTables.h"
#include "app/data/DisplayFormats.h"
#include "app/data/Kaisai.h"
#include "app/data/KaisaiFile.h"
#include "app/data/TextToInt.h"
#include "app/figures/BabaSisu.h"
#include "app/figures/ClassHosei.h"
#include "app/figures/KijyunTime.h"
#include "app/figures/RaceHeader.h"

namespace {

const QString kNoSisu = QStringLiteral("－");
// CalcHeikin compares the track column with this text, blanks included; a turf name that differs
// would be averaged as dirt.
const QString kTurf = QStringLiteral(" 芝 ");

bool isJumpRace(int syubetu)
{
    return syubetu == 18 || syubetu == 19;
}

bool isFillies(const QString& kigo)
{
    return kigo.size() >= 2 && kigo[1] == QLatin1Char('2');
}

ClassHoseiInput classHoseiInputOf(const CRace& race)
{
    ClassHoseiInput input;
    input.syubetu = race.syubetu();
    input.jyoken = race.jyoken();
    input.kigo = race.kigo();
    input.jyoCode = race.jyoCode();
    // The month is the first two characters, "0612" giving 6; the minimum keeps first() within a
    // shorter text.
    input.month = textToInt(QStringView(race.monthDay()).first(std::min<qsizetype>(2, race.monthDay().size())));
    input.grade = race.grade();
    input.dirt = CodeTables::IsDirt(race.track());
    return input;
}

QString orBlank(const QString& text)
{
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

}  // namespace

std::optional<int> CalcRaceBabaSisu(const CKaisai& kaisai, const CRace& race, const CKijyunTime& kijyunTime)
{
    if (isJumpRace(race.syubetu()))
        return std::nullopt;
    const int kijyun = kijyunTime.GetKijyunTime(race.track(), race.kyori(), kaisai.jyoCode());
    // GetKijyunTime returns 0 for a missing time, which must not enter the difference below.
    if (kijyun == 0)
        return std::nullopt;
    const std::optional<int> classHosei = ClassHosei(classHoseiInputOf(race));
    const double kyoriSisu = CodeTables::GetKyoriSisu(race.kyori());
    const std::optional<int> top3 = race.Top3Time();
    if (!classHosei || kyoriSisu < 0.0 || !top3)
        return std::nullopt;
    // A race slower than standard raises the index. With a coefficient of 1.5, a top-three time of
    // 953 against 945 and a correction of -3, x is 1.5 * 8 - 3 = 9. The cast below drops the
    // fraction toward zero, so -2.7 becomes -2.
    const double x = kyoriSisu * (*top3 - kijyun) + *classHosei;
    return static_cast<int>(x);
}

QStringList babaSisuColumns(const CKaisai& kaisai, const CRace& race, const CKijyunTime& kijyunTime)
{
    const std::optional<int> sisu = CalcRaceBabaSisu(kaisai, race, kijyunTime);
    // Without an index a race starts unmarked, whatever its type.
    const bool marked = sisu && (race.syubetu() == 13 || race.syubetu() == 14) && !isFillies(race.kigo());
    QStringList columns(BabaSisuColumnCount);
    columns[ColRace] = QString::number(race.raceNum()) + QLatin1Char('R');
    columns[ColJyoken] = CodeTables::GetSyubetuName(race.syubetu()) + CodeTables::GetKigoName(race.kigo());
    columns[ColClass] = jyokenNameOf(race);
    columns[ColJyuryo] = CodeTables::GetJyuryoName(race.jyuryo());
    columns[ColHondai] = orBlank(TrimName(race.hondai()));
    columns[ColTenko] = orBlank(CodeTables::GetTenkoName(race.tenko()));
    columns[ColBaba] = orBlank(CodeTables::GetBabaName(race.baba()));
    columns[ColTrack] = CodeTables::GetTrackName(race.track());
    columns[ColKyori] = FormatKyori(race.kyori());
    columns[ColSisu] = sisu ? QString::number(*sisu) : kNoSisu;
    columns[ColMark] = marked ? markedText() : unmarkedText();
    return columns;
}

const QStringList& babaSisuColumnTitles()
{
    // The order must follow BabaSisuColumn, as must the widths below.
    static const QStringList titles{
        QStringLiteral("Ｒ"),         QStringLiteral("条件"), QStringLiteral("クラス"), QStringLiteral("重量"),
        QStringLiteral("レース名称"), QStringLiteral("天候"), QStringLiteral("状態"),   QStringLiteral("馬場"),
        QStringLiteral("距離"),       QStringLiteral("指数"), QStringLiteral("選択"),
    };
    return titles;
}

const QList<int>& babaSisuColumnPercents()
{
    static const QList<int> percents{5, 16, 11, 7, 18, 7, 7, 7, 9, 7, 7};
    return percents;
}

const QString& markedText()
{
    static const QString text = QStringLiteral(" ○ ");
    return text;
}

const QString& unmarkedText()
{
    static const QString text = QStringLiteral(" × ");
    return text;
}

QString toggledMark(const QString& mark)
{
    // Text other than the marked one, even an empty one, becomes marked.
    return mark == markedText() ? unmarkedText() : markedText();
}

BabaSisuHeikin CalcHeikin(const QList<QStringList>& rows)
{
    int turfSum = 0;
    int turfCount = 0;
    int dirtSum = 0;
    int dirtCount = 0;
    for (const QStringList& row : rows) {
        // The size test comes first because it guards the column accesses that follow.
        if (row.size() < BabaSisuColumnCount || row[ColMark] != markedText())
            continue;
        const int sisu = textToInt(QStringView(row[ColSisu]));
        if (row[ColTrack] == kTurf) {
            turfSum += sisu;
            ++turfCount;
        } else {
            dirtSum += sisu;
            ++dirtCount;
        }
    }
    // Integer division cuts toward zero: marked indexes 7 and -12 average to -2. The count test
    // also prevents a division by zero.
    return {turfCount > 0 ? turfSum / turfCount : CBabaSisu::kNotRegistered,
            dirtCount > 0 ? dirtSum / dirtCount : CBabaSisu::kNotRegistered};
}

QString heikinText(int heikin)
{
    return heikin == CBabaSisu::kNotRegistered ? QStringLiteral("*") : QString::number(heikin);
}

QString babaSisuCaption(const CKaisai& kaisai)
{
    return withoutLeadingZeros(kaisai.kai()) + QStringLiteral("回 ") + CodeTables::GetJyoName(kaisai.jyoCode())
        + QLatin1Char(' ') + withoutLeadingZeros(kaisai.nichi()) + QStringLiteral("日 ");
}

QString torokuBabaSisuText(int turf, int dirt)
{
    // One surface at 9999 is not enough for an empty line; it then prints as "*" beside the other
    // value.
    if (turf == CBabaSisu::kNotRegistered && dirt == CBabaSisu::kNotRegistered)
        return {};
    return QStringLiteral("馬場指数は既に登録されています。(芝：%1 ﾀﾞｰﾄ：%2)").arg(heikinText(turf), heikinText(dirt));
}

QList<const CKaisai*> courseDays(const KaisaiFile& results)
{
    QList<const CKaisai*> days;
    for (const CKaisai& kaisai : results.kaisai()) {
        // Compares addresses, not contents, so that of several entries for one course only the one
        // FindKaisai returns is kept. The pointers refer into results and must not outlive it.
        if (results.FindKaisai(kaisai.jyoCode()) == &kaisai)
            days << &kaisai;
    }
    return days;
}

CBabaSisu::Toroku torokuCourseDay(CBabaSisu& table, const CKaisai& kaisai, const QString& turf, const QString& dirt)
{
    // Year "2004" and day "0612" become 040612, and course 5 becomes "05". The answer of
    // SetBabaSisu is passed on, so the caller can tell registered, kept and refused apart.
    return table.SetBabaSisu(CBabaSisu::keyDate(kaisai.year() + kaisai.monthDay()),
                             QStringLiteral("%1").arg(kaisai.jyoCode(), 2, 10, QLatin1Char('0')), turf, dirt);
}
