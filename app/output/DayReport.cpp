#include "app/output/DayReport.h"

#include "app/data/CodeTables.h"
#include "app/data/DisplayFormats.h"
#include "app/data/HorseFile.h"
#include "app/data/RaceCardFile.h"
#include "app/figures/RaceEvaluation.h"
#include "app/figures/RaceHeader.h"
#include "app/output/TextFile.h"
#include "platform/sjis/Sjis.h"

namespace {

const QString kRule = QStringLiteral(
    "+--+--+------------------+----+------+-------+-------+-------+-------+-------+------+----+\n");
const QString kHeading = QStringLiteral(
    "|枠|馬|　　馬　　　名　　|斤量| 騎手 | 5走前 | 4走前 | 3走前 | 2走前 |前   走|調整値|評価|\n");

// A two-digit text of the race card with a leading "0" shown as a blank.
QString blankLeadingZero(const QString& twoDigits)
{
    return twoDigits.startsWith(QLatin1Char('0')) ? QLatin1Char(' ') + twoDigits.mid(1) : twoDigits;
}

// The first bytes of a name, padded with blanks when a double-byte character did not fit.
QString fixedWidth(const QString& text, qsizetype bytes)
{
    QString cut = sjis::cut(text, bytes);
    return cut + QString(bytes - sjis::byteLength(cut), QLatin1Char(' '));
}

QString dateLine(const CRaceCardFile& raceCard)
{
    return raceCard.GetYear(0) + QStringLiteral("年") + blankLeadingZero(raceCard.GetMonth(0)) + QStringLiteral("月")
        + blankLeadingZero(raceCard.GetDay(0)) + QStringLiteral("日(") + raceCard.GetYoubiName(0)
        + QStringLiteral(")\n");
}

QString raceLine(const CKaisai& kaisai, const CRace& race)
{
    QString line = CCodeTables::GetJyoName(kaisai.jyoCode()) + QLatin1Char(' ') + QString::number(race.raceNum())
        + QStringLiteral("Ｒ");
    const QString name = RaceNameWithGrade(race);
    if (!name.isEmpty())
        line += QLatin1Char(' ') + name;
    return line + QLatin1Char(' ') + CCodeTables::GetSyubetuName(race.syubetu()) + JyokenNameOf(race) + QLatin1Char(' ')
        + CCodeTables::GetTrackName(race.track()) + FormatKyori(race.kyori()) + QLatin1Char(' ')
        + CCodeTables::GetJyuryoName(race.jyuryo()) + QStringLiteral(" 発走：") + FormatStartTime(race.startTime())
        + QStringLiteral(" [") + blankLeadingZero(kaisai.kai()) + blankLeadingZero(kaisai.nichi())
        + QStringLiteral("]\n");
}

QString hyokaCell(Hyoka hyoka)
{
    switch (hyoka) {
    case Hyoka::A:
        return QStringLiteral(" Ａ |");
    case Hyoka::B:
        return QStringLiteral(" Ｂ |");
    case Hyoka::C:
        return QStringLiteral(" Ｃ |");
    case Hyoka::D:
        return QStringLiteral(" Ｄ |");
    case Hyoka::Question:
        return QStringLiteral(" ？ |");
    case Hyoka::None:
        break;
    }
    return QStringLiteral("    |");
}

QString runnerRow(const CRaceEntry& entry, int position, const RunnerEvaluation& runner)
{
    const int kinryo = entry.kinryo();
    QString row = QStringLiteral("| ") + entry.waku().left(1) + QLatin1Char('|')
        + QStringLiteral("%1|").arg(position + 1, 2) + fixedWidth(runner.horse ? runner.horse->bamei() : QString(), 18)
        + QLatin1Char('|') + QStringLiteral("%1.%2|").arg(kinryo / 10).arg(kinryo % 10) + fixedWidth(entry.jockey(), 6)
        + QLatin1Char('|');
    for (int slot = 4; slot >= 0; --slot)
        row += ReportCellText(runner.cells[slot]) + QLatin1Char('|');
    row += runner.tyosei ? QStringLiteral("  %1").arg(*runner.tyosei, 3) : QStringLiteral("  － ");
    return row + QStringLiteral(" |") + hyokaCell(runner.hyoka) + QLatin1Char('\n');
}

QString raceBlock(const CKaisai& kaisai, const CRace& race, const CHorseFile& horses, const FigureTables& tables)
{
    const RaceEvaluation evaluation = EvaluateRace(kaisai, race, horses, tables, GradingRule::Report);
    QString block = raceLine(kaisai, race) + kRule + kHeading + kRule;
    for (qsizetype i = 0; i < race.GetEntryCount(); ++i)
        block += runnerRow(race.GetEntry(i), static_cast<int>(i), evaluation.runners[i]) + kRule;
    return block + QStringLiteral("【買い目】") + evaluation.kaime + QStringLiteral("\n\n");
}

}  // namespace

QByteArray MakeDayReport(const CRaceCardFile& raceCard, const CHorseFile& horses, const FigureTables& tables)
{
    if (raceCard.GetKaisaiCount() == 0)
        return {};
    QString report = dateLine(raceCard);
    for (const CKaisai& kaisai : raceCard.kaisai()) {
        for (const CRace& race : kaisai.races())
            report += raceBlock(kaisai, race, horses, tables);
    }
    return ToCrLfText(report);
}

namespace {

QString dateOf(const CRaceCardFile& raceCard)
{
    return raceCard.GetKaisaiCount() == 0 ? QString() : raceCard.GetYear(0) + raceCard.GetKaisai(0).monthDay();
}

}  // namespace

QString DayReportFileName(const CRaceCardFile& raceCard)
{
    return DatedFileName(QString(), dateOf(raceCard), QStringLiteral(".txt"));
}

OutputResult WriteDayReport(const QString& folder, const CRaceCardFile& raceCard, const CHorseFile& horses,
                            const FigureTables& tables)
{
    const QString name = DayReportFileName(raceCard);
    return WriteOutputFile(folder, name, dateOf(raceCard),
                           name.isEmpty() ? QByteArray() : MakeDayReport(raceCard, horses, tables));
}
