/*
 * Composes the header texts of a race from its code names and the name on the card. raceHeaderHead
 * is the base: raceHeaderLine appends to it and isObstacleRace searches it, so a change to the
 * head's wording can change which races count as obstacle races, and with that the pass decision
 * in EvaluateRace.
 */
#include "app/figures/RaceHeader.h"

#include "app/data/CodeTables.h"
#include "app/data/DisplayFormats.h"
#include "app/data/Kaisai.h"
#include "app/data/Race.h"
#include "platform/sjis/Sjis.h"

namespace {

const QString kWideSpace = QStringLiteral("　");

// "(GⅠ)" after the name of a graded race, empty for any other.
QString gradeSuffix(const CRace& race)
{
    const QString grade = CodeTables::GetGradeName(race.grade(), race.syubetu());
    return grade.isEmpty() ? QString() : QLatin1Char('(') + grade + QLatin1Char(')');
}

}  // namespace

QString withoutLeadingZeros(const QString& text)
{
    qsizetype zeros = 0;
    // The bound check comes first, so a text of zeros only ends up empty.
    while (zeros < text.size() && text[zeros] == QLatin1Char('0'))
        ++zeros;
    return text.mid(zeros);
}

QString jyokenNameOf(const CRace& race)
{
    const int index = CodeTables::GetJyokenIndex(race.syubetu());
    // A negative index means no condition applies to this type and must not reach the array.
    return index < 0 ? QString() : CodeTables::GetJyokenName(race.jyoken()[index]);
}

QString raceNameWithGrade(const CRace& race)
{
    const QString name = TrimName(race.hondai());
    // A race without a name returns empty here, so a grade never stands alone.
    return name.isEmpty() ? QString() : name + gradeSuffix(race);
}

QByteArray raceNameWithGradeBytes(const CRace& race)
{
    const QByteArray name = trimNameBytes(race.hondaiBytes());
    // The name's bytes pass through undecoded; only the grade is converted.
    return name.isEmpty() ? QByteArray() : name + sjis::fromUnicode(gradeSuffix(race));
}

QString raceHeaderHead(const CKaisai& kaisai, const CRace& race)
{
    QString line = withoutLeadingZeros(kaisai.kai()) + QStringLiteral("回 ") + CodeTables::GetJyoName(kaisai.jyoCode())
        + QLatin1Char(' ') + withoutLeadingZeros(kaisai.nichi()) + QStringLiteral("日 ")
        + QString::number(race.raceNum()) + QStringLiteral("Ｒ");
    const QString name = raceNameWithGrade(race);
    // The wide space goes in with the name, so a nameless race shows no double gap.
    if (!name.isEmpty())
        line += kWideSpace + name;
    return line + kWideSpace + CodeTables::GetSyubetuName(race.syubetu()) + jyokenNameOf(race);
}

QString raceHeaderLine(const CKaisai& kaisai, const CRace& race)
{
    return raceHeaderHead(kaisai, race) + kWideSpace + CodeTables::GetTrackName(race.track())
        + FormatKyori(race.kyori()) + kWideSpace + CodeTables::GetJyuryoName(race.jyuryo()) + kWideSpace
        + QStringLiteral("発走：") + FormatStartTime(race.startTime());
}

bool isObstacleRace(const CKaisai& kaisai, const CRace& race)
{
    // The search covers the race name as well as the type and condition names.
    return raceHeaderHead(kaisai, race).contains(QStringLiteral("障害"));
}
