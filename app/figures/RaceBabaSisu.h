#pragma once

#include "app/figures/BabaSisu.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class CKaisai;
class KaisaiFile;
class CKijyunTime;
class CRace;

// The track index of one race from its result: the mean time of its first three against the
// standard time, weighted by the distance coefficient, plus the class correction. None for a
// jump race, a race without standard time, coefficient, class correction or top-three time.
std::optional<int> CalcRaceBabaSisu(const CKaisai& kaisai, const CRace& race, const CKijyunTime& kijyunTime);

// The eleven column texts of a race in the track index list, with the default mark.
enum BabaSisuColumn {
    ColRace,
    ColJyoken,
    ColClass,
    ColJyuryo,
    ColHondai,
    ColTenko,
    ColBaba,
    ColTrack,
    ColKyori,
    ColSisu,
    ColMark,
    BabaSisuColumnCount
};
QStringList babaSisuColumns(const CKaisai& kaisai, const CRace& race, const CKijyunTime& kijyunTime);

// The column titles and widths (percent of the list's width).
const QStringList& babaSisuColumnTitles();
const QList<int>& babaSisuColumnPercents();

const QString& markedText();  // " ○ ": counted in the average
const QString& unmarkedText();  // " × "
// The mark of a row toggled by a right click.
QString toggledMark(const QString& mark);

// The turf and dirt averages of the marked rows, 9999 for a surface without a marked row.
struct BabaSisuHeikin {
    int turf;
    int dirt;
};
BabaSisuHeikin CalcHeikin(const QList<QStringList>& rows);
// The average as the edit shows it: decimal, or "*" for none.
QString heikinText(int heikin);

// The caption of a course day: "3回 東京 8日 ".
QString babaSisuCaption(const CKaisai& kaisai);

// The course days of the results as the track index window shows them: the first meeting day
// of each course, in order. Records of a course that come again after another course's belong
// to its first meeting day; the later one has no races of its own and is no course day.
QList<const CKaisai*> courseDays(const KaisaiFile& results);

// Registers the indexes of a course day, in the window and the batch command alike: under its
// date without the century and its course as two digits.
CBabaSisu::Toroku torokuCourseDay(CBabaSisu& table, const CKaisai& kaisai, const QString& turf, const QString& dirt);

// The status line for what is registered for the day and course: empty when nothing is.
QString torokuBabaSisuText(int turf, int dirt);
