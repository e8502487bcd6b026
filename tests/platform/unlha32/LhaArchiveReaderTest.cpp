/*
 * Walks LHA archives with LhaArchiveReader, calling next() for a header and read() for the data of
 * the member it found, until next() reports the end or damage. The fixture builds one level 0
 * archive of three files, and walk() turns a whole pass into a list of short texts, so that a case
 * is one expected list. The cases edit that archive's bytes to put refused headers, cuts or
 * garbage at known places. The last test compares reading from memory with reading through a
 * window.
 */
#include "platform/unlha32/LhaArchiveReader.h"

#include "platform/unlha32/CraftedArchive.h"
#include "platform/unlha32/HeaderFields.h"
#include "support/LhaArchives.h"
#include "support/TestFiles.h"

#include <QBuffer>
#include <QDir>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using unlha32::ArchiveBytes;
using unlha32::LhaArchiveReader;

namespace {

// A race day of three small files archived at level 0, stored and compressed.
class LhaArchiveReaderTest : public testing::Test {
protected:
    // Leaves the archive's bytes in day, in the order A.TXT, B.TXT, C.DAT that the expected lists
    // rely on. In the options "0o5y" the leading 0 is the header level.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(testsupport::writeFile(m_dir.filePath(QStringLiteral("A.TXT")), "card"));
        ASSERT_TRUE(testsupport::writeFile(m_dir.filePath(QStringLiteral("B.TXT")), "soft"));
        ASSERT_TRUE(testsupport::writeFile(m_dir.filePath(QStringLiteral("C.DAT")), cardBytes()));
        const QString archive = m_dir.filePath(QStringLiteral("day.lzh"));
        const QStringList files{QStringLiteral("A.TXT"), QStringLiteral("B.TXT"), QStringLiteral("C.DAT")};
        ASSERT_TRUE(testsupport::makeLhaArchive(archive, m_dir.path(), files, QStringLiteral("0o5y")));
        day = testsupport::readFile(archive);
    }

    // 8 × 4096 = 32768 bytes that repeat, so they compress well.
    static QByteArray cardBytes() { return QByteArray("JRACDEN1").repeated(4096); }

    // Each member as its stored name and the outcome of reading it, then how next() ended;
    // the bytes decoded, when asked for.
    static QStringList walk(QByteArray bytes, qint64 wholeLimit = ArchiveBytes::kWholeLimit,
                            QList<QByteArray>* members = nullptr)
    {
        // The buffer works on the by-value parameter, which lives as long as the reader does.
        QBuffer device(&bytes);
        device.open(QIODevice::ReadOnly);
        LhaArchiveReader reader(device, wholeLimit);
        QStringList steps;
        for (;;) {
            const LhaArchiveReader::Next next = reader.next();
            // Anything but Member ends the walk, so the last step is "end" or "damaged" and the
            // loop cannot go on past a broken header.
            if (next != LhaArchiveReader::Next::Member) {
                steps << (next == LhaArchiveReader::Next::End ? QStringLiteral("end") : QStringLiteral("damaged"));
                return steps;
            }
            QByteArray decoded;
            const LhaArchiveReader::Data data = reader.read([&decoded](QByteArrayView chunk) {
                decoded += chunk;
                return true;
            });
            // A member without a name leaves nothing before the blank, hence the expected "
            // damaged" with a leading space.
            steps << QString::fromLatin1(reader.member().storedName) + QLatin1Char(' ') + dataText(data, decoded);
            if (members)
                *members << decoded;
        }
    }

    // Tells a member refused at once from one that failed after chunks had already reached the
    // caller, since a caller must then discard what it took.
    static QString dataText(LhaArchiveReader::Data data, const QByteArray& decoded)
    {
        switch (data) {
        case LhaArchiveReader::Data::Ok:
            return QStringLiteral("ok");
        case LhaArchiveReader::Data::Unsupported:
            return decoded.isEmpty() ? QStringLiteral("unsupported") : QStringLiteral("unsupported after bytes");
        case LhaArchiveReader::Data::Damaged:
            return decoded.isEmpty() ? QStringLiteral("damaged") : QStringLiteral("damaged after bytes");
        default:
            return QStringLiteral("other");
        }
    }

