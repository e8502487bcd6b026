/*
 * Checks that the form record stores each text under its own runner, past run and item, and that
 * copies share nothing that can be changed. Tables of setter and getter pairs let fill write a
 * distinct value through each setter and expectFilled read it back through the matching getter.
 * Both build the expected text by the same formula from a tag, so a test can tell two fillings
 * apart by using two tags.
 */
#include "bridge/RForm01.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Getter = QByteArray (CRForm01::*)(int) const;
using Setter = void (CRForm01::*)(int, QByteArray);
using KakoGetter = QByteArray (CRForm01::*)(int, int) const;
using KakoSetter = void (CRForm01::*)(int, int, QByteArray);

struct UmaAccess {
    Setter set;
    Getter get;
};
// The position in this table is the item number in the test values: the name is item 0, so runner
// 16 filled with tag "a" has the name "a16u0". A new text of a runner needs a row here to be
// covered.
const UmaAccess kUma[] = {
    {&CRForm01::SetUmaName, &CRForm01::GetUmaName},
    {&CRForm01::SetKinryo, &CRForm01::GetKinryo},
    {&CRForm01::SetJockyName, &CRForm01::GetJockyName},
    {&CRForm01::SetTrainerName, &CRForm01::GetTrainerName},
    {&CRForm01::SetBanusiName, &CRForm01::GetBanusiName},
    {&CRForm01::SetTiti, &CRForm01::GetTiti},
    {&CRForm01::SetHaha, &CRForm01::GetHaha},
    {&CRForm01::SetKeiro, &CRForm01::GetKeiro},
    {&CRForm01::SetSeirei, &CRForm01::GetSeirei},
    {&CRForm01::SetHonsyokin, &CRForm01::GetHonsyokin},
    {&CRForm01::SetTyakukaisu, &CRForm01::GetTyakukaisu},
    {&CRForm01::SetTyosei, &CRForm01::GetTyosei},
    {&CRForm01::SetHyoka, &CRForm01::GetHyoka},
};

struct KakoAccess {
    KakoSetter set;
    KakoGetter get;
};
// Works like kUma, with the past run as a second index. Row order gives the number after the "k".
const KakoAccess kKako[] = {
    {&CRForm01::SetKakoDate, &CRForm01::GetKakoDate},   {&CRForm01::SetKakoJyo, &CRForm01::GetKakoJyo},
    {&CRForm01::SetKakoTyaku, &CRForm01::GetKakoTyaku}, {&CRForm01::SetKakoTime, &CRForm01::GetKakoTime},
    {&CRForm01::SetKakoSisu, &CRForm01::GetKakoSisu},
};

// Every text of the record its own value, so that a text stored in the wrong place shows.
void fill(CRForm01& record, const QByteArray& tag)
{
    record.SetDate(tag + "date");
    record.SetRaceNumber(11);
    record.SetHondai(tag + "hondai");
    record.SetJyoken(tag + "jyoken");
    record.SetStartTime(tag + "start");
    record.SetKaime(tag + "kaime");
    record.SetTosu(18);
    for (int i = 0; i < CRForm01::kUmaCount; ++i) {
        // Runner 3, item 2 with tag "a" becomes "a3u2".
        for (std::size_t f = 0; f < std::size(kUma); ++f)
            (record.*kUma[f].set)(i, tag + QByteArray::number(i) + "u" + QByteArray::number(qsizetype(f)));
        // Runner and run are joined as i * 10 + k, which stays unique while a runner has at most
        // ten runs. Runner 1, run 2, item 4 with tag "a" becomes "a12k4".
        for (int k = 0; k < CRUma::kKakoCount; ++k)
            for (std::size_t f = 0; f < std::size(kKako); ++f)
                (record.*kKako[f].set)(i, k,
                                       tag + QByteArray::number(i * 10 + k) + "k" + QByteArray::number(qsizetype(f)));
    }
}

