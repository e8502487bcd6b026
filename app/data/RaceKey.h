#pragma once

#include <QByteArrayView>
#include <QString>

// The first 16 characters of every record of the data files: the race they belong to.
struct RaceKey {
    static constexpr qsizetype kLength = 16;

    QString year;  // YYYY
    QString monthDay;  // MMDD
    int jyoCode = 0;
    QString kai;
    QString nichi;
    int raceNum = 0;

    // Read from the start of a record (or of a past-run block).
    static RaceKey fromRecord(QByteArrayView record);
};