    QTemporaryDir m_dir;
    QByteArray day;
};

TEST_F(LhaArchiveReaderTest, ReadsOnPastAHeaderLiblhasaRefuses)
{
    const struct {
        const char* what;
        QByteArray bytes;
        QStringList steps;
    } cases[] = {
        {"as it is", day, {"A.TXT ok", "B.TXT ok", "C.DAT ok", "end"}},
        {"the first of an unknown method",
         crafted::withLevel0Method(day, "-zip-"),
         {"A.TXT unsupported", "B.TXT ok", "C.DAT ok", "end"}},
        {"the second without a name", crafted::withLevel0Name(day, "", 1), {"A.TXT ok", " damaged", "C.DAT ok", "end"}},
        {"the last without a name", crafted::withLevel0Name(day, "", 2), {"A.TXT ok", "B.TXT ok", " damaged", "end"}},
        // liblhasa would look for a header past the garbage and find the copy.
        {"garbage after a refused member",
         crafted::withLevel0Method(day.left(crafted::level0Header(day, 1)), "-zip-") + "garbage" + day,
         {"A.TXT unsupported", "end"}},
        {"a header cut after a refused member",
         crafted::withLevel0Method(day.left(crafted::level0Header(day, 1)), "-zip-") + day.left(7),
         {"A.TXT unsupported", "damaged"}},
    };
    // A refused member must not stop the walk: the next header is still found from the refused
    // one's stated length. With garbage there instead, the walk ends and does not search on for
    // the copy of the archive.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(walk(c.bytes), c.steps);
    }
}

TEST_F(LhaArchiveReaderTest, TheArchiveEndsBeforeBytesThatAreNoHeader)
{
    const QByteArray members = day.chopped(1);  // without the end mark
    const QStringList whole{"A.TXT ok", "B.TXT ok", "C.DAT ok", "end"};
    // A level 0 header begins with a size byte, a checksum byte and a five-byte method. The first
    // 7 bytes are therefore enough to look like a header, and what follows them too short or empty
    // is damage, not the end.
    const QStringList cut{"A.TXT ok", "B.TXT ok", "C.DAT ok", "damaged"};
    const struct {
        const char* what;
        QByteArray tail;
        QStringList steps;
    } cases[] = {
        {"a 0x1A", "\x1A", whole},
        {"zeros", QByteArray(512, '\0'), whole},
        {"the end mark, then a header cut after its method", QByteArray(1, '\0') + day.left(7), whole},
        {"a header cut after its method", day.left(7), cut},
        {"a method at its place, the rest zeros", QByteArray("\x1A\x00-lh5-", 7) + QByteArray(30, '\0'), cut},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(walk(members + c.tail), c.steps);
    }
}

TEST_F(LhaArchiveReaderTest, FolderHeadersWithoutNamesAreFolders)
{
    // A folder at level 0 as the Unix tool writes it, without a name, then the day's files.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("DAYS")));
    const QString archive = m_dir.filePath(QStringLiteral("folder.lzh"));
    ASSERT_TRUE(testsupport::makeLhaArchive(archive, m_dir.path(), {QStringLiteral("DAYS/")}, QStringLiteral("0o5y")));
    // Without its end mark the folder's member runs straight into the first header of day.
    const QByteArray folder = crafted::withLevel0Name(testsupport::readFile(archive), "").chopped(1);
    QByteArray bytes = folder + day;
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    LhaArchiveReader reader(device);
    ASSERT_EQ(reader.next(), LhaArchiveReader::Next::Member);
    EXPECT_FALSE(reader.member().isFile);
    EXPECT_EQ(reader.member().method, QByteArray("-lhd-"));
    // No read() came before this, so next() itself has to step over whatever data the current
    // member has.
    ASSERT_EQ(reader.next(), LhaArchiveReader::Next::Member);
    EXPECT_EQ(reader.member().storedName, QByteArray("A.TXT"));
    // The offset is that of the current member's header, counted from the start of the device:
    // here just past the folder's bytes.
    EXPECT_EQ(reader.headerOffset(), folder.size());
}

