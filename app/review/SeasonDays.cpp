/*
 * Pairs the race card archives of one folder with the results archives of another by the date in
 * their file names. Each folder becomes a map from date to path, and the cards then lead: a day
 * without results still gets an entry, results without a card get none. Dates stay text
 * throughout, since eight-digit YYYYMMDD strings compare in calendar order.
 */
#include "app/review/SeasonDays.h"

#include "app/data/DateDigits.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

namespace {

const QStringList kArchivePatterns{QStringLiteral("*.lzh"), QStringLiteral("*.LZH"), QStringLiteral("*.lha"),
                                   QStringLiteral("*.LHA")};

// The archives of a folder by date, in name order; the others and the second of a day unpaired.
QMap<QString, QString> archivesByDate(const QString& folder, QList<UnpairedArchive>& unpaired)
{
    // QMap keeps its keys sorted, which later puts the season's days in date order.
    QMap<QString, QString> byDate;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(kArchivePatterns, QDir::Files, QDir::Name)) {
        const QString path = dir.filePath(name);
        const QString date = archiveDate(name);
        if (date.isEmpty())
            unpaired.append({path, QStringLiteral("名前に日付がありません")});
        else if (byDate.contains(date))
            unpaired.append({path, QStringLiteral("%1 の2つめの圧縮ﾌｧｲﾙです").arg(date)});
        else
            byDate.insert(date, path);
    }
    return byDate;
}

}  // namespace

QString archiveDate(const QString& fileName)
{
    // The lookarounds demand a run of exactly eight digits, so a ten-digit run such as 2026120501
    // yields nothing rather than its first eight.
    static const QRegularExpression digits(QStringLiteral("(?<![0-9])[0-9]{8}(?![0-9])"));
    for (const QRegularExpressionMatch& match : digits.globalMatch(QFileInfo(fileName).completeBaseName())) {
        if (isDateDigits(match.captured()))
            return match.captured();
    }
    return {};
}

SeasonDays findSeasonDays(const QString& raceFolder, const QString& seisekiFolder, const QString& from,
                          const QString& to)
{
    SeasonDays season;
    const QMap<QString, QString> cards = archivesByDate(raceFolder, season.unpaired);
    QList<UnpairedArchive> unpairedResults;
    const QMap<QString, QString> results = archivesByDate(seisekiFolder, unpairedResults);
    for (auto it = cards.constBegin(); it != cards.constEnd(); ++it) {
        if ((!from.isEmpty() && it.key() < from) || (!to.isEmpty() && it.key() > to))
            continue;
        // value() gives an empty path for a date without results; readSeasonDay refuses such a day
        // first of all.
        season.days.append({it.key(), it.value(), results.value(it.key())});
    }
    return season;
}
