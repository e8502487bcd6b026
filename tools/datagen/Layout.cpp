/*
 * Holds the byte positions of the four record types as constant tables, which the layout functions
 * combine into Layout objects. Offsets in a block's table count from the start of that block, so
 * one table serves each repetition, and kRaceKey can head both a record and a past run. Bytes that
 * no field covers stay blank. Each Layout is built on the first call and lives until the program
 * ends; its spans point into the tables here, which therefore need static storage.
 */
#include "tools/datagen/Layout.h"

namespace datagen {
namespace {

using K = Kind;

// Part widths have to add up to the width of the payout field that uses them, here 2 + 7 + 2 = 11.
// The unused places of the array are 0, which ends the entry in the encoder.
constexpr std::array<int, 5> kWin{2, 7, 2};
constexpr std::array<int, 5> kBracket{1, 1, 7, 2};
constexpr std::array<int, 5> kPair{2, 2, 8, 3};
constexpr std::array<int, 5> kTrio{2, 2, 2, 8, 3};

constexpr Field kRaceKey[] = {
    {"year", 0, 4, K::Number}, {"monthDay", 4, 4, K::Number}, {"jyoCode", 8, 2, K::Number},
    {"kai", 10, 2, K::Number}, {"nichi", 12, 2, K::Number},   {"raceNum", 14, 2, K::Number},
};

// The race part of the race card and of the results record; only the name's width differs.
constexpr auto raceFields(qsizetype hondaiWidth)
{
    // hondai ends at 57 with width 40 and at 77 with width 60, both short of kaiji at 83, so the
    // later offsets hold for both records.
    return std::array<Field, 12>{{
        {"youbi", 16, 1, K::Number},
        {"hondai", 17, hondaiWidth, K::Name},
        {"kaiji", 83, 3, K::Number},
        {"grade", 86, 1, K::Code},
        {"syubetu", 87, 2, K::Number},
        {"kigo", 89, 3, K::Code},
        {"jyuryo", 92, 1, K::Number},
        {"jyoken", 93, 3, K::Number, 5},
        {"kyori", 132, 4, K::Number},
        {"track", 136, 2, K::Number},
        {"startTime", 319, 4, K::Number},
        {"tosu", 324, 2, K::Number},
    }};
}

constexpr auto kRaceCardFields = raceFields(40);
constexpr auto kSeisekiRaceFields = raceFields(60);

constexpr Field kEntryFields[] = {
    {"umaban", 0, 2, K::Number}, {"waku", 2, 1, K::Number},    {"ketto", 3, 10, K::Code},
    {"bamei", 13, 18, K::Name},  {"kinryo", 32, 3, K::Number}, {"jockey", 41, 8, K::Name},
};

constexpr Field kHorseFields[] = {
    {"ketto", 0, 10, K::Code},
    {"bamei", 28, 36, K::Name},
    {"birthDate", 64, 8, K::Number},
    {"hinsyu", 72, 1, K::Number},
    {"seibetu", 73, 1, K::Number},
    {"keiro", 74, 2, K::Number},
    {"umaKigo", 76, 2, K::Number},
    {"titi", 78, 36, K::Name},
    {"haha", 135, 36, K::Name},
    {"hahaTiti", 192, 36, K::Name},
    {"hahaHaha", 249, 36, K::Name},
    {"sanchi", 420, 24, K::Name},
    {"seisansya", 444, 40, K::Name},
    {"banusi", 490, 40, K::Name},
    {"trainer", 555, 8, K::Name},
    {"syozoku", 563, 1, K::Number},
    {"syozokuName", 564, 24, K::Name},
    {"honsyokin", 588, 7, K::Number},
    {"fukasyokin", 595, 7, K::Number},
    {"syutokusyokin", 602, 7, K::Number},
    {"tyakukaisu", 616, 3, K::Number, 4},  // wins, seconds, thirds, others
};

// Starts at 16 because the race key takes the first 16 bytes of each past run.
constexpr Field kKakoFields[] = {
    {"hondaiShort", 16, 6, K::Name}, {"grade", 22, 1, K::Code},    {"jyoken", 29, 3, K::Number},
    {"kyori", 56, 4, K::Number},     {"track", 60, 2, K::Number},  {"tosu", 72, 2, K::Number},
    {"baba", 78, 1, K::Number},      {"kinryo", 84, 3, K::Number}, {"jockey", 93, 8, K::Name},
    {"ijyo", 115, 1, K::Number},     {"agari", 133, 3, K::Number}, {"time", 136, 4, K::Number},  // MSSd
    {"tyakujun", 145, 2, K::Number}, {"ninki", 147, 2, K::Number},
};

// The payout groups follow each other without a gap: tansyo covers 333 + 3 * 11 = 366, where
// fukusyo begins. A changed slot count or width moves everything after it.
constexpr Field kSeisekiFields[] = {
    {"baba", 331, 1, K::Number},
    {"tenko", 332, 1, K::Number},
    {"tansyo", 333, 11, K::Payout, 3, kWin},
    {"fukusyo", 366, 11, K::Payout, 5, kWin},
    {"wakuren", 421, 11, K::Payout, 3, kBracket},
    {"umaren", 454, 15, K::Payout, 3, kPair},
    {"wide", 499, 15, K::Payout, 7, kPair},
};

// kakuteiJyuni takes the value of tyakujun when it is absent: tyakujun 3 alone writes 03 at both
// 91 and 93.
constexpr Field kResultFields[] = {
    {"umaban", 0, 2, K::Number},    {"waku", 2, 1, K::Number},
    {"ketto", 3, 10, K::Code},      {"bamei", 13, 18, K::Name},
    {"ijyo", 63, 1, K::Number},     {"agari", 78, 3, K::Number, 2},  // two times SSd; the second is the last part
    {"time", 84, 4, K::Number},  // MSSd
    {"tyakusa", 88, 3, K::Code},    {"kakuteiJyuni", 91, 2, K::Number, 1, {}, "tyakujun"},
    {"tyakujun", 93, 2, K::Number}, {"ninki", 95, 2, K::Number},
};

// 16 + 6 * 15 = 106 and 106 + 3 * 17 = 157, which leaves two bytes of the 159 for CR LF.
constexpr Field kHaraiFields[] = {
    {"umatan", 16, 15, K::Payout, 6, kPair},
    {"sanrenpuku", 106, 17, K::Payout, 3, kTrio},
};

}  // namespace

const Layout& raceCardLayout()
{
    // 18 runners of 63 bytes from 327 end at 1461, right before CR LF.
    static const Layout layout{1463, {kRaceKey, kRaceCardFields}, {{"entries", 327, 63, 18, {kEntryFields}}}, "tosu"};
    return layout;
}

const Layout& horseLayout()
{
    // Five runs of 215 bytes from 904 end at 1979; the rest up to CR LF stays blank.
    static const Layout layout{2881, {kHorseFields}, {{"kakoRaces", 904, 215, 5, {kRaceKey, kKakoFields}}}};
    return layout;
}

const Layout& seisekiLayout()
{
    // 724 + 18 * 129 = 3046, again two bytes short of the length.
    static const Layout layout{
        3048, {kRaceKey, kSeisekiRaceFields, kSeisekiFields}, {{"results", 724, 129, 18, {kResultFields}}}, "tosu"};
    return layout;
}

const Layout& haraiLayout()
{
    static const Layout layout{159, {kRaceKey, kHaraiFields}, {}};
    return layout;
}

}  // namespace datagen
