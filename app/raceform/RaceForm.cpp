#include "app/raceform/RaceForm.h"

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

#include <QDate>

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
constexpr qsizetype kKakoJockeyNameBytes = 6;
constexpr int kDaysInWeek = 7;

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
    return withoutLeadingZeros(mmdd.left(2)) + monthMark + withoutLeadingZeros(mmdd.mid(2, 2)) + dayMark;
}

QString dateText(const CKaisai& kaisai)
{
    return kaisai.year() + QStringLiteral("年") + withoutLeadingZeros(kaisai.kai()) + QStringLiteral("回")
        + CodeTables::GetJyoName(kaisai.jyoCode()) + withoutLeadingZeros(kaisai.nichi()) + QStringLiteral("日(")
        + monthDayText(kaisai.monthDay(), QStringLiteral("月"), QStringLiteral("日")) + QLatin1Char(')');
}

// The race's name with its edition and grade; empty for a race with neither edition nor name.
QString namedHondai(const CRace& race)
{
    const QString edition = withoutLeadingZeros(race.kaiji().trimmed());
    const QString prefix = edition.isEmpty() ? QString() : QStringLiteral("第") + edition + QStringLiteral("回　");
    const QString grade = CodeTables::GetGradeName(race.grade(), race.syubetu());
    return prefix + TrimName(race.hondai())
        + (grade.isEmpty() ? QString() : QLatin1Char('(') + grade + QLatin1Char(')'));
}

QString typeAndCondition(const CRace& race)
{
    return CodeTables::GetSyubetuName(race.syubetu()) + jyokenNameOf(race);
}

QString jyokenText(const CRace& race, bool named)
{
    const QString head = named ? typeAndCondition(race) + QStringLiteral("　") : QString();
    return head + CodeTables::GetTrackName(race.track()) + QString::asprintf("%dm ", race.kyori())
        + QStringLiteral("　") + CodeTables::GetJyuryoName(race.jyuryo());
}

// The sex without its last character (牡馬 gives 牡), then the age in the race's year.
QString seireiText(const CHorse& horse, int raceYear)
{
    QString sex = CodeTables::GetSeibetuName(horse.seibetu()).trimmed();
    sex.chop(1);
    return sex + QString::number(raceYear - horse.birthDate().left(4).toInt());
}

// The class of a past run after its name: the condition name of an unnamed run, shortened for a
// named one, nothing for a graded one.
QString classText(const CKakoRace& kako, bool named, bool graded)
{
    if (graded)
        return {};
    const QString condition = CodeTables::GetJyokenName(kako.jyoken());
    const QString open = QStringLiteral("ｵｰﾌﾟﾝ");
    const QString classes = QStringLiteral("万下");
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
    const QString grade = CodeTables::GetGradeName(kako.grade(), kako.jyoken());
    return monthDayText(kako.monthDay(), QStringLiteral("･"), QString()) + shortName + grade
        + classText(kako, !shortName.trimmed().isEmpty(), !grade.isEmpty());
}

// The surface's mark of a track: "ﾀﾞ" dirt, "障" jump, "芝" turf.
QString surfaceMark(int track)
{
    return (track == 23 || track == 24 || track == 29) ? QStringLiteral("ﾀﾞ")
        : (track >= 51 && track <= 59)                 ? QStringLiteral("障")
                                                       : QStringLiteral("芝");
}

// The course's first character ("名" for 中京, as 中 would read as 中山), distance and surface,
// then the jockey and the weight.
QString kakoJyoText(const CKakoRace& kako)
{
    const QString course = CodeTables::GetJyoName(kako.jyoCode());
    const QString mark = course == QStringLiteral("中京") ? QStringLiteral("名") : course.left(1);
    return mark + QString::number(kako.kyori()) + surfaceMark(kako.track())
        + (kako.kinryo() % 10 ? QString() : QStringLiteral(" ")) + sjis::cut(kako.jockey(), kKakoJockeyBytes)
        + weightText(kako.kinryo());
}

