#pragma once

#include <QList>
#include <QString>

// A race day of the season: its race card archive and, when there is one, the results archive
// of the same day. The day is the eight-digit date (YYYYMMDD) in the archives' names.
struct SeasonDay {
    QString date;
    QString raceArchive;
    QString seisekiArchive;  // empty when the results folder has none of that day
};

// Archives of the folders that hold no date in their name, or a second one of a day.
struct UnpairedArchive {
    QString path;
    QString reason;
};

struct SeasonDays {
    QList<SeasonDay> days;  // in date order
    QList<UnpairedArchive> unpaired;
};

// Every race card archive (*.lzh, *.lha) of the race folder with a date from `from` to `to`
// (YYYYMMDD, inclusive; empty for no bound), paired with the results archive of its day.
SeasonDays findSeasonDays(const QString& raceFolder, const QString& seisekiFolder, const QString& from,
                          const QString& to);

// The date in an archive's name: the first eight digits in a row that make a date; empty when none.
QString archiveDate(const QString& fileName);
