/*
 * Composes the texts that name a race, from single parts such as the graded name up to the full
 * header line. The longer forms are built from the shorter ones, so a change of wording in the
 * head shows up in the whole line and also in the jump race test, which searches that text.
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
    const QString grade = CCodeTables::GetGradeName(race.grade(), race.syubetu());
    return grade.isEmpty() ? QString() : QLatin1Char('(') + grade + QLatin1Char(')');
}

}  // namespace

QString WithoutLeadingZeros(const QString& text)
{
    // Only the zeros in front go: "10" stays "10", and "00" becomes empty.
    qsizetype zeros = 0;
    while (zeros < text.size() && text[zeros] == QLatin1Char('0'))
        ++zeros;
    return text.mid(zeros);
}

QString JyokenNameOf(const CRace& race)
{
    const int index = CCodeTables::GetJyokenIndex(race.syubetu());
    // A race holds several condition codes; its type selects the one that applies, and a negative
    // index means none does.
    return index < 0 ? QString() : CCodeTables::GetJyokenName(race.jyoken()[index]);
}

QString RaceNameWithGrade(const CRace& race)
{
    const QString name = TrimName(race.hondai());
    // Without a name the grade is dropped too, so callers can test for empty to leave out the
    // separator.
    return name.isEmpty() ? QString() : name + gradeSuffix(race);
}

QByteArray RaceNameWithGradeBytes(const CRace& race)
{
    const QByteArray name = TrimNameBytes(race.hondaiBytes());
    // Only the suffix is encoded; the name never passes through Unicode.
    return name.isEmpty() ? QByteArray() : name + sjis::fromUnicode(gradeSuffix(race));
}

QString RaceHeaderHead(const CKaisai& kaisai, const CRace& race)
{
    QString line = WithoutLeadingZeros(kaisai.kai()) + QStringLiteral("回 ") + CCodeTables::GetJyoName(kaisai.jyoCode())
        + QLatin1Char(' ') + WithoutLeadingZeros(kaisai.nichi()) + QStringLiteral("日 ")
        + QString::number(race.raceNum()) + QStringLiteral("Ｒ");
    const QString name = RaceNameWithGrade(race);
    if (!name.isEmpty())
        line += kWideSpace + name;
    return line + kWideSpace + CCodeTables::GetSyubetuName(race.syubetu()) + JyokenNameOf(race);
}

QString RaceHeaderLine(const CKaisai& kaisai, const CRace& race)
{
    return RaceHeaderHead(kaisai, race) + kWideSpace + CCodeTables::GetTrackName(race.track())
        + FormatKyori(race.kyori()) + kWideSpace + CCodeTables::GetJyuryoName(race.jyuryo()) + kWideSpace
        + QStringLiteral("発走：") + FormatStartTime(race.startTime());
}

bool IsObstacleRace(const CKaisai& kaisai, const CRace& race)
{
    // The search covers the race name as well as type and condition, but not the track name, which
    // RaceHeaderLine adds later.
    return RaceHeaderHead(kaisai, race).contains(QStringLiteral("障害"));
}
