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

// The first bytes of a name as its file holds them, padded with blanks when a double-byte
// character did not fit.
QByteArray fixedWidth(QByteArrayView name, qsizetype width)
{
    const QByteArray cut = sjis::cutBytes(name, width);
    return cut + QByteArray(width - cut.size(), ' ');
}

QString dateLine(const CRaceCardFile& raceCard)
{
    return raceCard.GetYear(0) + QStringLiteral("年") + blankLeadingZero(raceCard.GetMonth(0)) + QStringLiteral("月")
        + blankLeadingZero(raceCard.GetDay(0)) + QStringLiteral("日(") + raceCard.GetYoubiName(0)
        + QStringLiteral(")\n");
}

QByteArray raceLine(const CKaisai& kaisai, const CRace& race)
{
    QByteArray line = sjis::fromUnicode(CCodeTables::GetJyoName(kaisai.jyoCode()) + QLatin1Char(' ')
                                        + QString::number(race.raceNum()) + QStringLiteral("Ｒ"));
    const QByteArray name = RaceNameWithGradeBytes(race);
    if (!name.isEmpty())
        line += ' ' + name;
    return line
        + sjis::fromUnicode(QLatin1Char(' ') + CCodeTables::GetSyubetuName(race.syubetu()) + JyokenNameOf(race)
                            + QLatin1Char(' ') + CCodeTables::GetTrackName(race.track()) + FormatKyori(race.kyori())
                            + QLatin1Char(' ') + CCodeTables::GetJyuryoName(race.jyuryo()) + QStringLiteral(" 発走：")
                            + FormatStartTime(race.startTime()) + QStringLiteral(" [") + blankLeadingZero(kaisai.kai())
                            + blankLeadingZero(kaisai.nichi()) + QStringLiteral("]\n"));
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

// The names are the data files' bytes; everything else is the program's own text.
QByteArray runnerRow(const CRaceEntry& entry, int position, const RunnerEvaluation& runner)
{
    const int kinryo = entry.kinryo();
    QString figures;
    for (int slot = 4; slot >= 0; --slot)
        figures += ReportCellText(runner.cells[slot]) + QLatin1Char('|');
    figures += runner.tyosei ? QStringLiteral("  %1").arg(*runner.tyosei, 3) : QStringLiteral("  － ");
    return FillBytes(
        QStringLiteral("| %1|%2|%3|%4.%5|%6|%7 |%8\n"),
        {sjis::fromUnicode(entry.waku().left(1)), sjis::fromUnicode(QStringLiteral("%1").arg(position + 1, 2)),
         fixedWidth(runner.horse ? runner.horse->bameiBytes() : QByteArray(), 18), QByteArray::number(kinryo / 10),
         QByteArray::number(kinryo % 10), fixedWidth(entry.jockeyBytes(), 6), sjis::fromUnicode(figures),
         sjis::fromUnicode(hyokaCell(runner.hyoka))});
}

QByteArray raceBlock(const CKaisai& kaisai, const CRace& race, const CHorseFile& horses, const FigureTables& tables)
{
    const RaceEvaluation evaluation = EvaluateRace(kaisai, race, horses, tables, GradingRule::Report);
    const QByteArray rule = sjis::fromUnicode(kRule);
    QByteArray block = raceLine(kaisai, race) + rule + sjis::fromUnicode(kHeading) + rule;
    for (qsizetype i = 0; i < race.GetEntryCount(); ++i)
        block += runnerRow(race.GetEntry(i), static_cast<int>(i), evaluation.runners[i]) + rule;
    return block + sjis::fromUnicode(QStringLiteral("【買い目】") + evaluation.kaime + QStringLiteral("\n\n"));
}

}  // namespace

QByteArray MakeDayReport(const CRaceCardFile& raceCard, const CHorseFile& horses, const FigureTables& tables)
{
    if (raceCard.GetKaisaiCount() == 0)
        return {};
    QByteArray report = sjis::fromUnicode(dateLine(raceCard));
    for (const CKaisai& kaisai : raceCard.kaisai()) {
        for (const CRace& race : kaisai.races())
            report += raceBlock(kaisai, race, horses, tables);
    }
    return ToCrLf(report);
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
