/*
 * Builds the form's field names once and returns them by reference, so a lookup composes no
 * strings. An enum value picks the prefix, and runner and past-run indices, counted from 0, become
 * numbers counted from 1. Most names come from kTables, while race keeps a small table of its own.
 * The lookups do not check their indices, so callers must keep to the ranges the header gives.
 */
#include "bridge/FieldNames.h"

#include "bridge/RForm01.h"

#include <array>

namespace fieldnames {
namespace {

// The counts hang on the last enumerator: Hyoka is 12, which makes 13 fields. An enumerator added
// after it would not be counted.
constexpr int kUmaFields = int(Uma::Hyoka) + 1;
constexpr int kKakoFields = int(Kako::Sisu) + 1;
constexpr int kKakoSlots = CRForm01::kUmaCount * CRUma::kKakoCount;

// The order must match the enum Uma, whose value is the index here. A surplus prefix does not
// compile, but a missing one leaves a null entry.
constexpr const char* kUmaPrefixes[kUmaFields] = {
    "UmaName", "Kinryo", "JockyName", "TrainerName", "BanusiName", "Titi",  "Haha",
    "Keiro",   "Seirei", "Honsyokin", "Tyakukaisu",  "Tyosei",     "Hyoka",
};
constexpr const char* kKakoPrefixes[kKakoFields] = {"KakoDate", "KakoJyo", "KakoTyaku", "KakoTime", "KakoSisu"};
constexpr const char* kRaceTextNames[kRaceTextCount] = {"JyoName"};
// These text prefixes are likewise indexed by enum value, so their order must follow UmaText and
// KakoTextPrefixes that of KakoText.
constexpr const char* kUmaTextPrefixes[kUmaTextCount] = {"Waku", "HahaTiti", "Syozoku", "Kankaku", "Norikae", "Sirusi"};
constexpr const char* kKakoTextPrefixes[kKakoTextCount] = {"KakoDay",  "KakoCourse", "KakoClass", "KakoKyori",
                                                           "KakoBaba", "KakoTosu",   "KakoNinki", "KakoJockey",
                                                           "KakoSoha", "KakoAgari"};
constexpr const char* kWakuBoxPrefix = "WakuBox";

QByteArray umaName(const char* prefix, int uma)
{
    return prefix + QByteArray::number(uma + 1);
}

QByteArray kakoName(const char* prefix, int uma, int kako)
{
    // The numbers are joined without a separator: runner 0 and past run 1 give "KakoDate12",
    // runner 11 and past run 2 "KakoDate123". Names stay distinct because the past run is a single
    // digit, 1 to 5.
    return prefix + QByteArray::number(uma + 1) + QByteArray::number(kako + 1);
}

// Each row is a prefix and each column a slot; the callable turns the pair into the name, so one
// template serves both runner and past-run tables.
template <std::size_t Fields, std::size_t Count, typename Name>
std::array<std::array<QByteArray, Count>, Fields> nameTable(const char* const (&prefixes)[Fields], Name name)
{
    std::array<std::array<QByteArray, Count>, Fields> table;
    for (std::size_t f = 0; f < Fields; ++f)
        for (std::size_t slot = 0; slot < Count; ++slot)
            table[f][slot] = name(prefixes[f], int(slot));
    return table;
}

// The per-runner tables by runner index, the past-run tables by runner index x 5 + past-run index.
struct Tables {
    static QByteArray kakoSlotName(const char* prefix, int slot)
    {
        // Undoes the flat index: slot 7 is runner 1 and past run 2, which gives "KakoDate23".
        return kakoName(prefix, slot / CRUma::kKakoCount, slot % CRUma::kKakoCount);
    }

    std::array<std::array<QByteArray, CRForm01::kUmaCount>, kUmaFields> uma
        = nameTable<kUmaFields, CRForm01::kUmaCount>(kUmaPrefixes, umaName);
    std::array<std::array<QByteArray, kKakoSlots>, kKakoFields> kako = nameTable<kKakoFields, kKakoSlots>(kKakoPrefixes,
                                                                                                          kakoSlotName);
    std::array<std::array<QByteArray, CRForm01::kUmaCount>, kUmaTextCount> umaTexts
        = nameTable<kUmaTextCount, CRForm01::kUmaCount>(kUmaTextPrefixes, umaName);
    std::array<std::array<QByteArray, kKakoSlots>, kKakoTextCount> kakoTexts = nameTable<kKakoTextCount, kKakoSlots>(
        kKakoTextPrefixes, kakoSlotName);
    // With a single prefix the table has one row, and row 0 is the list itself.
    std::array<QByteArray, CRForm01::kUmaCount> wakuBoxes = nameTable<1, CRForm01::kUmaCount>({kWakuBoxPrefix},
                                                                                              umaName)[0];
};

// Built when the library is loaded and never changed after.
const Tables kTables;

}  // namespace

const QByteArray& uma(Uma field, int uma)
{
    return kTables.uma[std::size_t(field)][std::size_t(uma)];
}

const QByteArray& kako(Kako field, int uma, int kako)
{
    // Must stay the reverse of kakoSlotName: runner 1 and past run 2 read slot 7, and the last
    // pair, 17 and 4, slot 89.
    return kTables.kako[std::size_t(field)][std::size_t(uma * CRUma::kKakoCount + kako)];
}

const QByteArray& race(RaceText field)
{
    // Built on the first call. The lambda ignores the slot, so this name carries no number.
    static const auto names = nameTable<kRaceTextCount, 1>(kRaceTextNames,
                                                           [](const char* name, int) { return QByteArray(name); });
    return names[std::size_t(field)][0];
}

const QByteArray& uma(UmaText field, int uma)
{
    return kTables.umaTexts[std::size_t(field)][std::size_t(uma)];
}

const QByteArray& kako(KakoText field, int uma, int kako)
{
    return kTables.kakoTexts[std::size_t(field)][std::size_t(uma * CRUma::kKakoCount + kako)];
}

const QByteArray& wakuBox(int uma)
{
    return kTables.wakuBoxes[std::size_t(uma)];
}

}  // namespace fieldnames
