/*
 * Composes the texts of a printed race form and puts them into a CRForm01 record. FillRaceForm
 * sets the headings and the picks, then goes through the runners; the same index picks the entry
 * of the race, the list row and the evaluated horse, so these three must be in the same order. A
 * horse's past runs are matched with the row's cells by index in the same way. Composed texts are
 * built in Unicode and encoded to CP932 last, and names are cut to fixed byte widths.
 */
#include "app/output/RaceForm.h"

#include "app/data/CodeTables.h"
#include "app/data/DisplayFormats.h"
#include "app/data/Horse.h"
#include "app/data/Kaisai.h"
#include "app/data/KakoRace.h"
#include "app/data/Race.h"
#include "app/figures/RaceEvaluation.h"
#include "app/figures/RaceHeader.h"
#include "bridge/RForm01.h"
#include "platform/sjis/Sjis.h"

#include <algorithm>

namespace {

// The byte cuts of the printed race form.
constexpr qsizetype kUmaNameBytes = 18;
constexpr qsizetype kJockeyBytes = 6;
constexpr qsizetype kTrainerBytes = 10;
constexpr qsizetype kBanusiBytes = 10;
constexpr qsizetype kPedigreeBytes = 30;
constexpr qsizetype kShortNameBytes = 4;
constexpr qsizetype kKakoJockeyBytes = 4;
constexpr qsizetype kIjyoBytes = 4;
constexpr qsizetype kClassBytes = 4;

// A run that ended without a place (a scratch, a fall) has the position " 0".
const QString kNoPosition = QStringLiteral(" 0");
const QString kDash = QStringLiteral("－");

QByteArray cp932(const QString& text)
{
    return sjis::fromUnicode(text);
}

QByteArray cut(const QString& text, qsizetype bytes)
{
    return sjis::fromUnicode(sjis::cut(text, bytes));
}

// "55" for 550 tenths of a kilogram, "55.5" for 555.
QString weightText(int tenths)
{
    return tenths % 10 ? QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10) : QString::number(tenths / 10);
}

