/*
 * Checks the {"hex": ...} form of a text value from both sides. Accepted values go through
 * RaceCardBuilder into the jockey field, where padding and cutting can be seen in 8 bytes. Refused
 * ones go through writeDay(), which has to name the file and field and leave the folder empty.
 */
#include "tools/datagen/DayWriter.h"
#include "tools/datagen/HorseBuilder.h"
#include "tools/datagen/RaceCardBuilder.h"

#include "support/HexBytes.h"

#include <QDir>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testsupport::hexBytes;

namespace {

QJsonObject hex(const char* digits)
{
    return {{"hex", digits}};
}

// Bytes given in hex go into the record as they stand, cut and padded as a name is.
TEST(DatagenHex, BytesStandAsGivenAndArePaddedAsANameIs)
{
    // With 41 alone, three full-width blanks make 7 bytes and a single blank fills the eighth. 41
    // with four pairs would be 9 bytes, so the last pair is dropped whole and a blank takes its
    // place.
    const struct {
        const char* name;
        QJsonValue jockey;
        QByteArray field;
    } cases[] = {
        {"codes no text encodes to", hex("ED40 8790"), QByteArray("\xED\x40\x87\x90\x81\x40\x81\x40")},
        {"blanks optional, either case", hex("ed4085 40"), QByteArray("\xED\x40\x85\x40\x81\x40\x81\x40")},
        {"pieces of text and bytes", QJsonArray{QStringLiteral("ウ"), hex("FA5C")},
         QByteArray("\x83\x45\xFA\x5C\x81\x40\x81\x40")},
        {"an odd byte left over", hex("41"), QByteArray("\x41\x81\x40\x81\x40\x81\x40 ")},
        {"cut without splitting a character", hex("41 ED40 ED40 ED40 ED40"),
         QByteArray("\x41\xED\x40\xED\x40\xED\x40 ")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList problems;
        const QByteArray card = datagen::RaceCardBuilder()
                                    .race({{"raceNum", 1}})
                                    .entry({{"umaban", 1}, {"jockey", c.jockey}})
                                    .bytes(&problems);
        ASSERT_EQ(card.size(), 1463);
        EXPECT_EQ(hexBytes(card.mid(327 + 41, 8)), hexBytes(c.field));
        EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    }
}

// A value that is no hex of whole bytes is named, and the day writes no file at all.
TEST(DatagenHex, ObjectsThatAreNoBytesAreRefused)
{
    // In turn: an odd number of digits, letters that are no hex digits, a number instead of a
    // string, a missing "hex" key and a second key beside it.
    const QJsonObject bad[] = {
        hex("ED4"),
        hex("zz"),
        QJsonObject{{"hex", 12}},
        QJsonObject{{"text", "ED40"}},
        QJsonObject{{"hex", "ED40"}, {"more", 1}},
    };
    for (const QJsonObject& value : bad) {
        // The race card is valid, so an empty folder shows that one bad value in the horses holds
        // back the other file too.
        const QJsonObject day{
            {"raceCard", QJsonArray{QJsonObject{{"races", QJsonArray{QJsonObject{{"raceNum", 1}}}}}}},
            {"horses", QJsonArray{QJsonObject{{"ketto", "2024100001"}, {"bamei", QJsonArray{"ウマ", value}}}}},
        };
        QTemporaryDir dir;
        const QString error = datagen::writeDay(day, dir.path());
        EXPECT_TRUE(error.startsWith(QStringLiteral("JRACUMAJ.DAT: bamei: "))) << error.toStdString();
        EXPECT_TRUE(QDir(dir.path()).isEmpty()) << error.toStdString();
    }
}

}  // namespace