// Must build its values exactly as fill does; change the two together. The numbers 11 and 18 do
// not depend on the tag.
void expectFilled(const CRForm01& record, const QByteArray& tag)
{
    EXPECT_EQ(record.GetDate(), tag + "date");
    EXPECT_EQ(record.GetRaceNumber(), 11);
    EXPECT_EQ(record.GetHondai(), tag + "hondai");
    EXPECT_EQ(record.GetJyoken(), tag + "jyoken");
    EXPECT_EQ(record.GetStartTime(), tag + "start");
    EXPECT_EQ(record.GetKaime(), tag + "kaime");
    EXPECT_EQ(record.GetTosu(), 18);
    for (int i = 0; i < CRForm01::kUmaCount; ++i) {
        // A mismatch here ends this helper at once, so one misplaced text does not report hundreds
        // of failures, but the calling test goes on.
        for (std::size_t f = 0; f < std::size(kUma); ++f)
            ASSERT_EQ((record.*kUma[f].get)(i), tag + QByteArray::number(i) + "u" + QByteArray::number(qsizetype(f)))
                << "runner " << i << " item " << f;
        for (int k = 0; k < CRUma::kKakoCount; ++k)
            for (std::size_t f = 0; f < std::size(kKako); ++f)
                ASSERT_EQ((record.*kKako[f].get)(i, k),
                          tag + QByteArray::number(i * 10 + k) + "k" + QByteArray::number(qsizetype(f)))
                    << "runner " << i << " run " << k << " item " << f;
    }
}

TEST(FormRecord, NewRecordIsEmpty)
{
    const CRForm01 record;
    EXPECT_EQ(record.GetRaceNumber(), 0);
    EXPECT_EQ(record.GetTosu(), 0);
    for (const QByteArray& heading :
         {record.GetDate(), record.GetHondai(), record.GetJyoken(), record.GetStartTime(), record.GetKaime()})
        EXPECT_TRUE(heading.isEmpty());
    // Goes through all runners and runs, so a slot left without a value at construction would
    // show.
    for (int i = 0; i < CRForm01::kUmaCount; ++i) {
        for (const UmaAccess& item : kUma)
            EXPECT_TRUE((record.*item.get)(i).isEmpty()) << "runner " << i;
        for (int k = 0; k < CRUma::kKakoCount; ++k)
            for (const KakoAccess& item : kKako)
                EXPECT_TRUE((record.*item.get)(i, k).isEmpty()) << "runner " << i << " run " << k;
    }
}

TEST(FormRecord, EveryTextKeepsItsOwnPlaceUpToRunner17)
{
    CRForm01 record;
    fill(record, "a");
    expectFilled(record, "a");
    // Index 17 is the eighteenth runner. Reading its neighbour 16 afterwards shows that the write
    // stayed within its own slot.
    record.SetUmaName(17, "LAST");
    EXPECT_EQ(record.GetUmaName(17), "LAST");
    EXPECT_EQ(record.GetUmaName(16), "a16u0");
}

// A copy made either way owns its texts: changing it leaves the original as it was.
TEST(FormRecord, CopiesAreIndependent)
{
    CRForm01 original;
    fill(original, "a");
    CRForm01 constructed(original);
    CRForm01 assigned;
    assigned = original;
    // On the second pass the first copy already holds "b", so the check for "a" also proves that
    // the two copies are independent of each other.
    for (CRForm01* copy : {&constructed, &assigned}) {
        expectFilled(*copy, "a");
        fill(*copy, "b");
        expectFilled(*copy, "b");
        expectFilled(original, "a");
    }
}

TEST(FormRecord, SelfAssignmentChangesNothing)
{
    CRForm01 record;
    fill(record, "a");
    // The alias makes the assignment a real self-assignment without writing the same name on both
    // sides. An operator that freed its texts before copying would lose them here.
    CRForm01& same = record;
    record = same;
    expectFilled(record, "a");
}

TEST(FormRecord, DeletedThroughItsBase)
{
    // The pointer deletes through CRDBase, which is only defined behaviour if the base has a
    // virtual destructor. The dynamic_cast confirms that the object is still seen as its derived
    // type.
    std::unique_ptr<CRDBase> record = std::make_unique<CRForm01>();
    static_cast<CRForm01*>(record.get())->SetUmaName(0, "X");
    EXPECT_NE(dynamic_cast<CRForm01*>(record.get()), nullptr);
    record.reset();
    EXPECT_EQ(record, nullptr);
}

}  // namespace