QString withoutTrailingBlanks(QString text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

QString withoutLeadingBlanks(const QString& text)
{
    qsizetype at = 0;
    while (at < text.size() && (text[at] == QLatin1Char(' ') || text[at] == QChar(0x3000)))
        ++at;
    return text.mid(at);
}

QString withoutSuffix(QString text, const QString& suffix)
{
    if (text.endsWith(suffix))
        text.chop(suffix.size());
    return text;
}

// "6" + monthMark + "12" + dayMark of "0612".
QString monthDayText(const QString& mmdd, const QString& monthMark, const QString& dayMark)
{
    return WithoutLeadingZeros(mmdd.left(2)) + monthMark + WithoutLeadingZeros(mmdd.mid(2, 2)) + dayMark;
}

QString dateText(const CKaisai& kaisai)
{
    // Year 2004, kai "03", nichi "08" and month and day "0612" give 2004年3回, the course name, then
    // 8日(6月12日).
    return kaisai.year() + QStringLiteral("年") + WithoutLeadingZeros(kaisai.kai()) + QStringLiteral("回")
        + CCodeTables::GetJyoName(kaisai.jyoCode()) + WithoutLeadingZeros(kaisai.nichi()) + QStringLiteral("日(")
        + monthDayText(kaisai.monthDay(), QStringLiteral("月"), QStringLiteral("日")) + QLatin1Char(')');
}

// The race's name with its edition and grade; empty for a race with neither edition nor name.
QString namedHondai(const CRace& race)
{
    const QString edition = WithoutLeadingZeros(race.kaiji().trimmed());
    // An edition that comes out empty adds no prefix, so that FillRaceForm can tell an unnamed
    // race by the empty result.
    const QString prefix = edition.isEmpty() ? QString() : QStringLiteral("第") + edition + QStringLiteral("回　");
    const QString grade = CCodeTables::GetGradeName(race.grade(), race.syubetu());
    return prefix + TrimName(race.hondai()) + (grade.isEmpty() ? QString() : QLatin1Char('(') + grade + QLatin1Char(')'));
}

QString typeAndCondition(const CRace& race)
{
    return CCodeTables::GetSyubetuName(race.syubetu()) + JyokenNameOf(race);
}

QString jyokenText(const CRace& race, bool named)
{
    // A named race shows its type and condition here; for an unnamed one FillRaceForm has already
    // put them in the heading.
    const QString head = named ? typeAndCondition(race) + QStringLiteral("　") : QString();
    return head + CCodeTables::GetTrackName(race.track()) + QString::asprintf("%dm ", race.kyori())
        + QStringLiteral("　") + CCodeTables::GetJyuryoName(race.jyuryo());
}

// The sex without its last character (牡馬 gives 牡), then the age this year.
QString seireiText(const CHorse& horse, int currentYear)
{
    QString sex = CCodeTables::GetSeibetuName(horse.seibetu()).trimmed();
    sex.chop(1);
    // Counts calendar years, not birthdays: a horse born in 2001 is 3 throughout 2004.
    return sex + QString::number(currentYear - horse.birthDate().left(4).toInt());
}

// The class of a past run after its name: the condition name of an unnamed run, shortened for a
// named one, nothing for a graded one.
QString classText(const CKakoRace& kako, bool named, bool graded)
{
    // The grade already stands in front of this text in kakoDateText().
    if (graded)
        return {};
    const QString condition = CCodeTables::GetJyokenName(kako.jyoken());
    const QString open = QStringLiteral("ｵｰﾌﾟﾝ");
    const QString classes = QStringLiteral("万下");
    // Only the suffix goes from an unnamed run's condition: 500万下 becomes 500, while ｵｰﾌﾟﾝ stays
    // whole.
    if (!named)
        return withoutSuffix(condition, classes);
    if (condition == open)
        return QStringLiteral("OP");
    if (condition.endsWith(classes))
        return withoutSuffix(condition, classes);
    return sjis::cut(condition, kClassBytes);
}

QString kakoDateText(const CKakoRace& kako)
{
    const QString shortName = sjis::cut(kako.hondaiShort(), kShortNameBytes);
    // The run's condition code stands where the grade names expect the race type.
    const QString grade = CCodeTables::GetGradeName(kako.grade(), kako.jyoken());
    // A named, ungraded run on "0612" in the class 500万下 reads 6･12, the cut short name, then 500.
    // A short name of nothing but blanks counts as unnamed.
    return monthDayText(kako.monthDay(), QStringLiteral("･"), QString()) + shortName + grade
        + classText(kako, !shortName.trimmed().isEmpty(), !grade.isEmpty());
}

// The course's first character ("名" for 中京, as 中 would read as 中山), distance and surface,
// then the jockey and the weight.
QString kakoJyoText(const CKakoRace& kako)
{
    const QString course = CCodeTables::GetJyoName(kako.jyoCode());
    const QString mark = course == QStringLiteral("中京") ? QStringLiteral("名") : course.left(1);
    const int track = kako.track();
    const QString surface = (track == 23 || track == 24 || track == 29) ? QStringLiteral("ﾀﾞ")
        : (track >= 51 && track <= 59)                                ? QStringLiteral("障")
                                                                      : QStringLiteral("芝");
    // The blank goes in only for a whole weight: 550 gives a blank, the jockey and 55, while 555
    // gives the jockey and 55.5 directly after the surface.
    return mark + QString::number(kako.kyori()) + surface + (kako.kinryo() % 10 ? QString() : QStringLiteral(" "))
        + sjis::cut(kako.jockey(), kKakoJockeyBytes) + weightText(kako.kinryo());
}

// Minutes, then the tenths of the rest in three digits: 1:12.1 is 1121, 58.1 is 0581.
QString kakoTimeText(const CKakoRace& kako)
{
    // A run without a position shows the name of its ijyo code in place of a time.
    if (kako.tyakujun() == kNoPosition)
        return sjis::cut(CCodeTables::GetIjyoName(kako.ijyo()), kIjyoBytes);
    const int tenths = kako.timeTenths();
    // The padding keeps the rest at three digits: 1:00.5 is 605 tenths, split into 1 and 5, and
    // prints as 1005.
    return QString::number(tenths / 600) + QString::asprintf("%03d", tenths % 600);
}

// The number of a list cell: "|休" off its end, then trailing blanks and "D", then leading blanks.
QString kakoSisuText(const QString& cell, const CKakoRace& kako)
{
    if (kako.tyakujun() == kNoPosition)
        return {};
    if (cell.startsWith(QStringLiteral("障害")))
        return kDash;
    // The order matters: a cell "85D |休" loses the suffix first, then the blank and the D, and
    // leaves 85. With the suffix still on, the loop would stop at once.
    QString text = withoutSuffix(cell, QStringLiteral("|休"));
    while (!text.isEmpty() && (text.back() == QLatin1Char(' ') || text.back() == QLatin1Char('D')))
        text.chop(1);
    return withoutLeadingBlanks(text);
}

void fillKako(CRForm01& record, int i, const CHorse& horse, const RaceFormListRow& row)
{
    const QList<CKakoRace>& runs = horse.kakoRaces();
    // row.cells is indexed without a check, so kKakoCount must not exceed its five cells.
    for (int k = 0; k < std::min(int(runs.size()), CRUma::kKakoCount); ++k) {
        const CKakoRace& kako = runs.at(k);
        // The first blank or unused run ends the list; later runs are not looked at, and their
        // places in the record stay untouched.
        if (kako.kai() == QLatin1String("  ") || kako.unused())
            break;
        record.SetKakoDate(i, k, cp932(kakoDateText(kako)));
        record.SetKakoJyo(i, k, cp932(kakoJyoText(kako)));
        record.SetKakoTyaku(i, k, cp932(kako.tyakujun() == kNoPosition ? kDash : kako.tyakujun()));
        record.SetKakoTime(i, k, cp932(kakoTimeText(kako)));
        record.SetKakoSisu(i, k, cp932(kakoSisuText(row.cells[std::size_t(k)], kako)));
    }
}

void fillHorse(CRForm01& record, int i, const CHorse& horse, int currentYear)
{
    record.SetUmaName(i, sjis::cutBytes(horse.bameiBytes(), kUmaNameBytes));
    record.SetTrainerName(i, cut(horse.trainer(), kTrainerBytes));
    // Leading blanks go before the cut, or they would use up some of the ten bytes.
    record.SetBanusiName(i, cut(withoutLeadingBlanks(horse.banusi()), kBanusiBytes));
    record.SetTiti(i, cut(horse.titi(), kPedigreeBytes));
    record.SetHaha(i, cut(horse.haha(), kPedigreeBytes));
    record.SetKeiro(i, cp932(CCodeTables::GetKeiroName(horse.keiro())));
    record.SetSeirei(i, cp932(seireiText(horse, currentYear)));
    record.SetHonsyokin(i, cp932(WithoutLeadingZeros(horse.honsyokin())));
    record.SetTyakukaisu(i, cp932(horse.tyakukaisu()));
}

}  // namespace