// Minutes, then the tenths of the rest in three digits: 1:12.1 is 1121, 58.1 is 0581.
QString kakoTimeText(const CKakoRace& kako)
{
    if (kako.tyakujun() == kNoPosition)
        return sjis::cut(CodeTables::GetIjyoName(kako.ijyo()), kIjyoBytes);
    const int tenths = kako.timeTenths();
    return QString::number(tenths / 600) + QString::asprintf("%03d", tenths % 600);
}

// The number of a list cell: "|休" off its end, then trailing blanks and "D", then leading blanks.
QString kakoSisuText(const QString& cell, const CKakoRace& kako)
{
    if (kako.tyakujun() == kNoPosition)
        return {};
    if (cell.startsWith(QStringLiteral("障害")))
        return kDash;
    QString text = withoutSuffix(cell, QStringLiteral("|休"));
    while (!text.isEmpty() && (text.back() == QLatin1Char(' ') || text.back() == QLatin1Char('D')))
        text.chop(1);
    return withoutLeadingBlanks(text);
}

// What a newspaper shows of a past run, beside the form's own texts: "26.5.21", "東京11R", the
// race's short name with its grade or the class ("ﾀﾞｰﾋﾞｰGＩ", "1000万"), "芝2400", the going, "18頭",
// "3人", the jockey and weight, the time as "2.24.5" and the last part as "34.5".
QString kakoDayText(const CKakoRace& kako)
{
    return kako.year().right(2) + QLatin1Char('.') + monthDayText(kako.monthDay(), QStringLiteral("."), QString());
}

// A named race's class in the form's own manner after its name ("ﾃｽﾄ1000"), an unnamed one's
// as fans say it ("1000万", "未勝利").
QString kakoClassText(const CKakoRace& kako)
{
    const QString shortName = kako.hondaiShort().trimmed();
    const QString grade = CodeTables::GetGradeName(kako.grade(), kako.jyoken());
    if (!grade.isEmpty())
        return shortName + grade;
    const QString condition = CodeTables::GetJyokenName(kako.jyoken());
    if (condition == QStringLiteral("ｵｰﾌﾟﾝ"))
        return shortName + QStringLiteral("OP");
    return shortName + withoutSuffix(condition, shortName.isEmpty() ? QStringLiteral("下") : QStringLiteral("万下"));
}

QString sohaText(const CKakoRace& kako)
{
    if (kako.tyakujun() == kNoPosition)
        return sjis::cut(CodeTables::GetIjyoName(kako.ijyo()), kIjyoBytes);
    const int tenths = kako.timeTenths();
    const int rest = tenths % 600;
    return tenths >= 600 ? QString::asprintf("%d.%02d.%d", tenths / 600, rest / 10, rest % 10)
                         : QString::asprintf("%d.%d", rest / 10, rest % 10);
}

QString agariText(const CKakoRace& kako)
{
    const QString agari = kako.agari().trimmed();
    if (agari.size() != 3 || agari == QStringLiteral("000"))
        return {};
    return withoutLeadingZeros(agari.left(2)) + QLatin1Char('.') + agari.right(1);
}

QString countText(const QString& count, const QString& unit)
{
    const QString number = withoutLeadingZeros(count.trimmed());
    return number.isEmpty() || number == QStringLiteral("0") ? QString() : number + unit;
}

