/*
 * Checks that a race name whose last two-byte character was cut in half by the field's width loses
 * the stray lead byte when it is read. The builders write such a name into an in-memory file, the
 * real loaders read it back, and the expected text is made from a count of whole characters. The
 * race card's name is then followed through the stored bytes, the header line, the day report and
 * the dialog's tree.
 */
#include "app/data/HorseFile.h"
#include "app/data/RaceCardFile.h"
#include "app/data/SeisekiFile.h"
#include "app/figures/BabaSisu.h"
#include "app/figures/KijyunTime.h"
#include "app/figures/RaceHeader.h"
#include "app/output/DayReport.h"
#include "app/screens/SpeedSisuDlg.h"
#include "platform/sjis/Sjis.h"
#include "support/HexBytes.h"
#include "support/LoadFromBytes.h"
#include "support/QtPrinters.h"
#include "tools/datagen/HorseBuilder.h"
#include "tools/datagen/RaceCardBuilder.h"
#include "tools/datagen/SeisekiBuilder.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

using testsupport::hexBytes;
using testsupport::loadFromBytes;

namespace {

const QByteArray kKatakanaA = QByteArray::fromHex("8341");  // ア

// "A" and 21 katakana cut by bytes at the field's width, as a data file may hold them: the last
// byte is the lead byte of a katakana whose second byte the field has no room for.
QByteArray cutByBytes(qsizetype width)
{
    // 21 katakana and the A make 43 bytes, enough for the widths used here. The A takes one byte
    // and each katakana two, so width 39 ends on a whole character and width 40 on a lead byte.
    return (QByteArray("A") + kKatakanaA.repeated(21)).first(width);
}

QString wholeName(int katakana)
{
    return QLatin1Char('A') + QString(katakana, QChar(0x30A2));
}

// A lone lead byte has no Unicode character, so the name goes into the builder's JSON as hex
// digits rather than as text.
QJsonObject hex(const QByteArray& bytes)
{
    return {{"hex", QString::fromStdString(hexBytes(bytes))}};
}

TEST(SplitRaceName, TheRaceCardsNameEndsOnAWholeCharacterEverywhere)
{
    datagen::RaceCardBuilder card;
    card.kaisai({{"year", 2004}, {"monthDay", 605}, {"jyoCode", 5}, {"kai", 3}, {"nichi", 1}, {"youbi", 1}});
    // 40 bytes hold the A, 19 katakana and one lead byte, hence the 39 bytes and 19 katakana
    // expected below.
    card.race({{"raceNum", 11}, {"kyori", 1600}, {"track", 11}, {"syubetu", 13}, {"hondai", hex(cutByBytes(40))}});
    card.entry({{"umaban", 1}, {"waku", 1}, {"ketto", "2001100001"}, {"kinryo", 550}});
    const CRaceCardFile raceCard = loadFromBytes(card.bytes(), &CRaceCardFile::LoadRaceCard);
    const CHorseFile horses = loadFromBytes(datagen::HorseBuilder().horse({{"ketto", "2001100001"}}).bytes(),
                                            &CHorseFile::LoadHorses);
    ASSERT_EQ(raceCard.getKaisaiCount(), 1);
    const CKaisai& kaisai = raceCard.getKaisai(0);
    const CRace& race = kaisai.getRace(0);

    EXPECT_EQ(hexBytes(race.hondaiBytes()), hexBytes(cutByBytes(39)));
    EXPECT_EQ(race.hondai(), wholeName(19));
    EXPECT_TRUE(raceHeaderLine(kaisai, race).contains(QStringLiteral("　") + wholeName(19) + QStringLiteral("　")));

    // The day report's race line decodes as CP932 and has the name before its blank.
    const CKijyunTime kijyun;
    const CBabaSisu baba;
    const QByteArray report = makeDayReport(raceCard, horses, FigureTables{kijyun, baba});
    // value() gives an empty line when the report has no second one, so the checks fail instead of
    // reading out of range.
    const QByteArray raceLine = report.split('\n').value(1);
    EXPECT_TRUE(raceLine.contains(cutByBytes(39) + ' ')) << hexBytes(raceLine);
    EXPECT_FALSE(sjis::toUnicode(raceLine).contains(QChar(0xFFFD))) << hexBytes(raceLine);

    const CKijyunTime kijyunTime;
    const CBabaSisu babaSisu;
    CSpeedSisuDlg dialog(raceCard, horses, {kijyunTime, babaSisu}, QString(), QString());
    const QTreeWidgetItem* label = dialog.tree()->topLevelItem(0)->child(0)->child(0);
    EXPECT_TRUE(label->text(0).startsWith(QStringLiteral("11R ") + wholeName(19) + QLatin1Char(' ')));
    EXPECT_FALSE(label->text(0).contains(QChar(0xFFFD)));
}

TEST(SplitRaceName, TheResultsNameEndsOnAWholeCharacter)
{
    datagen::SeisekiBuilder results;
    results.kaisai({{"year", 2004}, {"monthDay", 605}, {"jyoCode", 5}});
    // 60 bytes leave 59 after the A: 29 whole katakana and a lead byte that must go.
    results.race({{"raceNum", 11}, {"hondai", hex((QByteArray("A") + kKatakanaA.repeated(30)).first(60))}});
    const CSeisekiFile seiseki = loadFromBytes(results.bytes(), &CSeisekiFile::LoadSeiseki);
    ASSERT_EQ(seiseki.getKaisaiCount(), 1);
    EXPECT_EQ(seiseki.getKaisai(0).getRace(0).hondai(), wholeName(29));
}

}  // namespace
