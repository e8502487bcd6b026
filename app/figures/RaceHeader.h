#pragma once

#include <QByteArray>
#include <QString>

class CKaisai;
class CRace;

// The header line of a race up to its condition name: "3回 東京 8日 11Ｒ　name(GⅠ)　ｻﾗ系3歳以上ｵｰﾌﾟﾝ".
// A race is an obstacle race when this part holds "障害".
QString raceHeaderHead(const CKaisai& kaisai, const CRace& race);

// The whole header line: the head, then track and distance, weight rule and start time.
QString raceHeaderLine(const CKaisai& kaisai, const CRace& race);

bool isObstacleRace(const CKaisai& kaisai, const CRace& race);

// "3" for "03": the race card's two-digit texts without their leading zeros.
QString withoutLeadingZeros(const QString& text);

// The trimmed race name followed by "(grade)" when it has a grade; empty for a race without name.
QString raceNameWithGrade(const CRace& race);
// The same for the outputs: the name's bytes as the file holds them, the grade in CP932.
QByteArray raceNameWithGradeBytes(const CRace& race);

// The condition name that applies to the race's type, empty when none does.
QString jyokenNameOf(const CRace& race);