TEST_F(LhaArchiveReaderTest, AMemberStatingMoreThanTheLimitIsNotDecoded)
{
    const qsizetype length = cardBytes().size();
    QBuffer device(&day);
    device.open(QIODevice::ReadOnly);
    LhaArchiveReader reader(device);
    // Moves to C.DAT, the third member, without reading the two before it.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(reader.next(), LhaArchiveReader::Next::Member);
    ASSERT_EQ(reader.member().length, static_cast<quint64>(length));

    bool called = false;
    // One byte under the stated length is refused from the header alone, before the sink sees a
    // chunk. The second read() on the same member then succeeds with the exact length, so a
    // refusal uses up none of its data and the limit is inclusive.
    EXPECT_EQ(reader.read([&called](QByteArrayView) { return called = true; }, length - 1),
              LhaArchiveReader::Data::TooLarge);
    EXPECT_FALSE(called);
    qsizetype decoded = 0;
    EXPECT_EQ(reader.read(
                  [&decoded](QByteArrayView chunk) {
                      decoded += chunk.size();
                      return true;
                  },
                  length),
              LhaArchiveReader::Data::Ok);
    EXPECT_EQ(decoded, length);
}

TEST_F(LhaArchiveReaderTest, ReadsTheSameThroughAWindowAsFromMemory)
{
    // Random bytes do not compress: the archive is larger than a window, which moves on inside
    // the second member's data.
    QList<QByteArray> files{QByteArray(700 * 1024, Qt::Uninitialized), QByteArray(700 * 1024, Qt::Uninitialized),
                            cardBytes()};
    // A fixed seed gives the same bytes in each run, so the sizes and cuts below stay put.
    QRandomGenerator random(20040612);
    // fillRange counts 32-bit words, hence the division: 700 × 1024 bytes are 179200 words, with
    // no bytes left over.
    for (int i = 0; i < 2; ++i)
        random.fillRange(reinterpret_cast<quint32*>(files[i].data()), files[i].size() / 4);
    const QStringList names{QStringLiteral("D1.DAT"), QStringLiteral("D2.DAT"), QStringLiteral("C.DAT")};
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(testsupport::writeFile(m_dir.filePath(names[i]), files[i]));
    const QString archive = m_dir.filePath(QStringLiteral("big.lzh"));
    ASSERT_TRUE(testsupport::makeLhaArchive(archive, m_dir.path(), names, QStringLiteral("2o5y")));
    const QByteArray big = testsupport::readFile(archive);
    // The cuts below need an archive that reaches well past the first window.
    ASSERT_GT(big.size(), ArchiveBytes::kWindowSize + 256 * 1024);
    // A level 2 header states its own size and the length of the data after it.
    const qsizetype second = unlha32::littleEndian(big, 0, 2) + unlha32::littleEndian(big, 7, 4);
    // The computed offset must land on a header, whose method stands two bytes in; otherwise the
    // cut inside the second header would test something else.
    ASSERT_EQ(big.mid(second + 2, 3), QByteArray("-lh"));

    QList<QByteArray> decoded;
    // A whole limit of 0 forces the window, whatever the archive's size.
    walk(big, 0, &decoded);
    EXPECT_EQ(decoded, files);

    const struct {
        const char* what;
        QByteArray bytes;
        QStringList steps;
    } cases[] = {
        {"as it is", big, {"D1.DAT ok", "D2.DAT ok", "C.DAT ok", "end"}},
        {"cut inside the second member's data",
         big.left(ArchiveBytes::kWindowSize + 1000),
         {"D1.DAT ok", "D2.DAT damaged after bytes", "damaged"}},
        {"cut inside the second header", big.left(second + 12), {"D1.DAT ok", "damaged"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QList<QByteArray> fromMemory;
        QList<QByteArray> throughWindow;
        EXPECT_EQ(walk(c.bytes, ArchiveBytes::kWholeLimit, &fromMemory), c.steps);
        EXPECT_EQ(walk(c.bytes, 0, &throughWindow), c.steps);
        // Even the partial bytes of a cut member must agree, not just the outcomes.
        EXPECT_EQ(throughWindow, fromMemory);
    }
}

}  // namespace
