#pragma once

#include "app/output/TextFile.h"

#include <QByteArray>
#include <QString>

struct FigureTables;
class CHorseFile;
class CRaceCardFile;

// The day report: every race of the loaded race card with its runners' figures, adjustment
// values, grades and picks, as CP932 text with CR LF line ends.
QByteArray makeDayReport(const CRaceCardFile& raceCard, const CHorseFile& horses, const FigureTables& tables);

// The report's file name: the date of the first meeting day and ".txt" (20040612.txt); empty
// when the race card has no meeting day or its date is not eight digits of a real date.
QString dayReportFileName(const CRaceCardFile& raceCard);

// Writes the report into the folder, replacing a report of the same day only once the whole
// file is written; a race card whose date dayReportFileName refuses writes nothing.
OutputResult writeDayReport(const QString& folder, const CRaceCardFile& raceCard, const CHorseFile& horses,
                            const FigureTables& tables);