void fillKakoTexts(CRForm01& record, int i, int k, const CKakoRace& kako)
{
    const auto set = [&](KakoText field, const QString& text) { record.SetKakoText(field, i, k, cp932(text)); };
    set(KakoText::Day, kakoDayText(kako));
    set(KakoText::Course, CodeTables::GetJyoName(kako.jyoCode()) + QString::number(kako.raceNum()) + QLatin1Char('R'));
    set(KakoText::Class, kakoClassText(kako));
    set(KakoText::Kyori, surfaceMark(kako.track()) + QString::number(kako.kyori()));
    set(KakoText::Baba, CodeTables::GetBabaName(kako.baba()).trimmed());
    set(KakoText::Tosu, countText(QString::number(kako.tosu()), QStringLiteral("頭")));
    set(KakoText::Ninki, countText(kako.ninki(), QStringLiteral("人")));
    set(KakoText::Jockey,
        sjis::cut(kako.jockey().trimmed(), kKakoJockeyNameBytes).trimmed() + QLatin1Char(' ')
            + weightText(kako.kinryo()));
    set(KakoText::Soha, sohaText(kako));
    set(KakoText::Agari, agariText(kako));
}

// The runs a horse has, latest first, up to the first empty slot.
QList<CKakoRace> pastRuns(const CHorse& horse)
{
    QList<CKakoRace> runs;
    for (const CKakoRace& kako : horse.kakoRaces()) {
        if (runs.size() == CRUma::kKakoCount || kako.kai() == QLatin1String("  ") || kako.unused())
            break;
        runs.append(kako);
    }
    return runs;
}

QDate dateOf(const QString& yyyymmdd)
{
    return QDate::fromString(QString(yyyymmdd).replace(QLatin1Char(' '), QLatin1Char('0')), QStringLiteral("yyyyMMdd"));
}

// The rest since the last run as newspapers count it: 連闘 a week after it, 中N週 with N whole
// weeks between the two race weeks.
QString kankakuText(const CKaisai& kaisai, const CKakoRace& last)
{
    const QDate today = dateOf(kaisai.year() + kaisai.monthDay());
    const QDate before = dateOf(last.date());
    if (!today.isValid() || !before.isValid() || before >= today)
        return {};
    const qint64 weeks = (before.daysTo(today) + kDaysInWeek / 2) / kDaysInWeek;
    return weeks <= 1 ? QStringLiteral("連闘") : QStringLiteral("中%1週").arg(weeks - 1);
}

QString syozokuText(const CHorse& horse)
{
    return (CodeTables::GetSyozokuName(horse.syozoku()) + horse.syozokuName()).trimmed();
}

void fillUmaTexts(CRForm01& record, int i, const CKaisai& kaisai, const CRaceEntry& entry, const CHorse* horse)
{
    const auto set = [&](UmaText field, const QString& text) { record.SetUmaText(field, i, cp932(text)); };
    set(UmaText::Waku, entry.waku().trimmed());
    if (!horse)
        return;
    const QString hahaTiti = sjis::cut(horse->hahaTiti().trimmed(), kPedigreeBytes).trimmed();
    set(UmaText::HahaTiti, hahaTiti.isEmpty() ? QString() : QStringLiteral("（") + hahaTiti + QStringLiteral("）"));
    set(UmaText::Syozoku, syozokuText(*horse));
    const QList<CKakoRace> runs = pastRuns(*horse);
    if (runs.isEmpty())
        return;
    set(UmaText::Kankaku, kankakuText(kaisai, runs.front()));
    const QString lastJockey = runs.front().jockey().trimmed();
    if (!lastJockey.isEmpty() && lastJockey != entry.jockey().trimmed())
        set(UmaText::Norikae, QStringLiteral("替"));
}

void fillKako(CRForm01& record, int i, const CHorse& horse, const RaceFormListRow& row)
{
    const QList<CKakoRace> runs = pastRuns(horse);
    for (int k = 0; k < int(runs.size()); ++k) {
        const CKakoRace& kako = runs.at(k);
        record.SetKakoDate(i, k, cp932(kakoDateText(kako)));
        record.SetKakoJyo(i, k, cp932(kakoJyoText(kako)));
        record.SetKakoTyaku(i, k, cp932(kako.tyakujun() == kNoPosition ? kDash : kako.tyakujun()));
        record.SetKakoTime(i, k, cp932(kakoTimeText(kako)));
        record.SetKakoSisu(i, k, cp932(kakoSisuText(row.cells[std::size_t(k)], kako)));
        fillKakoTexts(record, i, k, kako);
    }
}

