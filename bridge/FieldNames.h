#pragma once

#include "bridge/RForm01.h"

#include <QByteArray>

// The names of the race form's fields, as the report printer addresses them.
namespace fieldnames {

enum class Uma {
    UmaName,
    Kinryo,
    JockyName,
    TrainerName,
    BanusiName,
    Titi,
    Haha,
    Keiro,
    Seirei,
    Honsyokin,
    Tyakukaisu,
    Tyosei,
    Hyoka
};
enum class Kako { Date, Jyo, Tyaku, Time, Sisu };

// The headings' names in the order the printer writes them.
constexpr const char* kHeadings[] = {"Date", "RaceNumber", "Hondai", "Jyoken", "StartTime", "Kaime"};

// "UmaName" + (uma + 1); uma from 0 to 17.
const QByteArray& uma(Uma field, int uma);
// "KakoDate" + (uma + 1) + (kako + 1); uma from 0 to 17, kako from 0 to 4.
const QByteArray& kako(Kako field, int uma, int kako);

// Ours, in the same manner: "JyoName"; "HahaTiti" + (uma + 1); "KakoSoha" + (uma + 1) + (kako + 1).
const QByteArray& race(RaceText field);
const QByteArray& uma(UmaText field, int uma);
const QByteArray& kako(KakoText field, int uma, int kako);
// The frame's block behind its number: "WakuBox" + (uma + 1).
const QByteArray& wakuBox(int uma);

}  // namespace fieldnames
