/*
 * Feeds the loaders of race cards, horses, results and payouts with truncated, random, unopened
 * and oversized input. The first two tests loop over readers(), a table that reduces each format
 * to a record length, a good sample and a function from bytes to a record count, and compare that
 * count with the one worked out from the input's size. The last two call the loaders directly,
 * since they check a refusal and, for oversized files, the message shown with it.
 */
#include "app/data/DataVersionMessage.h"
#include "app/data/HaraiFile.h"
#include "app/data/HorseFile.h"
#include "app/data/RaceCardFile.h"
#include "app/data/RecordReader.h"
#include "app/data/SeisekiFile.h"
#include "support/LoadFromBytes.h"
#include "tools/datagen/HaraiBuilder.h"
#include "tools/datagen/HorseBuilder.h"
#include "tools/datagen/RaceCardBuilder.h"
#include "tools/datagen/SeisekiBuilder.h"

#include "platform/sjis/Sjis.h"
#include "platform/ui/ScriptedUserInterface.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Broken inputs load without a crash and without reading past the data: the whole records
// they hold are read, and a short tail adds nothing.
namespace {

// The fixed seed yields the same bytes on each run, so a failing input can be reproduced.
QByteArray garbage(qsizetype size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random.bounded(256));
    return bytes;
}

// Hides the store's type behind a plain count: load is the member function that reads the device,
// count the function that measures the result.
template <typename Store>
qsizetype loadCount(const QByteArray& bytes, bool (Store::*load)(QIODevice&), qsizetype (*count)(const Store&))
{
    return count(testsupport::loadFromBytes(bytes, load));
}

// Besides counting, checks on each load that no race claims more than 18 entries, which random
// bytes could otherwise bring about. The expectation is not fatal, so the count is still returned.
qsizetype races(const KaisaiFile& file)
{
    qsizetype n = 0;
    for (const CKaisai& kaisai : file.kaisai()) {
        n += kaisai.getRaceCount();
        for (const CRace& race : kaisai.races())
            EXPECT_LE(race.getEntryCount(), 18);
    }
    return n;
}

// The wrappers give loadCount a function of the exact store type. A pointer to races() would not
// do, since function pointers do not convert between parameter types even where the arguments
// would.
qsizetype raceCardRaces(const CRaceCardFile& file)
{
    return races(file);
}
qsizetype seisekiRaces(const CSeisekiFile& file)
{
    return races(file);
}
qsizetype horses(const CHorseFile& file)
{
    return file.getHorseCount();
}
qsizetype harai(const CHaraiFile& file)
{
    return file.getRecordCount();
}

struct Reader {
    const char* name;
    qsizetype recordLength;
    QByteArray good;  // two records
    std::function<qsizetype(const QByteArray&)> load;
};

// The two races of a sample share one key and still count as two, while the two horses need
// different ketto values, because horses with the same one replace each other.
std::vector<Reader> readers()
{
    const QJsonObject key{{"year", 2026}, {"jyoCode", 5}};
    return {
        {"race card", CRaceCardFile::kRecordLength, datagen::RaceCardBuilder().race(key).entry({}).race(key).bytes(),
         [](const QByteArray& b) {
             // The loader also has an overload taking a path; qOverload picks the one that reads
             // from a device.
             return loadCount<CRaceCardFile>(b, qOverload<QIODevice&>(&CRaceCardFile::LoadRaceCard), raceCardRaces);
         }},
        {"horses", CHorse::kRecordLength,
         datagen::HorseBuilder().horse({{"ketto", "A"}}).horse({{"ketto", "B"}}).bytes(),
         [](const QByteArray& b) {
             return loadCount<CHorseFile>(b, qOverload<QIODevice&>(&CHorseFile::LoadHorses), horses);
         }},
        {"results", CSeisekiFile::kRecordLength, datagen::SeisekiBuilder().race(key).race(key).bytes(),
         [](const QByteArray& b) {
             return loadCount<CSeisekiFile>(b, qOverload<QIODevice&>(&CSeisekiFile::LoadSeiseki), seisekiRaces);
         }},
        {"payouts", CHaraiFile::kRecordLength, datagen::HaraiBuilder().record(key).record(key).bytes(),
         [](const QByteArray& b) {
             return loadCount<CHaraiFile>(b, qOverload<QIODevice&>(&CHaraiFile::LoadHarai), harai);
         }},
    };
}

}  // namespace

TEST(BrokenDataFiles, TruncatedFilesKeepTheirWholeRecords)
{
    for (const Reader& reader : readers()) {
        // The sizes below are derived from this layout, so a sample with a header or another
        // number of records has to stop the test.
        ASSERT_EQ(reader.good.size(), 2 * reader.recordLength) << reader.name;
        // The sizes lie on both sides of each record boundary. For a record length L, L - 1 gives
        // 0 records, L and L + 17 give 1, 2L - 1 still gives 1, and 2L gives 2.
        for (qsizetype size : {qsizetype(0), qsizetype(1), reader.recordLength - 1, reader.recordLength,
                               reader.recordLength + 17, 2 * reader.recordLength - 1, 2 * reader.recordLength}) {
            EXPECT_EQ(reader.load(reader.good.left(size)), size / reader.recordLength) << reader.name << " " << size;
        }
    }
}

