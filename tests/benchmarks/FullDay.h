#pragma once

#include <QByteArray>
#include <QJsonObject>

// The benchmarks' full race day: 3 courses of 12 races with 18 runners each, every runner a
// horse record with five past runs, as a description for the data file generator.
namespace benchday {

QJsonObject fullDayDescription();

// The generator's two files of the description, made once.
struct DayFiles {
    QByteArray raceCard;  // JRACDEN1.DAT
    QByteArray horses;  // JRACUMAJ.DAT
};
const DayFiles& fullDay();

}  // namespace benchday