QList<RaceFormListRow> RaceFormListRows(const RaceEvaluation& evaluation)
{
    QList<RaceFormListRow> rows;
    for (const RunnerEvaluation& runner : evaluation.runners) {
        RaceFormListRow row;
        for (std::size_t k = 0; k < row.cells.size(); ++k)
            row.cells[k] = CellText(runner.cells[k]);
        row.tyosei = TyoseiText(runner.tyosei);
        row.hyoka = HyokaText(runner.hyoka);
        // One row per evaluated runner, in their order; FillRaceForm relies on this to join the
        // two by index.
        rows.append(row);
    }
    return rows;
}

// The record must come in empty: places without a runner, horse or past run are skipped, not
// cleared.
void FillRaceForm(CRForm01& record, const CKaisai& kaisai, const CRace& race, const RaceEvaluation& evaluation,
                  const QList<RaceFormListRow>& rows, const QString& kaime, int currentYear)
{
    const QString named = namedHondai(race);
    record.SetDate(cp932(dateText(kaisai)));
    record.SetRaceNumber(race.raceNum());
    record.SetHondai(cp932(named.isEmpty() ? typeAndCondition(race) : named));
    record.SetJyoken(cp932(jyokenText(race, !named.isEmpty())));
    record.SetStartTime(cp932(QStringLiteral("発走：") + FormatStartTime(race.startTime())));
    // The window breaks the picks' lines with a line feed; a form field breaks them at CR LF.
    QString picks = kaime;
    // Expects bare line feeds; a CR LF already in the text would gain a second CR. The copy is
    // needed because replace() changes the string in place.
    record.SetKaime(cp932(picks.replace(QLatin1Char('\n'), QStringLiteral("\r\n"))));
    const int count = int(std::min<qsizetype>(race.GetEntryCount(), CRForm01::kUmaCount));
    // The loop below uses count, not this value: a race without entries sets 1 here and fills no
    // runner.
    record.SetTosu(std::max(count, 1));
    for (int i = 0; i < count && i < rows.size(); ++i) {
        const CRaceEntry& entry = race.GetEntry(i);
        const RaceFormListRow& row = rows.at(i);
        const CHorse* horse = evaluation.runners.value(i).horse;
        // Without a horse the pedigree and past runs stay empty, but the weight, jockey,
        // adjustment and evaluation are still filled in.
        if (horse) {
            fillKako(record, i, *horse, row);
            fillHorse(record, i, *horse, currentYear);
        }
        record.SetKinryo(i, cp932(weightText(entry.kinryo())));
        record.SetJockyName(i, sjis::cutBytes(entry.jockeyBytes(), kJockeyBytes));
        // Blanks go first so that a padded 障害 matches too; it prints as ？.
        const QString tyosei = withoutTrailingBlanks(row.tyosei);
        record.SetTyosei(i, cp932(tyosei == QStringLiteral("障害") ? QStringLiteral("？") : tyosei));
        record.SetHyoka(i, cp932(row.hyoka.trimmed()));
    }
}
