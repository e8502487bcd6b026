/*
 * Builds the form's numbered field names once and hands out references to them, so that printing
 * does not put names together for each field. The enum values serve directly as row indexes, which
 * ties the prefix lists to the order of the enums in the header.
 */
#include "bridge/FieldNames.h"

#include "bridge/RForm01.h"

#include <array>

namespace fieldnames {
namespace {

// The counts come from the last enumerator, so a field added behind Hyoka or Sisu must be used
// here instead.
constexpr int kUmaFields = int(Uma::Hyoka) + 1;
constexpr int kKakoFields = int(Kako::Sisu) + 1;
constexpr int kKakoSlots = CRForm01::kUmaCount * CRUma::kKakoCount;

// In the order of the Uma enum; swapping two entries would send texts to the wrong fields.
constexpr const char* kUmaPrefixes[kUmaFields] = {
    "UmaName", "Kinryo",    "JockyName",  "TrainerName", "BanusiName", "Titi",  "Haha",
    "Keiro",   "Seirei",    "Honsyokin",  "Tyakukaisu",  "Tyosei",     "Hyoka",
};
constexpr const char* kKakoPrefixes[kKakoFields] = {"KakoDate", "KakoJyo", "KakoTyaku", "KakoTime", "KakoSisu"};

// The per-runner tables by runner index, the past-run tables by runner index x 5 + past-run index.
struct Tables {
    std::array<std::array<QByteArray, CRForm01::kUmaCount>, kUmaFields> uma;
    std::array<std::array<QByteArray, kKakoSlots>, kKakoFields> kako;

    Tables()
    {
        for (int f = 0; f < kUmaFields; ++f)
            for (int i = 0; i < CRForm01::kUmaCount; ++i)
                uma[std::size_t(f)][std::size_t(i)] = kUmaPrefixes[f] + QByteArray::number(i + 1);
        // Runner index 2 and past-run index 3 go to slot 2 x 5 + 3 = 13 and give "KakoDate34". No
        // separator is needed: the past-run number is a single digit, so "KakoDate111" can only be
        // runner 11, run 1.
        for (int f = 0; f < kKakoFields; ++f)
            for (int i = 0; i < CRForm01::kUmaCount; ++i)
                for (int k = 0; k < CRUma::kKakoCount; ++k)
                    kako[std::size_t(f)][std::size_t(i * CRUma::kKakoCount + k)] =
                        kKakoPrefixes[f] + QByteArray::number(i + 1) + QByteArray::number(k + 1);
    }
};

// Built when the library is loaded and never changed after.
const Tables kTables;

}  // namespace

// The reference stays valid while the library is loaded. Indexes are not checked.
const QByteArray& uma(Uma field, int uma)
{
    return kTables.uma[std::size_t(field)][std::size_t(uma)];
}

const QByteArray& kako(Kako field, int uma, int kako)
{
    return kTables.kako[std::size_t(field)][std::size_t(uma * CRUma::kKakoCount + kako)];
}

}  // namespace fieldnames
