/*
 * Checks how payout records are read, from bytes that the builder makes in memory to the texts the
 * getters return. The bytes pass through the loader as a file's would, and records are then
 * fetched by position in file order. One test covers filled slots, zero slots and a cut-off tail
 * together.
 */
#include "app/data/HaraiFile.h"

#include "support/LoadFromBytes.h"
#include "tools/datagen/HaraiBuilder.h"

#include <gtest/gtest.h>

using datagen::HaraiBuilder;

namespace {

CHaraiFile load(const QByteArray& bytes)
{
    return testsupport::loadFromBytes(bytes, &CHaraiFile::LoadHarai);
}

}  // namespace

TEST(HaraiFile, ReadsKeysAndPayoutsSkippingZeroSlots)
{
    QByteArray bytes = HaraiBuilder()
                           .kaisai({{"year", 2026}, {"monthDay", 1220}, {"jyoCode", 6}, {"kai", 5}, {"nichi", 7}})
                           .record({{"raceNum", 11},
                                    {"umatan", datagen::payoutEntries({{3, 7, 9870, 30}, {7, 3, 12340, 41}})},
                                    {"sanrenpuku", datagen::payoutEntries({{1, 3, 7, 25600, 88}})}})
                           .record({{"raceNum", 12}})  // all six exacta and three trio slots zeros
                           .bytes();
    // One byte less than a record is the closest a tail can come to being read as a third one.
    bytes += HaraiBuilder().record({{"raceNum", 1}}).bytes().left(CHaraiFile::kRecordLength - 1);
    const CHaraiFile file = load(bytes);

    ASSERT_EQ(file.getRecordCount(), 2);  // the final short record is ignored
    const CHaraiRecord& first = file.getRecord(0);
    EXPECT_EQ(first.year(), 2026);
    EXPECT_EQ(first.monthDay(), "1220");
    EXPECT_EQ(first.jyoCode(), 6);
    EXPECT_EQ(first.kai(), "05");
    EXPECT_EQ(first.nichi(), "07");
    EXPECT_EQ(first.raceNum(), 11);
    // Each text is the slot's digits unsplit: "0307" for the pair, "00009870" for the payout,
    // "030" for the popularity.
    EXPECT_EQ(first.umatan(), (QStringList{"030700009870030", "070300012340041"}));
    // The list holds two entries, so index 2 is past its end and gives an empty text.
    EXPECT_EQ(first.GetUmatan(2), "");
    // Three horses make the key six digits, "010307", before the same eight and three digits.
    EXPECT_EQ(first.GetSanrenpuku(0), "01030700025600088");
    EXPECT_EQ(first.GetSanrenpuku(1), "");

    const CHaraiRecord& second = file.getRecord(1);
    EXPECT_EQ(second.raceNum(), 12);
    EXPECT_TRUE(second.umatan().isEmpty());
    EXPECT_TRUE(second.sanrenpuku().isEmpty());
}
