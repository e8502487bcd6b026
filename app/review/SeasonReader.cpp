/*
 * Turns paired archives into the tallies of a season, one day at a time. Both archives of a day
 * are unpacked in memory, their data files loaded and the results checked against the card; each
 * race is then evaluated, joined with its result and added to the review. All checks must come
 * before the first add, because the whole season shares one review and nothing here takes a race
 * back out. Failures travel as optional texts, where nullopt means success.
 */
#include "app/review/SeasonReader.h"

#include "app/data/CodeTables.h"
#include "app/data/DataMember.h"
#include "app/data/HorseFile.h"
#include "app/data/RaceCardFile.h"
#include "app/data/SeisekiFile.h"
#include "app/figures/RaceEvaluation.h"
#include "app/review/RaceOutcome.h"
#include "platform/unlha32/Unlha32.h"

#include <QBuffer>
#include <QFileInfo>

namespace {

std::optional<QString> extract(const QString& archive, const QString& what, unlha32::MemoryExtraction& extraction)
{
    extraction = unlha32::extractToMemory(archive);
    if (extraction.result.code != 0)
        return QStringLiteral("%1の圧縮ﾌｧｲﾙ %2 を読めません (解凍ｺｰﾄﾞ %3)")
            .arg(what, QFileInfo(archive).fileName())
            .arg(extraction.result.code);
    return std::nullopt;
}

// False stands both for a member the archive lacks and for one the store's loader refuses, so
// callers report the two alike. The loader is picked at compile time: any store type but
// CRaceCardFile goes to LoadSeiseki.
template <typename Store> bool loadMember(const QList<unlha32::MemberFile>& files, const QString& name, Store& store)
{
    const QByteArray* bytes = findDataMember(files, name);
    if (!bytes)
        return false;
    QBuffer buffer;
    buffer.setData(*bytes);
    buffer.open(QIODevice::ReadOnly);
    if constexpr (std::is_same_v<Store, CRaceCardFile>)
        return store.LoadRaceCard(buffer);
    else
        return store.LoadSeiseki(buffer);
}

QString dateOf(const CKaisai& kaisai)
{
    return kaisai.year() + kaisai.monthDay();
}

const CRace* raceNumbered(const CKaisai& kaisai, int raceNum)
{
    for (const CRace& race : kaisai.races()) {
        if (race.raceNum() == raceNum)
            return &race;
    }
    return nullptr;
}

}  // namespace

std::optional<QString> readSeasonDay(const SeasonDay& day, const FigureTables& tables, const SirusiTable& sirusi,
                                     SeasonReview& review)
{
    if (day.seisekiArchive.isEmpty())
        return QStringLiteral("成績の圧縮ﾌｧｲﾙがありません");
    CRaceCardFile raceCard;
    CHorseFile horses;
    {
        unlha32::MemoryExtraction extraction;
        if (auto failure = extract(day.raceArchive, QStringLiteral("出馬表"), extraction))
            return failure;
        // This points into the extraction's members, so the horses must be loaded before the
        // enclosing block ends and releases the unpacked files.
        const QByteArray* horseBytes = findDataMember(extraction.members, CHorseFile::fileName());
        if (!loadMember(extraction.members, CRaceCardFile::fileName(), raceCard) || !horseBytes)
            return QStringLiteral("出馬表の圧縮ﾌｧｲﾙ %1 に %2 か %3 がありません")
                .arg(QFileInfo(day.raceArchive).fileName(), CRaceCardFile::fileName(), CHorseFile::fileName());
        horses.LoadHorses(*horseBytes);
    }
    CSeisekiFile results;
    {
        unlha32::MemoryExtraction extraction;
        if (auto failure = extract(day.seisekiArchive, QStringLiteral("成績"), extraction))
            return failure;
        if (!loadMember(extraction.members, CSeisekiFile::fileName(), results))
            return QStringLiteral("成績の圧縮ﾌｧｲﾙ %1 に %2 がありません")
                .arg(QFileInfo(day.seisekiArchive).fileName(), CSeisekiFile::fileName());
    }
    if (raceCard.kaisai().isEmpty())
        return QStringLiteral("出馬表にﾚｰｽがありません");
    // Every meeting of the card is checked before any race is added; the next loop relies on this
    // when it dereferences FindKaisai without a test.
    for (const CKaisai& kaisai : raceCard.kaisai()) {
        const CKaisai* resultDay = results.FindKaisai(kaisai.jyoCode());
        if (!resultDay || dateOf(*resultDay) != dateOf(kaisai))
            return QStringLiteral("成績が出馬表の日と合いません (%1 %2)")
                .arg(dateOf(kaisai), CodeTables::GetJyoName(kaisai.jyoCode()));
    }
    for (const CKaisai& kaisai : raceCard.kaisai()) {
        const CKaisai& resultDay = *results.FindKaisai(kaisai.jyoCode());
        for (const CRace& race : kaisai.races()) {
            const CRace* result = raceNumbered(resultDay, race.raceNum());
            if (!result)
                continue;  // a race without results was not run
            // The result is no input to the evaluation; it comes in with the join, after the
            // grades are fixed.
            const RaceEvaluation evaluation = EvaluateRace(kaisai, race, horses, tables, GradingRule::Screen);
            review.add(outcomeOfRace(kaisai, race, evaluation, *result, sirusi));
        }
    }
    return std::nullopt;
}

SeasonReading readSeason(const QList<SeasonDay>& days, const FigureTables& tables, const SirusiTable& sirusi,
                         const SeasonProgress& progress)
{
    SeasonReading reading;
    for (qsizetype k = 0; k < days.size(); ++k) {
        const SeasonDay& day = days[k];
        // A day is counted only once all of it checked out: a skipped day adds nothing.
        if (const std::optional<QString> failure = readSeasonDay(day, tables, sirusi, reading.review))
            reading.skipped.append({day.date, *failure});
        else
            reading.counted.append(day.date);
        // Skipped days count as done too. Stopping after the last day is no cancellation: with
        // three days, a false after the second gives 2 < 3 and sets cancelled, after the third 3 <
        // 3 leaves it false.
        if (progress && !progress(int(k + 1), int(days.size()))) {
            reading.cancelled = k + 1 < days.size();
            break;
        }
    }
    return reading;
}