void fillHorse(CRForm01& record, int i, const CHorse& horse, int raceYear)
{
    record.SetUmaName(i, sjis::cutBytes(horse.bameiBytes(), kUmaNameBytes));
    record.SetTrainerName(i, cut(horse.trainer(), kTrainerBytes));
    record.SetBanusiName(i, cut(withoutLeadingBlanks(horse.banusi()), kBanusiBytes));
    record.SetTiti(i, cut(horse.titi(), kPedigreeBytes));
    record.SetHaha(i, cut(horse.haha(), kPedigreeBytes));
    record.SetKeiro(i, cp932(CodeTables::GetKeiroName(horse.keiro())));
    record.SetSeirei(i, cp932(seireiText(horse, raceYear)));
    record.SetHonsyokin(i, cp932(withoutLeadingZeros(horse.honsyokin())));
    record.SetTyakukaisu(i, cp932(horse.tyakukaisu()));
}

}  // namespace

QList<RaceFormListRow> raceFormListRows(const RaceEvaluation& evaluation)
{
    QList<RaceFormListRow> rows;
    for (const RunnerEvaluation& runner : evaluation.runners) {
        RaceFormListRow row;
        for (std::size_t k = 0; k < row.cells.size(); ++k)
            row.cells[k] = cellText(runner.cells[k]);
        row.tyosei = tyoseiText(runner.tyosei);
        row.hyoka = hyokaText(runner.hyoka);
        rows.append(row);
    }
    return rows;
}

void fillRaceForm(CRForm01& record, const CKaisai& kaisai, const CRace& race, const RaceEvaluation& evaluation,
                  const QList<RaceFormListRow>& rows, const QString& kaime)
{
    const QString named = namedHondai(race);
    record.SetDate(cp932(dateText(kaisai)));
    record.SetRaceNumber(race.raceNum());
    record.SetHondai(cp932(named.isEmpty() ? typeAndCondition(race) : named));
    record.SetJyoken(cp932(jyokenText(race, !named.isEmpty())));
    record.SetStartTime(cp932(QStringLiteral("発走：") + FormatStartTime(race.startTime())));
    // The window breaks the picks' lines with a line feed; a form field breaks them at CR LF.
    QString picks = kaime;
    record.SetKaime(cp932(picks.replace(QLatin1Char('\n'), QStringLiteral("\r\n"))));
    const int count = int(std::min<qsizetype>(race.getEntryCount(), CRForm01::kUmaCount));
    record.SetTosu(std::max(count, 1));
    record.SetRaceText(RaceText::JyoName, cp932(CodeTables::GetJyoName(kaisai.jyoCode())));
    const int raceYear = kaisai.year().toInt();
    for (int i = 0; i < count && i < rows.size(); ++i) {
        const CRaceEntry& entry = race.getEntry(i);
        const RaceFormListRow& row = rows.at(i);
        const CHorse* horse = evaluation.runners.value(i).horse;
        if (horse) {
            fillKako(record, i, *horse, row);
            fillHorse(record, i, *horse, raceYear);
        }
        fillUmaTexts(record, i, kaisai, entry, horse);
        record.SetKinryo(i, cp932(weightText(entry.kinryo())));
        record.SetJockyName(i, sjis::cutBytes(entry.jockeyBytes(), kJockeyBytes));
        const QString tyosei = withoutTrailingBlanks(row.tyosei);
        record.SetTyosei(i, cp932(tyosei == QStringLiteral("障害") ? QStringLiteral("？") : tyosei));
        record.SetHyoka(i, cp932(row.hyoka.trimmed()));
        record.SetUmaText(UmaText::Sirusi, i, cp932(row.sirusi));
    }
}