TEST(BrokenDataFiles, BinaryGarbageLoadsSafely)
{
    for (const Reader& reader : readers()) {
        const auto expected = [&](const QByteArray& bytes) {
            const qsizetype records = bytes.size() / reader.recordLength;
            // The record length serves to recognise the horse format, so another reader of the
            // same length would get the wrong expectation. Horses are counted by the distinct
            // decoded text of their first ten bytes: two records filled with 0xFF make one horse,
            // but two records in the other formats.
            if (reader.recordLength != CHorse::kRecordLength)
                return records;
            QSet<QString> kettos;  // horses of one registration number replace each other
            for (qsizetype i = 0; i < records; ++i)
                kettos.insert(sjis::toUnicode(QByteArrayView(bytes).sliced(i * reader.recordLength, 10)));
            return kettos.size();
        };
        std::vector<QByteArray> inputs;
        // Each input is three records and a tail of 7 to 56 bytes, so a different leftover follows
        // the last whole record each time.
        for (quint32 seed = 1; seed <= 8; ++seed)
            inputs.push_back(garbage(3 * reader.recordLength + seed * 7, seed));
        // No digits and no valid CP932 at all.
        inputs.push_back(QByteArray(2 * reader.recordLength, '\0'));
        inputs.push_back(QByteArray(2 * reader.recordLength, '\xFF'));
        for (const QByteArray& bytes : inputs)
            EXPECT_EQ(reader.load(bytes), expected(bytes)) << reader.name;
    }
}

TEST(BrokenDataFiles, AnUnreadableDeviceIsNotLoaded)
{
    // The buffer is never opened, so reading from it fails; the loaders must report that instead
    // of returning an empty store as loaded.
    QBuffer closed;
    EXPECT_FALSE(CRaceCardFile().LoadRaceCard(closed));
    EXPECT_FALSE(CHorseFile().LoadHorses(closed));
    EXPECT_FALSE(CSeisekiFile().LoadSeiseki(closed));
    EXPECT_FALSE(CHaraiFile().LoadHarai(closed));
}

TEST(BrokenDataFiles, AFileLargerThanTheBoundIsNotRead)
{
    // Takes the place of the real message boxes, which would wait for a user, and keeps the
    // messages for the checks below.
    ui::ScopedScriptedUi scripted;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Sparse: the size is there without the bytes on disk.
    const QString atBound = dir.filePath(QStringLiteral("AT BOUND.DAT"));
    const QString huge = dir.filePath(QStringLiteral("JRACDEN1.DAT"));
    // The bound itself is still allowed: a file of exactly kMaxDataFileSize passes, and one byte
    // more is too large.
    for (const auto& [path, size] : {std::pair{atBound, kMaxDataFileSize}, std::pair{huge, kMaxDataFileSize + 1}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(size));
    }
    EXPECT_FALSE(isDataFileTooLarge(atBound));
    EXPECT_TRUE(isDataFileTooLarge(huge));

    // These are the overloads that take a path, unlike the device ones in readers(), as the size
    // check and its message concern a named file.
    const struct {
        const char* name;
        std::function<bool(const QString&)> load;
    } loaders[] = {
        {"race card", [](const QString& p) { return CRaceCardFile().LoadRaceCard(p); }},
        {"horses", [](const QString& p) { return CHorseFile().LoadHorses(p); }},
        {"results", [](const QString& p) { return CSeisekiFile().LoadSeiseki(p); }},
        {"payouts", [](const QString& p) { return CHaraiFile().LoadHarai(p); }},
    };
    for (const auto& loader : loaders) {
        // The count before the load shows that each loader adds exactly one message. The assertion
        // is fatal because last() would otherwise look at an earlier loader's message, or at an
        // empty list.
        const qsizetype shown = scripted->messages().size();
        EXPECT_FALSE(loader.load(huge)) << loader.name;
        ASSERT_EQ(scripted->messages().size(), shown + 1) << loader.name;
        EXPECT_EQ(scripted->messages().last().text, dataFileTooLargeMessage(huge)) << loader.name;
        EXPECT_EQ(scripted->messages().last().buttons, ui::Buttons::Ok);
    }
    // The loop only shows that the loaders agree with dataFileTooLargeMessage; the literal pins
    // the wording itself, with the path in native separators.
    const QString expected = QStringLiteral("データファイルが大きすぎます。\n[ %1 ]");
    EXPECT_EQ(dataFileTooLargeMessage(huge), expected.arg(QDir::toNativeSeparators(huge)));
}
