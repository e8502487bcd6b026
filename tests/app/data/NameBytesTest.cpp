#include "app/data/DisplayFormats.h"
#include "app/data/HorseFile.h"
#include "app/data/RaceCardFile.h"
#include "platform/sjis/Sjis.h"
#include "support/HexBytes.h"
#include "support/LoadFromBytes.h"
#include "support/QtPrinters.h"
#include "tools/datagen/HorseBuilder.h"
#include "tools/datagen/RaceCardBuilder.h"

#include <gtest/gtest.h>

using testsupport::hexBytes;
using testsupport::loadFromBytes;

namespace {

// Names in codes that CP932 does not hold one way only: decoding and encoding again gives other
// bytes (the NEC-selected IBM extension 0xED40 纊 and 0xEE9C 鄕 come back as 0xFA5C and 0xFBB8,
// NEC row 13's ≒ 0x8790 as 0x81E0) or none (0x8540 is no character). The IBM extension
// (0xFA5C, 0xFB9E 薰) and NEC row 13's Ⅰ 0x8754 do come back, and must stay as they are too.
const QByteArray kHondai("\xED\x40\x87\x90\xFA\x5C\x85\x40\xEE\x9C");
const QString kHondaiText = QString::fromUtf16(u"纊≒纊\uFFFD@鄕");
const QByteArray kJockey("\xEE\x9C\x87\x54\xFB\x9E\x85\x40");
const QString kJockeyText = QString::fromUtf16(u"鄕Ⅰ薰\uFFFD@");
const QByteArray kBamei("\x83\x41\xED\x40\x87\x90\xFB\x9E\x85\x40\x87\x54");
const QString kBameiText = QString::fromUtf16(u"ア纊≒薰\uFFFD@Ⅰ");

const QByteArray kBlank("\x81\x40");
const QString kBlankText(QChar(0x3000));

QJsonObject hex(const QByteArray& bytes)
{
    return {{"hex", QString::fromStdString(hexBytes(bytes))}};
}

// The bytes are the file's, the texts what the windows show.
TEST(NameBytes, RecordsKeepTheFileBytesBesideTheDecodedText)
{
    const CRaceCardFile card = loadFromBytes(datagen::RaceCardBuilder()
                                                 .kaisai({{"year", 2026}, {"monthDay", 1219}, {"jyoCode", 6}})
                                                 .race({{"raceNum", 11}, {"hondai", hex(kHondai)}})
                                                 .entry({{"umaban", 1}, {"jockey", hex(kJockey)}})
                                                 .bytes(),
                                             &CRaceCardFile::LoadRaceCard);
    ASSERT_EQ(card.getKaisaiCount(), 1);
    const CRace& race = card.getKaisai(0).getRace(0);
    EXPECT_EQ(hexBytes(race.hondaiBytes()), hexBytes(kHondai + kBlank.repeated(15)));
    EXPECT_EQ(race.hondai(), kHondaiText + kBlankText.repeated(15));
    ASSERT_EQ(race.getEntryCount(), 1);
    EXPECT_EQ(hexBytes(race.getEntry(0).jockeyBytes()), hexBytes(kJockey));
    EXPECT_EQ(race.getEntry(0).jockey(), kJockeyText);

    const CHorseFile horses = loadFromBytes(
        datagen::HorseBuilder().horse({{"ketto", "2024100001"}, {"bamei", hex(kBamei)}}).bytes(),
        &CHorseFile::LoadHorses);
    const CHorse* horse = horses.FindHorse(QStringLiteral("2024100001"));
    ASSERT_NE(horse, nullptr);
    EXPECT_EQ(hexBytes(horse->bameiBytes()), hexBytes(kBamei + kBlank.repeated(12)));
    EXPECT_EQ(horse->bamei(), kBameiText + kBlankText.repeated(12));
}

// The padding is looked for between the characters the windows show, so the bytes kept are
// always those of the text TrimName keeps.
TEST(NameBytes, TrimNameBytesCutsWhereTrimNameCuts)
{
    const struct {
        const char* name;
        QByteArray bytes;
        QByteArray trimmed;
    } cases[] = {
        {"half-width katakana", QByteArray("\xB1\xB2\xC8\xBD") + kBlank.repeated(4), QByteArray("\xB1\xB2\xC8\xBD")},
        {"one blank belongs to the name", QByteArray("\x8E\x52") + kBlank + QByteArray("\x93\x63") + kBlank.repeated(3),
         QByteArray("\x8E\x52\x81\x40\x93\x63")},
        {"no padding", QByteArray("\x8E\x52") + kBlank, QByteArray("\x8E\x52\x81\x40")},
        {"nothing before the padding", kBlank.repeated(2) + QByteArray("\x8E\x52"), QByteArray()},
        {"vendor codes", kHondai + kBlank.repeated(2), kHondai},
        // 0x8981 0x40 0x8140 0x8140: the first 0x81 0x40 is a trail byte and "@", no blank.
        {"a trail byte 0x81 before @", QByteArray("\x89\x81\x40\x81\x40\x81\x40"), QByteArray("\x89\x81\x40")},
        // 0x85 does not decode with 0x81: it is a character of its own, and the blanks follow.
        {"a bad lead byte before the padding", QByteArray("\x85\x81\x40\x81\x40"), QByteArray("\x85")},
        {"empty", QByteArray(), QByteArray()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hexBytes(trimNameBytes(c.bytes)), hexBytes(c.trimmed));
        EXPECT_EQ(sjis::toUnicode(trimNameBytes(c.bytes)), TrimName(sjis::toUnicode(c.bytes)));
    }
}

}  // namespace
