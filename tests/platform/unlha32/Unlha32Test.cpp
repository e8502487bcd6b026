/*
 * Extracts LZH archives into a temporary folder and compares the result code, the detail, the list
 * of files and the bytes on disk with what each archive should give. The archives are built on the
 * spot from sample files, taken from a corpus of other tools' output, or edited byte by byte with
 * the checksums made to match, so that the intended check is reached and not the checksum's. The
 * fixture gives each test its own source and target folder; a test fills the source, archives it,
 * edits a copy if need be and extracts that. Tests that loop over cases and compare the whole
 * target listing have to empty the target between cases. Decoding into memory, writing decoded
 * files, the report buffer and the command line program are held to the same results.
 */
#include "platform/unlha32/Unlha32.h"

#include "platform/sjis/Sjis.h"
#include "platform/unlha32/ArchiveBytes.h"
#include "platform/unlha32/ArchiverCodes.h"
#include "platform/unlha32/CraftedArchive.h"
#include "platform/unlha32/MemberName.h"
#include "support/LhaArchives.h"
#include "support/PertnProcess.h"
#include "support/TestFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>

using testsupport::extractCommand;
using testsupport::makeLhaArchive;
using testsupport::readFile;
using testsupport::runPertn;
using testsupport::writeFile;

namespace {

// The macro has to be a string literal supplied by the build. Tests that read the folder skip
// themselves when it is not there, so a machine without the corpus still runs the rest.
const QString kCorpus = QStringLiteral(PERTN_LHA_CORPUS);
// Has to exist on the test machine: it is the expected text of many corpus members and, three
// times over, the one sample large enough to be compressed.
const QString kGpl2 = QStringLiteral("/usr/share/common-licenses/GPL-2");

// A race day's files: names whose CP932 second bytes are 0x5C (表 95 5C, ソ 83 5C), and a
// file large enough for jlha to compress.
struct SampleFile {
    const char* name;
    QByteArray bytes;
};

// The order matters. Tests take the first and third entry by index, expect the two small files to
// be stored, and find JRACDEN1.DAT as the first -lh5- member, so damage to its data leaves the two
// files before it whole.
QList<SampleFile> sampleFiles()
{
    return {
        {"出馬表.txt", sjis::fromUnicode(QStringLiteral("出馬表　東京 11R\r\n"))},
        {"ソフト.dat", QByteArray("SOFT 2.27\r\n")},
        {"JRACDEN1.DAT", readFile(kGpl2).repeated(3)},
    };
}

// Keeps archive order, which is the order Extraction::files is compared in. The listing of the
// target folder is sorted by name instead, so tests sort a copy before comparing with that.
QStringList namesOf(const QList<SampleFile>& files)
{
    QStringList names;
    for (const SampleFile& file : files)
        names << QString::fromUtf8(file.name);
    return names;
}

// What lhasa, the library's own tool, prints for the archive's files.
QByteArray printedByLhasa(const QString& archive)
{
    QProcess lhasa;
    // The output has to be the members' bytes alone, one member after the other, because callers
    // compare it directly with file contents.
    lhasa.start(QStringLiteral("lhasa"), {QStringLiteral("pq"), archive});
    // The result of the wait is not looked at: when the tool cannot start, the output is empty and
    // the caller's comparison with real contents fails.
    lhasa.waitForFinished(60000);
    return lhasa.readAllStandardOutput();
}

// The detail of a member the expansion bound refused.
QString tooLarge(const char* name, quint64 limit)
{
    // Both places are filled by one call of arg(), so a name that itself contains %2 would not
    // have the limit put into it. The text has to match the archiver's detail exactly.
    return QStringLiteral("%1 is too large: the archive would expand past %2 bytes")
        .arg(QString::fromUtf8(name), QString::number(limit));
}

// One temporary folder for each test, holding the source files, the archives and the target. The
// helpers check their own steps, so a test that goes on to compare results has its inputs reported
// if they could not be written.
class ArchiverTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works with paths
        // below a folder that was not created.
        ASSERT_TRUE(m_dir.isValid());
        source = m_dir.filePath(QStringLiteral("source"));
        // Two levels deep on purpose of the path tests: a name climbing one or two folders up
        // still lands inside m_dir, where it can be looked for. The closing slash lets tests
        // append a file name directly.
        target = m_dir.filePath(QStringLiteral("out/Temp")) + QLatin1Char('/');
        ASSERT_TRUE(QDir().mkpath(source));
        ASSERT_TRUE(QDir().mkpath(target));
    }

    // Writes the sample files into the source folder and archives them.
    QString sampleArchive(const QString& options = QStringLiteral("2o5y"))
    {
        // EXPECT is used in this helper because ASSERT leaves the function without a value and
        // compiles only where the return type is void.
        for (const SampleFile& file : sampleFiles())
            EXPECT_TRUE(writeFile(source + QLatin1Char('/') + QString::fromUtf8(file.name), file.bytes));
        // The options are part of the name, so one test can hold archives of several header levels
        // side by side.
        const QString archive = m_dir.filePath(QStringLiteral("day-%1.lzh").arg(options));
        EXPECT_TRUE(makeLhaArchive(archive, source, namesOf(sampleFiles()), options)) << options.toStdString();
        return archive;
    }

    // Calls that leave out the name share edited.lzh, and the later one replaces the earlier
    // contents. Extract before saving again, or pass a name, as the tests do that prepare several
    // archives before the first extraction.
    QString saved(const QByteArray& bytes, const QString& name = QStringLiteral("edited.lzh")) const
    {
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(writeFile(path, bytes));
        return path;
    }

    // Goes through the command line text and its parser and passes no limit, so the default bound
    // on the expanded size applies.
    unlha32::Extraction extractTo(const QString& archive) const
    {
        return unlha32::extract(extractCommand(archive, target));
    }

    // Everything in the target folder, hidden files and links included.
    QStringList targetEntries() const
    {
        // Without QDir::System the listing would leave out broken links, and without QDir::Hidden
        // a temporary file whose name starts with a dot. With the two dot entries excluded, an
        // empty folder gives an empty list.
        return QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name);
    }

    // Removes the whole tree when the fixture is destroyed, so tests need no clean-up of their own
    // at the end.
    QTemporaryDir m_dir;
    QString source;
    // Ends with a slash. A test may point it at another folder, as the one for paths with blanks
    // does, but has to create that folder and keep the slash.
    QString target;
};

// Six archives: stored and compressed, at each of the three header levels. The name's second half
// matters too: CP932 names with a 0x5C byte must not be split there as if it were a backslash.
TEST_F(ArchiverTest, ExtractsJlhaArchivesOfEachHeaderLevelAndMethodFlat)
{
    // z: stored (-lh0-); o5: -lh5- where it saves space. Header levels 0, 1 and 2.
    for (const char* options : {"0zy", "1zy", "2zy", "0o5y", "1o5y", "2o5y"}) {
        SCOPED_TRACE(options);
        const QString archive = sampleArchive(QString::fromLatin1(options));
        const unlha32::Extraction result = extractTo(archive);
        EXPECT_EQ(result.code, unlha32::Ok);
        // Archive order, while the folder listing further down is in name order.
        EXPECT_EQ(result.files, namesOf(sampleFiles()));
        for (const SampleFile& file : sampleFiles()) {
            EXPECT_EQ(readFile(target + QString::fromUtf8(file.name)), file.bytes) << file.name;
            EXPECT_TRUE(QFileInfo(target + QString::fromUtf8(file.name)).permissions() & QFileDevice::ReadOther);
        }
        QStringList expected = namesOf(sampleFiles());
        expected.sort();
        EXPECT_EQ(targetEntries(), expected);  // no temporary file left behind
        // Emptied for the next archive: it holds the same names and contents, so files left over
        // from this round would hide a member that was not extracted.
        QDir(target).removeRecursively();
        QDir().mkpath(target);
    }
}

TEST_F(ArchiverTest, AnArchiveLargerThanItReadsIntoMemoryIsReadThroughAWindow)
{
    // A transfer program's zeros after the end mark take the file past the limit; sparse, so
    // that no test writes 64 MiB.
    const QByteArray archive = readFile(sampleArchive());
    // The first -lh5- method in the archive belongs to JRACDEN1.DAT, the last member, since the
    // two small files before it are stored.
    const crafted::Range data = crafted::level2Data(archive, "-lh5-");
    QByteArray damaged = archive;
    // Inverting every bit is certain to change the byte. Half way into the data it lies clear of
    // the member's header, so the header still reads well and the fault shows only while decoding
    // or in the data's CRC.
    damaged[data.start + data.length / 2] = static_cast<char>(~damaged[data.start + data.length / 2]);
    const QStringList before{QStringLiteral("出馬表.txt"), QStringLiteral("ソフト.dat")};
    const struct {
        const char* what;
        QByteArray bytes;
        int code;
        QStringList files;
    } cases[] = {
        {"as it is", archive, unlha32::Ok, namesOf(sampleFiles())},
        {"a byte of the compressed data damaged", damaged, unlha32::DamagedData, before},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = saved(c.bytes);
        QFile padded(path);
        // Growing the file fills it with zeros behind the archive's end mark. Those 4096 bytes
        // past kWholeLimit settle that the size is over the limit, however small the archive
        // itself is.
        ASSERT_TRUE(padded.open(QIODevice::ReadWrite) && padded.resize(unlha32::ArchiveBytes::kWholeLimit + 4096));
        padded.close();

        const unlha32::Extraction result = extractTo(path);
        EXPECT_EQ(result.code, c.code);
        EXPECT_EQ(result.files, c.files);
        for (const SampleFile& file : sampleFiles()) {
            const QString name = QString::fromUtf8(file.name);
            // A member that was not extracted reads as empty here. The count of entries below
            // tells a missing file from an empty one left under the name.
            EXPECT_EQ(readFile(target + name), c.files.contains(name) ? file.bytes : QByteArray()) << file.name;
        }
        EXPECT_EQ(targetEntries().size(), c.files.size());  // no temporary file left behind
        QDir(target).removeRecursively();
        QDir().mkpath(target);
    }
}

TEST_F(ArchiverTest, ReadsTheArchivesOfOtherToolsInPlace)
{
    // Names and contents from the corpus READMEs and lhasa's listing; the archives keep the
    // case of their names (LHA 2.x for MS-DOS stores capitals).
    const struct {
        const char* archive;
        const char* name;
        bool gpl2;  // the text of /usr/share/common-licenses/GPL-2
    } cases[] = {
        {"explzh_723/h0_lh0.lzh", "gpl-2.gz", false},
        {"explzh_723/h0_lh5.lzh", "gpl-2", true},
        {"explzh_723/h0_lh6.lzh", "gpl-2", true},
        {"explzh_723/h0_lh7.lzh", "gpl-2", true},
        {"explzh_723/h0_subdir.lzh", "hello.txt", false},
        {"explzh_723/h1_lh0.lzh", "gpl-2.gz", false},
        {"explzh_723/h1_lh5.lzh", "gpl-2", true},
        {"explzh_723/h1_lh6.lzh", "gpl-2", true},
        {"explzh_723/h1_lh7.lzh", "gpl-2", true},
        {"explzh_723/h1_subdir.lzh", "hello.txt", false},
        {"explzh_723/h2_lh0.lzh", "gpl-2.gz", false},
        {"explzh_723/h2_lh5.lzh", "gpl-2", true},
        {"explzh_723/h2_lh6.lzh", "gpl-2", true},
        {"explzh_723/h2_lh7.lzh", "gpl-2", true},
        {"explzh_723/h2_subdir.lzh", "hello.txt", false},
        {"lha213/lh0.lzh", "GPL-2.GZ", false},
        {"lha213/lh5.lzh", "GPL-2", true},
        {"lha213/lh5_long.lzh", "LONG.TXT", false},
        {"lha213/subdir.lzh", "HELLO.TXT", false},
        {"lha255e/lh0.lzh", "GPL-2.GZ", false},
        {"lha255e/lh5.lzh", "GPL-2", true},
        {"lha255e/subdir.lzh", "HELLO.TXT", false},
        {"lha_unix114i/h0_lh0.lzh", "gpl-2.gz", false},
        {"lha_unix114i/h0_lh5.lzh", "gpl-2", true},
        {"lha_unix114i/h0_lh6.lzh", "gpl-2", true},
        {"lha_unix114i/h0_lh7.lzh", "gpl-2", true},
        {"lha_unix114i/h1_lh0.lzh", "gpl-2.gz", false},
        {"lha_unix114i/h1_lh5.lzh", "gpl-2", true},
        {"lha_unix114i/h1_lh6.lzh", "gpl-2", true},
        {"lha_unix114i/h1_lh7.lzh", "gpl-2", true},
        {"lha_unix114i/h1_subdir.lzh", "hello.txt", false},
        {"lha_unix114i/h2_lh0.lzh", "gpl-2.gz", false},
        {"lha_unix114i/h2_lh5.lzh", "gpl-2", true},
        {"lha_unix114i/h2_lh6.lzh", "gpl-2", true},
        {"lha_unix114i/h2_lh7.lzh", "gpl-2", true},
        {"lha_unix114i/h2_subdir.lzh", "hello.txt", false},
        {"lha_unix114i/lh6_long.lzh", "long.txt", false},
        {"lha_unix114i/lh7_long.lzh", "long.txt", false},
        {"unlha32/h2_lhx.lzh", "GPL-2", true},
        {"unlha32/lhx_long.lzh", "long.txt", false},
    };
    if (!QFileInfo(kCorpus).isDir())
        GTEST_SKIP() << "no archive corpus beside the checkout (shared/lha-corpus)";
    const QByteArray gpl2 = readFile(kGpl2);
    // Checked once before the loop: without the licence text, each row that expects it would fail
    // as a mismatch and hide the cause.
    ASSERT_FALSE(gpl2.isEmpty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.archive);
        const QString archive = kCorpus + QLatin1Char('/') + QString::fromLatin1(c.archive);
        const unlha32::Extraction result = extractTo(archive);
        EXPECT_EQ(result.code, unlha32::Ok);
        EXPECT_EQ(result.files, QStringList{QString::fromLatin1(c.name)});
        EXPECT_EQ(targetEntries(), QStringList{QString::fromLatin1(c.name)});  // flat: no folders
        const QByteArray bytes = readFile(target + QString::fromLatin1(c.name));
        // The comparison with lhasa covers every row, including those whose contents are not
        // spelled out here; the licence text is a second check that does not depend on lhasa.
        EXPECT_EQ(bytes, printedByLhasa(archive));
        if (c.gpl2) {
            EXPECT_EQ(bytes, gpl2);
        }
        // Many rows give the same file name, so the file has to go before the next archive is
        // extracted. Otherwise an old copy could pass for a new one.
        QFile::remove(target + QString::fromLatin1(c.name));
    }
}

TEST_F(ArchiverTest, CorpusArchivesWithoutFilesOrWithUnsupportedMethods)
{
    // Both kinds of row leave the target empty, so only the code tells them apart: a method that
    // cannot be decoded is an error, while a link is passed over and the run still ends with Ok.
    const struct {
        const char* archive;
        int code;
    } cases[] = {
        {"unlha32/lh2.lzh", unlha32::UnsupportedMethod},  // liblhasa 0.3 has no -lh2- and -lh3-
        {"unlha32/lh3.lzh", unlha32::UnsupportedMethod},
        {"lha_unix114i/h0_symlink.lzh", unlha32::Ok},  // links are never made
        {"lha_unix114i/h1_symlink.lzh", unlha32::Ok},
        {"lha_unix114i/h1_symlink2.lzh", unlha32::Ok},
        {"lha_unix114i/h1_symlink3.lzh", unlha32::Ok},
        {"lha_unix114i/h2_symlink.lzh", unlha32::Ok},
        {"lha_unix114i/h2_symlink2.lzh", unlha32::Ok},
        {"lha_unix114i/h2_symlink3.lzh", unlha32::Ok},
    };
    if (!QFileInfo(kCorpus).isDir())
        GTEST_SKIP() << "no archive corpus beside the checkout (shared/lha-corpus)";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.archive);
        const unlha32::Extraction result = extractTo(kCorpus + QLatin1Char('/') + QString::fromLatin1(c.archive));
        EXPECT_EQ(result.code, c.code);
        EXPECT_TRUE(result.files.isEmpty());
        EXPECT_TRUE(targetEntries().isEmpty());
    }
    // Looks outside the target as well: after the link archives nothing may exist at this absolute
    // path.
    EXPECT_FALSE(QFileInfo(QStringLiteral("/absolute/path")).exists());
}

TEST_F(ArchiverTest, CorpusFoldersWithoutNamesAreSkipped)
{
    // The Unix tool writes folders at level 0 without names ("broken", says its README), which
    // liblhasa refuses and lists nothing of; the file after them is whole.
    if (!QFileInfo(kCorpus).isDir())
        GTEST_SKIP() << "no archive corpus beside the checkout (shared/lha-corpus)";
    // The folder adds neither an error nor an entry: the list holds just the file behind it.
    const unlha32::Extraction result = extractTo(kCorpus + QStringLiteral("/lha_unix114i/h0_subdir.lzh"));
    EXPECT_EQ(result.code, unlha32::Ok);
    EXPECT_EQ(result.files, QStringList{QStringLiteral("hello.txt")});
    EXPECT_EQ(targetEntries(), QStringList{QStringLiteral("hello.txt")});
    EXPECT_EQ(readFile(target + "hello.txt"), QByteArray("hello world\n"));
}

// A level 0 folder header without a name, as the Unix tool and the one of OS-9/68000 write their
// folders, with the extension of the system (its OS id first) that follows the CRC.
QByteArray namelessLevel0Folder(const QByteArray& extension)
{
    // The seven bytes carry the time, the attribute, the level and, last, a name length of zero,
    // so the two CRC bytes follow at once. Explicit lengths are needed because a plain literal
    // would end at its first zero byte.
    QByteArray body = QByteArray("-lhd-") + QByteArray(8, '\0') + QByteArray("\x00\x00\x21\x5A\x10\x00\x00", 7)
        + QByteArray(2, '\0') + extension;
    // The sum covers the body alone, modulo 256, and not the size and checksum bytes in front of
    // it.
    unsigned sum = 0;
    for (const char c : body)
        sum += static_cast<unsigned char>(c);
    // The size byte counts the body without these first two bytes: 5 + 8 + 7 + 2 = 22 with no
    // extension, 34 with the twelve-byte Unix one. One byte holds it, so an extension must keep
    // the body below 256.
    return QByteArray(1, char(body.size())) + char(sum & 0xFF) + body;
}

TEST_F(ArchiverTest, TheMemberAfterNamelessFoldersIsExtractedAsLhasaReadsIt)
{
    // liblhasa refuses a nameless folder and lists nothing after it; the member that follows is
    // read whole, the same bytes lhasa gives of it alone.
    const QByteArray card = QByteArray("2026121905030111 card\r\n").repeated(40);
    ASSERT_TRUE(writeFile(source + "/JRACDEN1.DAT", card));
    const QString single = m_dir.filePath(QStringLiteral("single.lzh"));
    ASSERT_TRUE(makeLhaArchive(single, source, {QStringLiteral("JRACDEN1.DAT")}, QStringLiteral("0o5y")));
    // Settles first that the member alone is sound, so that a failure in the loop can only come
    // from the folders put in front of it.
    ASSERT_EQ(printedByLhasa(single), card);
    const QByteArray member = readFile(single);
    // The pieces state their lengths, as the "U" is followed by a zero byte that would otherwise
    // end the literal.
    const QByteArray unixExtension = QByteArray("U\0", 2) + QByteArray("\x87\xff\x96\x4f\xc0\x41\xe8\x03\xe8\x03", 10);
    const QByteArray oskExtension = QByteArray("K\xc0\x41\x00\x00\x00\x00", 7);
    for (const QByteArray& extension : {QByteArray(), unixExtension, oskExtension}) {
        SCOPED_TRACE(extension.left(1).constData());
        // Two folders in a row, so that skipping one is not enough: the reader has to find the
        // next header again after each.
        const QByteArray folders = namelessLevel0Folder(extension) + namelessLevel0Folder(extension);
        const unlha32::Extraction result = extractTo(saved(folders + member));
        EXPECT_EQ(result.code, unlha32::Ok) << result.detail.toStdString();
        EXPECT_EQ(result.files, QStringList{QStringLiteral("JRACDEN1.DAT")});
        EXPECT_EQ(readFile(target + "JRACDEN1.DAT"), card);
        EXPECT_EQ(targetEntries(), QStringList{QStringLiteral("JRACDEN1.DAT")});
    }
}

TEST_F(ArchiverTest, ANameThatRepeatsOnceFoldersGoIsReportedAndTheLaterMemberWins)
{
    ASSERT_TRUE(writeFile(source + "/one.DAT", "first card"));
    ASSERT_TRUE(writeFile(source + "/two.DAT", "second card"));
    const QString made = m_dir.filePath(QStringLiteral("two.lzh"));
    ASSERT_TRUE(
        makeLhaArchive(made, source, {QStringLiteral("one.DAT"), QStringLiteral("two.DAT")}, QStringLiteral("0o5y")));
    // The inner call renames the first member, which moves the second. The outer call is still
    // right because it walks the headers of the already edited bytes to find member 1.
    const QByteArray renamed = crafted::withLevel0Name(crafted::withLevel0Name(readFile(made), "a\\JRACDEN1.DAT", 0),
                                                       "b\\JRACDEN1.DAT", 1);
    const QString archive = saved(renamed);
    const unlha32::Extraction result = extractTo(archive);
    ASSERT_EQ(result.code, unlha32::Ok) << result.detail.toStdString();
    // Both members are listed although one file remains on disk: the list tells what was
    // extracted, the repeats tell which entry replaced which.
    EXPECT_EQ(result.files, (QStringList{QStringLiteral("JRACDEN1.DAT"), QStringLiteral("JRACDEN1.DAT")}));
    ASSERT_EQ(result.repeats.size(), 1);
    // An index into the list of files: it points at the later member, the one that replaces.
    EXPECT_EQ(result.repeats[0].file, 1);
    EXPECT_EQ(result.repeats[0].replaces, QStringLiteral("a\\JRACDEN1.DAT"));
    EXPECT_EQ(result.repeats[0].storedName, QStringLiteral("b\\JRACDEN1.DAT"));
    // Only the replacing entry carries the remark; the replaced one is listed by its bare name.
    EXPECT_EQ(unlha32::listedFile(result, 0), QStringLiteral("JRACDEN1.DAT"));
    EXPECT_EQ(unlha32::listedFile(result, 1),
              QStringLiteral("JRACDEN1.DAT (b\\JRACDEN1.DAT replaces a\\JRACDEN1.DAT)"));
    EXPECT_EQ(readFile(target + "JRACDEN1.DAT"), QByteArray("second card"));
    EXPECT_EQ(targetEntries(), QStringList{QStringLiteral("JRACDEN1.DAT")});

    // In memory both are kept, in archive order, with the same report; the later is the one read.
    const unlha32::MemoryExtraction inMemory = unlha32::extractToMemory(archive);
    // Members with the same name are not merged in memory, so whoever looks one up by name has to
    // take the last match to get what the disk would hold.
    ASSERT_EQ(inMemory.members.size(), 2);
    EXPECT_EQ(inMemory.members[1].data, QByteArray("second card"));
    ASSERT_EQ(inMemory.result.repeats.size(), 1);
    EXPECT_EQ(unlha32::repeatText(inMemory.result.repeats[0]),
              QStringLiteral("b\\JRACDEN1.DAT replaces a\\JRACDEN1.DAT"));
}

TEST_F(ArchiverTest, ADamagedMemberLeavesNothingUnderItsName)
{
    const QByteArray archive = readFile(sampleArchive());
    const crafted::Range data = crafted::level2Data(archive, "-lh5-");
    // Half of more than 100 bytes leaves over 50, so the eight bytes inverted below stay inside
    // this member's data.
    ASSERT_GT(data.length, 100);
    // A file from an earlier run under the damaged member's name. It has to survive, which rules
    // out writing the decoded bytes straight to the final name before they are checked.
    ASSERT_TRUE(writeFile(target + "JRACDEN1.DAT", "yesterday's card"));

    QByteArray flipped = archive;
    // Eight bytes from the middle on are inverted; the header, with its lengths and its CRC, stays
    // as it was.
    for (qsizetype i = data.start + data.length / 2; i < data.start + data.length / 2 + 8; ++i)
        flipped[i] = static_cast<char>(~flipped[i]);
    const unlha32::Extraction result = extractTo(saved(flipped));

    EXPECT_EQ(result.code, unlha32::DamagedData);
    EXPECT_EQ(result.detail, QStringLiteral("JRACDEN1.DAT"));
    // Members before the damaged one are kept and listed: a failure does not undo what was already
    // extracted.
    EXPECT_EQ(result.files, (QStringList{QStringLiteral("出馬表.txt"), QStringLiteral("ソフト.dat")}));
    EXPECT_EQ(readFile(target + "JRACDEN1.DAT"), QByteArray("yesterday's card"));
    EXPECT_EQ(targetEntries().size(), 3);  // the two before it and the old file: no temporary left
}

TEST_F(ArchiverTest, TruncatedAndBrokenArchives)
{
    const QByteArray archive = readFile(sampleArchive());
    const crafted::Range data = crafted::level2Data(archive, "-lh5-");
    ASSERT_EQ(archive.back(), '\0');  // jlha closes with the end mark
    // The method sits two bytes into a header. Starting at 10 passes over the first member's own
    // "-lh0-" at offset 2, and going back two from the next match gives the start of the second
    // header.
    const qsizetype secondHeader = archive.indexOf("-lh0-", 10) - 2;
    QByteArray badChecksum = archive;
    badChecksum[secondHeader + 7] = static_cast<char>(badChecksum[secondHeader + 7] ^ 0x40);  // a length: CRC fails
    // A header that cannot be read has no usable name, so the detail gives its offset and the last
    // member that was read before it. Damage inside a member's data names that member instead.
    const QString afterFirst = QStringLiteral("header at offset %1, after 出馬表.txt").arg(secondHeader);

    const struct {
        const char* what;
        QByteArray bytes;
        int code;
        QString detail;
    } cases[] = {
        {"cut inside the compressed data", archive.left(data.start + data.length / 2), unlha32::DamagedData,
         QStringLiteral("JRACDEN1.DAT")},
        {"cut inside a header", archive.left(secondHeader + 12), unlha32::DamagedData, afterFirst},
        {"a header whose CRC fails", badChecksum, unlha32::DamagedData, afterFirst},
        {"a text file", QByteArray("JRACDEN1.DAT\r\n").repeated(50), unlha32::NotAnArchive, {}},
        {"an empty file", QByteArray(), unlha32::NotAnArchive, {}},
        {"only an end mark", QByteArray(1, '\0'), unlha32::NotAnArchive, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const unlha32::Extraction result = extractTo(saved(c.bytes));
        EXPECT_EQ(result.code, c.code);
        EXPECT_EQ(result.detail, c.detail);
        // The target is not emptied between these cases, so whole files of earlier ones may lie
        // there. Only names with a leading dot, as temporary files have, are looked for.
        for (const QString& entry : targetEntries())
            EXPECT_FALSE(entry.startsWith(QLatin1Char('.'))) << entry.toStdString();
    }
}

TEST_F(ArchiverTest, WhatFollowsTheLastMemberEndsTheArchiveUnlessItBeginsLikeAHeader)
{
    // Old copy tools add a 0x1A, transfer programs pad with zeros; the reference tools stop at
    // the end mark or at the first bytes that are no header. Each tail follows the last
    // member's data, the end mark taken off.
    for (const char* options : {"0o5y", "1o5y", "2o5y"}) {
        SCOPED_TRACE(options);
        const QByteArray archive = readFile(sampleArchive(QString::fromLatin1(options)));
        ASSERT_EQ(archive.back(), '\0');  // jlha closes with the end mark
        // Without the end mark each tail directly follows the last member's data, where the reader
        // expects either another header or the mark.
        const QByteArray members = archive.chopped(1);
        QByteArray badChecksum = archive;  // the time of the first member: its checksum or CRC fails
        // Offset 15 is the start of the time field, behind the method and both lengths. The
        // lengths still read right, so only the check over the header can find the change.
        badChecksum[15] = static_cast<char>(badChecksum[15] ^ 0x01);
        // The tail starts where the members end, so their total size is the offset reported.
        const QString broken = QStringLiteral("header at offset %1, after JRACDEN1.DAT").arg(members.size());
        const QByteArray endMark(1, '\0');
        const QByteArray stray = QByteArray::fromHex("37c29905e411");

        // The method takes up offsets 2 to 6. Six bytes of a header hold only four of its five
        // characters and count as stray bytes, while seven hold all of it, and from then on the
        // tail is a header that has to be whole.
        const struct {
            const char* what;
            QByteArray tail;
            int code;
            QString detail;
        } cases[] = {
            {"nothing", {}, unlha32::Ok, {}},
            {"the end mark", endMark, unlha32::Ok, {}},
            {"a 0x1A", "\x1A", unlha32::Ok, {}},
            {"the end mark and a 0x1A", endMark + "\x1A", unlha32::Ok, {}},
            {"512 zero bytes", QByteArray(512, '\0'), unlha32::Ok, {}},
            {"a few stray bytes", stray, unlha32::Ok, {}},
            {"the end mark and stray bytes", endMark + stray, unlha32::Ok, {}},
            {"garbage, then the archive once more", "garbage" + archive, unlha32::Ok, {}},
            {"the first 6 bytes of a header, short of its method", archive.left(6), unlha32::Ok, {}},
            {"a header cut after its method", archive.left(7), unlha32::DamagedData, broken},
            {"a header cut before its name", archive.left(21), unlha32::DamagedData, broken},
            {"a header whose checksum or CRC fails", badChecksum, unlha32::DamagedData, broken},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            const unlha32::Extraction result = extractTo(saved(members + c.tail));
            EXPECT_EQ(result.code, c.code);
            EXPECT_EQ(result.detail, c.detail);
            // Also holds for the cases that end in DamagedData: the three members before the
            // broken tail are extracted and listed in full.
            EXPECT_EQ(result.files, namesOf(sampleFiles()));  // the copy after the garbage is not read
            for (const SampleFile& file : sampleFiles())
                EXPECT_EQ(readFile(target + QString::fromUtf8(file.name)), file.bytes) << file.name;
            EXPECT_EQ(targetEntries().size(), 3);  // no temporary file left behind
            QDir(target).removeRecursively();
            QDir().mkpath(target);
        }
    }
}

TEST_F(ArchiverTest, AnArchiveOfFoldersOnlyHoldsNoFiles)
{
    ASSERT_TRUE(QDir().mkpath(source + "/days/0612"));
    ASSERT_TRUE(QDir().mkpath(source + "/days/0613"));
    QByteArray made[3];
    for (int level = 0; level < 3; ++level) {
        const QString archive = m_dir.filePath(QStringLiteral("folders%1.lzh").arg(level));
        // Naming the parent archives it with its two subfolders, three members in all, which is
        // what the loop that removes the names counts on.
        ASSERT_TRUE(makeLhaArchive(archive, source, {QStringLiteral("days/")}, QStringLiteral("%1o5y").arg(level)));
        made[level] = readFile(archive);
    }
    // The Unix tool writes folders at level 0 without names, which liblhasa refuses.
    QByteArray nameless = made[0];
    // Each round looks its member up again in the bytes edited so far. Emptied names make the
    // headers shorter, but their size bytes are kept in step, so the walk to the next member still
    // works.
    for (int member = 0; member < 3; ++member)
        nameless = crafted::withLevel0Name(nameless, "", member);
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"level 0", made[0]},
        {"level 1", made[1]},
        {"level 2", made[2]},
        {"level 0, folders without names", nameless},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString archive = saved(c.bytes);
        const unlha32::Extraction result = extractTo(archive);
        EXPECT_EQ(result.code, unlha32::Ok);
        EXPECT_EQ(result.detail, QString());
        EXPECT_TRUE(result.files.isEmpty());
        EXPECT_TRUE(targetEntries().isEmpty());

        // The program has to agree with the library call: exit code Ok, and nothing on either
        // output, since there is no file to list and no failure to report.
        const testsupport::ProgramRun run = runPertn(
            {QStringLiteral("extract"), archive, QStringLiteral("--to"), target});
        EXPECT_EQ(run.exitCode, unlha32::Ok);
        EXPECT_EQ(run.out, QString());
        EXPECT_EQ(run.err, QString());
        EXPECT_TRUE(targetEntries().isEmpty());
    }
}

TEST_F(ArchiverTest, MacintoshMembersAreWrittenWithoutTheirMacBinaryHeader)
{
    // A Macintosh tool (OS id 'm') stores a MacBinary header before the data and zeros after
    // it; the header's length and CRC are of all of it. The second member is of another tool.
    constexpr quint32 kModified = 1717322400;  // 2024-06-02 10:00 UTC
    const QByteArray dataFork = QByteArray("JRACDEN1 card\r\n").repeated(10);  // 150 bytes: 106 of padding
    const QByteArray macFile = crafted::macBinary("JRACDEN1.DAT", dataFork, kModified);
    // 128 bytes of header and 150 of data make 278, and 106 zeros fill that up to three blocks of
    // 128.
    ASSERT_EQ(macFile.size(), 384);
    const QByteArray soft("SOFT 2.27\r\n");
    const QStringList both{QStringLiteral("JRACDEN1.DAT"), QStringLiteral("SOFT.DAT")};

    // The first member as a Macintosh tool writes it, holding the bytes given.
    const auto macArchive = [&](int level, const QByteArray& stored) {
        // Each call writes the same source files and, for one level, the same archive name again.
        // That is possible because the archive's bytes are read back before the lambda returns.
        EXPECT_TRUE(writeFile(source + "/JRACDEN1.DAT", stored));
        EXPECT_TRUE(writeFile(source + "/SOFT.DAT", soft));
        QFile file(source + "/JRACDEN1.DAT");
        // Gives the file the modification time that the MacBinary header states, so that the
        // member's header written by the archiver agrees with it.
        EXPECT_TRUE(file.open(QIODevice::ReadWrite)
                    && file.setFileTime(QDateTime::fromSecsSinceEpoch(kModified), QFileDevice::FileModificationTime));
        file.close();
        const QString archive = m_dir.filePath(QStringLiteral("mac%1.lzh").arg(level));
        // Stored without compression: the Macintosh file then lies in the archive byte for byte,
        // which is how the lambda below finds it. A compressing option would break that search.
        EXPECT_TRUE(makeLhaArchive(archive, source, both, QStringLiteral("%1zy").arg(level)));
        return crafted::withOsId(readFile(archive), 'm');
    };
    // The archive with the byte at the offset of the first member's stored file flipped.
    const auto flipped = [&macFile](QByteArray archive, qsizetype at) {
        // Searches for the complete stored file, so the offset passed in counts from the first
        // byte of the MacBinary header and not from the data behind it.
        const qsizetype data = archive.indexOf(macFile);
        EXPECT_GT(data, 0);
        archive[data + at] = static_cast<char>(archive[data + at] ^ 0x20);
        return archive;
    };

    for (const int level : {1, 2}) {
        SCOPED_TRACE(level);
        const QByteArray mac = macArchive(level, macFile);
        const QByteArray plain = macArchive(level, dataFork);
        // Offset 148 is the 21st byte of the data fork, and 300 lies among the zeros, which run
        // from 278 to 383. Damage there has to be found although those bytes are not written out,
        // because the member's CRC covers them.
        const struct {
            const char* what;
            QByteArray bytes;
            int code;
            QString detail;
            QStringList files;
        } cases[] = {
            {"as the tool writes it", mac, unlha32::Ok, {}, both},
            {"a byte of the data damaged",
             flipped(mac, 128 + 20),
             unlha32::DamagedData,
             QStringLiteral("JRACDEN1.DAT"),
             {}},
            {"a byte of the zeros after the data damaged",
             flipped(mac, 300),
             unlha32::DamagedData,
             QStringLiteral("JRACDEN1.DAT"),
             {}},
            {"no MacBinary header: nothing is taken off", plain, unlha32::Ok, {}, both},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            const unlha32::Extraction result = extractTo(saved(c.bytes));
            EXPECT_EQ(result.code, c.code);
            EXPECT_EQ(result.detail, c.detail);
            EXPECT_EQ(result.files, c.files);
            // Compared without sorting: the two names are already in name order in the archive.
            EXPECT_EQ(targetEntries(), c.files);
            if (!c.files.isEmpty()) {
                // The same contents are expected from both sound archives, whether a MacBinary
                // header had to be taken off or the data was stored bare.
                EXPECT_EQ(readFile(target + "JRACDEN1.DAT"), dataFork);
                EXPECT_EQ(readFile(target + "SOFT.DAT"), soft);
            }
            QDir(target).removeRecursively();
            QDir().mkpath(target);
        }
        // liblhasa's own tool writes the same.
        EXPECT_EQ(printedByLhasa(saved(mac)), dataFork + soft);
    }
}

TEST_F(ArchiverTest, HeadersLiblhasaRefusesGetTheCodeOfWhatIsWrong)
{
    // liblhasa refuses a file header without a name, and at the start of an archive looks past
    // a header whose method it has no pattern for (-zip-), as past a self-extractor.
    ASSERT_TRUE(writeFile(source + "/evil.txt", "payload"));
    const QString single = m_dir.filePath(QStringLiteral("single.lzh"));
    ASSERT_TRUE(makeLhaArchive(single, source, {QStringLiteral("evil.txt")}, QStringLiteral("0zy")));
    // An archive of a single member, for the case where no later header is left to be found behind
    // the one with the unknown method.
    const QByteArray one = readFile(single);
    const QByteArray level0 = readFile(sampleArchive(QStringLiteral("0o5y")));
    const QByteArray level2 = readFile(sampleArchive(QStringLiteral("2o5y")));
    // Worked out on the unedited archive. It stays valid for the case that uses it, since there
    // only the second header is changed and the first member keeps its size.
    const QString second = QString::number(crafted::level0Header(level0, 1));
    const QStringList none;
    const QStringList firstFile{QStringLiteral("出馬表.txt")};

    // When the name is missing and the method is unknown too, the missing name decides the code. A
    // member without a name is given by its offset, one of an unknown method by its stored name.
    const struct {
        const char* what;
        QByteArray bytes;
        int code;
        QString detail;
        QStringList files;
    } cases[] = {
        {"level 0, first member without a name", crafted::withLevel0Name(level0, ""), unlha32::UnusableName,
         QStringLiteral("member at offset 0"), none},
        {"level 0, second member without a name", crafted::withLevel0Name(level0, "", 1), unlha32::UnusableName,
         QStringLiteral("member at offset ") + second, firstFile},
        {"level 2, an empty file name header", crafted::withLevel2Name(level2, ""), unlha32::UnusableName,
         QStringLiteral("member at offset 0"), none},
        {"no name and an unknown method", crafted::withLevel0Method(crafted::withLevel0Name(level0, ""), "-zip-"),
         unlha32::UnusableName, QStringLiteral("member at offset 0"), none},
        {"the only member of an unknown method", crafted::withLevel0Method(one, "-zip-"), unlha32::UnsupportedMethod,
         QStringLiteral("evil.txt"), none},
        {"the first member of an unknown method", crafted::withLevel0Method(level0, "-zip-"),
         unlha32::UnsupportedMethod, QStringLiteral("出馬表.txt"), none},
        {"an unknown method of the -lh?- pattern", crafted::withLevel0Method(level0, "-lhz-"),
         unlha32::UnsupportedMethod, QStringLiteral("出馬表.txt"), none},
        {"a later member of an unknown method", crafted::withLevel0Method(level0, "-zip-", 1),
         unlha32::UnsupportedMethod, QStringLiteral("ソフト.dat"), firstFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const unlha32::Extraction result = extractTo(saved(c.bytes));
        EXPECT_EQ(result.code, c.code);
        EXPECT_EQ(result.detail, c.detail);
        EXPECT_EQ(result.files, c.files);
        // At most one file is expected in any row, so the order of the listing plays no part.
        EXPECT_EQ(targetEntries(), c.files);
        QDir(target).removeRecursively();
        QDir().mkpath(target);
    }
}

TEST_F(ArchiverTest, NamesWithFoldersStayInsideTheTargetFolder)
{
    ASSERT_TRUE(writeFile(source + "/evil.txt", "payload"));
    const QString level0 = m_dir.filePath(QStringLiteral("level0.lzh"));
    const QString level2 = m_dir.filePath(QStringLiteral("level2.lzh"));
    ASSERT_TRUE(makeLhaArchive(level0, source, {QStringLiteral("evil.txt")}, QStringLiteral("0zy")));
    ASSERT_TRUE(makeLhaArchive(level2, source, {QStringLiteral("evil.txt")}, QStringLiteral("2zy")));
    const QByteArray plain0 = readFile(level0);
    const QByteArray plain2 = readFile(level2);
    // The literal of the last row is in two pieces because a hexadecimal escape takes in every hex
    // digit that follows, and the a and b of "abs" are such digits.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"level 0 ../", crafted::withLevel0Name(plain0, "../evil.txt")},
        {"level 0 ..\\..\\", crafted::withLevel0Name(plain0, "..\\..\\evil.txt")},
        {"level 0 absolute", crafted::withLevel0Name(plain0, "/abs/evil.txt")},
        {"level 0 drive", crafted::withLevel0Name(plain0, "C:\\evil.txt")},
        {"level 0 folders and ..", crafted::withLevel0Name(plain0, "sub/../../evil.txt")},
        {"level 2 ../ in the file name", crafted::withLevel2Name(plain2, "../evil.txt")},
        {"level 2 /abs in the file name", crafted::withLevel2Name(plain2, "/abs/evil.txt")},
        {"level 2 .. folders", crafted::withLevel2Name(plain2, "evil.txt", "..\xFF..\xFF")},
        {"level 2 absolute folder",
         crafted::withLevel2Name(plain2, "evil.txt",
                                 "\xFF"
                                 "abs\xFF")},
    };
    // The folder directly above the target, where "../evil.txt" would land if it were followed.
    // Two levels up is m_dir itself, which is looked at separately.
    const QString outside = QFileInfo(target + "..").canonicalFilePath();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const unlha32::Extraction result = extractTo(saved(c.bytes));
        EXPECT_EQ(result.code, unlha32::Ok);
        // In every form of the name only the last part is used: folders, drive, root and ".." fall
        // away, and the file is still extracted with Ok.
        EXPECT_EQ(targetEntries(), QStringList{QStringLiteral("evil.txt")});
        EXPECT_EQ(readFile(target + "evil.txt"), QByteArray("payload"));
        EXPECT_FALSE(QFileInfo::exists(outside + "/evil.txt"));
        EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("evil.txt"))));
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/abs")));
        QFile::remove(target + "evil.txt");
    }

    // Here the last part is itself "..", so no file name remains once the folders are dropped. The
    // member is refused, and the detail shows the name as stored.
    const unlha32::Extraction unusable = extractTo(saved(crafted::withLevel0Name(plain0, "sub/..")));
    EXPECT_EQ(unusable.code, unlha32::UnusableName);
    EXPECT_EQ(unusable.detail, QStringLiteral("sub/.."));
    EXPECT_TRUE(targetEntries().isEmpty());
}

TEST_F(ArchiverTest, ReplacesFilesAndLinksOfTheSameNameWithoutFollowingThem)
{
    const QString archive = sampleArchive();
    const QString victim = m_dir.filePath(QStringLiteral("victim.txt"));
    ASSERT_TRUE(writeFile(victim, "keep me"));
    // Opening the target's name for writing would go through this link and overwrite the victim.
    // The extracted file has to take the link's place instead.
    ASSERT_TRUE(QFile::link(victim, target + "JRACDEN1.DAT"));
    ASSERT_TRUE(writeFile(target + "出馬表.txt", "an older card"));

    ASSERT_EQ(extractTo(archive).code, unlha32::Ok);

    EXPECT_EQ(readFile(victim), QByteArray("keep me"));
    // Being the right content is not enough: the entry itself has to be a regular file now, with
    // the link gone.
    EXPECT_FALSE(QFileInfo(target + "JRACDEN1.DAT").isSymLink());
    EXPECT_EQ(readFile(target + "JRACDEN1.DAT"), sampleFiles()[2].bytes);
    EXPECT_EQ(readFile(target + "出馬表.txt"), sampleFiles()[0].bytes);
}

TEST_F(ArchiverTest, PathsWithBlanks)
{
    const QString archive = sampleArchive();
    const QString blankArchive = m_dir.filePath(QStringLiteral("JRA VAN/race day 0612.lzh"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(blankArchive).path()));
    ASSERT_TRUE(QFile::copy(archive, blankArchive));
    // Blanks and Japanese characters in both paths go through the quoted command line, so a parser
    // that splits at blanks would take the wrong archive or target.
    target = m_dir.filePath(QStringLiteral("ぺるたん 2/Temp dir")) + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(target));

    const unlha32::Extraction result = extractTo(blankArchive);
    EXPECT_EQ(result.code, unlha32::Ok);
    EXPECT_EQ(result.files.size(), 3);
    EXPECT_EQ(readFile(target + "JRACDEN1.DAT"), sampleFiles()[2].bytes);
}

TEST_F(ArchiverTest, FailuresBeforeAnyMember)
{
    const QString archive = sampleArchive();
    ASSERT_TRUE(QDir().mkpath(target + "JRACDEN1.DAT"));  // a folder where the file should go
    ASSERT_TRUE(writeFile(m_dir.filePath(QStringLiteral("file")), "x"));
    // The first five cases fail before a member is reached. The last one gets through the two
    // small files and fails at JRACDEN1.DAT, whose name is taken by a folder.
    const struct {
        const char* what;
        QString commandLine;
        int code;
    } cases[] = {
        {"bad command line", QStringLiteral("x \"%1\" \"%2\"").arg(archive, target), unlha32::BadCommandLine},
        {"archive missing", extractCommand(m_dir.filePath(QStringLiteral("none.lzh")), target),
         unlha32::ArchiveUnreadable},
        {"archive is a folder", extractCommand(source, target), unlha32::ArchiveUnreadable},
        {"target missing", extractCommand(archive, m_dir.filePath(QStringLiteral("none/"))), unlha32::TargetMissing},
        {"target is a file", extractCommand(archive, m_dir.filePath(QStringLiteral("file/"))), unlha32::TargetMissing},
        {"cannot write", extractCommand(archive, target), unlha32::WriteFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(unlha32::extract(c.commandLine).code, c.code);
    }
    // What the last case leaves: the two files written before the failure, the folder in the way,
    // and no temporary file.
    EXPECT_EQ(
        targetEntries(),
        (QStringList{QStringLiteral("JRACDEN1.DAT"), QStringLiteral("ソフト.dat"), QStringLiteral("出馬表.txt")}));
    EXPECT_TRUE(QFileInfo(target + "JRACDEN1.DAT").isDir());
}

TEST_F(ArchiverTest, TheReportStaysWithinTheOutputBuffer)
{
    const QString command = extractCommand(sampleArchive(), target);
    std::array<char, 256> buffer{};
    // The size passed is one less than the array, and the array starts out zeroed, so the text
    // ends in a NUL inside it. The report names the files in archive order, one on a line.
    EXPECT_EQ(unlha32::run(nullptr, command, buffer.data(), 255), unlha32::Ok);
    EXPECT_EQ(sjis::toUnicode(buffer.data()), QStringLiteral("extracted\n出馬表.txt\nソフト.dat\nJRACDEN1.DAT"));

    // "extracted\n" and 出 (2 bytes) fill 12 of 13 bytes; 馬 would not fit before the NUL.
    buffer.fill('#');
    // Cutting the report does not change the code: the extraction itself went well. The cut falls
    // between characters, so no half of a double-byte one is left.
    EXPECT_EQ(unlha32::run(nullptr, command, buffer.data(), 13), unlha32::Ok);
    EXPECT_EQ(sjis::toUnicode(buffer.data()), QStringLiteral("extracted\n出"));
    // The first byte past the stated size still has its filler, so nothing was written beyond the
    // buffer.
    EXPECT_EQ(buffer[13], '#');

    buffer.fill('#');
    // A size of 1 has room for the closing NUL alone, and a failure's text is held to the size as
    // well.
    EXPECT_EQ(unlha32::run(nullptr, QStringLiteral("e"), buffer.data(), 1), unlha32::BadCommandLine);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(buffer[1], '#');
    // A null buffer of size 0 asks for no report; the extraction runs all the same.
    EXPECT_EQ(unlha32::run(nullptr, command, nullptr, 0), unlha32::Ok);
}

TEST_F(ArchiverTest, AHighRatioArchiveIsRefusedBeforeItsBigMemberIsWritten)
{
    // Has to stay above unlha32::kMaxExpandedBytes, or the member would be extracted. When that
    // bound is raised, this size has to follow.
    constexpr qint64 kBig = 300 * 1024 * 1024;
    ASSERT_TRUE(writeFile(source + "/JRACDEN1.DAT", "card"));
    QFile zeros(source + "/ZERO.DAT");  // sparse: no test writes hundreds of MiB
    ASSERT_TRUE(zeros.open(QIODevice::WriteOnly) && zeros.resize(kBig));
    zeros.close();
    const QString archive = m_dir.filePath(QStringLiteral("bomb.lzh"));
    ASSERT_TRUE(makeLhaArchive(archive, source, {QStringLiteral("JRACDEN1.DAT"), QStringLiteral("ZERO.DAT")}));
    QFile::remove(source + "/ZERO.DAT");
    ASSERT_LT(QFileInfo(archive).size(), 1024 * 1024);  // 300 MiB of zeros take a few KB
    // An older file under the refused member's name, which must come through unchanged.
    ASSERT_TRUE(writeFile(target + "ZERO.DAT", "yesterday's zeros"));

    const unlha32::Extraction result = extractTo(archive);

    // Going past the bound counts as a failure to write and not as damaged data. The small member
    // before the big one had room and stays extracted.
    EXPECT_EQ(result.code, unlha32::WriteFailed);
    EXPECT_EQ(result.detail, tooLarge("ZERO.DAT", unlha32::kMaxExpandedBytes));
    EXPECT_EQ(result.files, QStringList{QStringLiteral("JRACDEN1.DAT")});
    EXPECT_EQ(targetEntries(), (QStringList{QStringLiteral("JRACDEN1.DAT"), QStringLiteral("ZERO.DAT")}));
    EXPECT_EQ(readFile(target + "ZERO.DAT"), QByteArray("yesterday's zeros"));
}

TEST_F(ArchiverTest, TheMembersTogetherStayWithinTheBound)
{
    const QString archive = sampleArchive();
    quint64 total = 0;
    for (const SampleFile& file : sampleFiles())
        total += static_cast<quint64>(file.bytes.size());
    // The first file is 18 bytes in CP932 and the second 11. With a bound of 18 the first fits
    // exactly and the second is refused with nothing left to spend, so the bound is on the running
    // total and not on each member.
    const quint64 first = static_cast<quint64>(sampleFiles()[0].bytes.size());
    const QStringList all = namesOf(sampleFiles());
    const struct {
        const char* what;
        quint64 limit;
        int code;
        QString detail;
        QStringList files;
    } cases[] = {
        {"exactly the bound", total, unlha32::Ok, {}, all},
        {"one byte short for the last member", total - 1, unlha32::WriteFailed, tooLarge("JRACDEN1.DAT", total - 1),
         all.first(2)},
        {"room for the first member only", first, unlha32::WriteFailed, tooLarge("ソフト.dat", first), all.first(1)},
        {"no room at all", 1, unlha32::WriteFailed, tooLarge("出馬表.txt", 1), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Passes the bound explicitly, unlike extractTo, so the cases can work with small files.
        const unlha32::Extraction result = unlha32::extract(extractCommand(archive, target), c.limit);
        EXPECT_EQ(result.code, c.code);
        EXPECT_EQ(result.detail, c.detail);
        EXPECT_EQ(result.files, c.files);
        QStringList written = c.files;
        written.sort();
        EXPECT_EQ(targetEntries(), written);  // nothing of the refused member, no temporary file
        QDir(target).removeRecursively();
        QDir().mkpath(target);
    }
}

TEST_F(ArchiverTest, DecodingIntoMemoryHasTheChecksAndCodesOfExtraction)
{
    const QByteArray archive = readFile(sampleArchive());
    const crafted::Range data = crafted::level2Data(archive, "-lh5-");
    QByteArray flipped = archive;
    flipped[data.start + data.length / 2] = static_cast<char>(~flipped[data.start + data.length / 2]);
    const quint64 first = static_cast<quint64>(sampleFiles()[0].bytes.size());
    // 8 × 4096 = 32768 bytes of real contents, so the headers edited below state too little with
    // 1000 and too much with 40000.
    ASSERT_TRUE(writeFile(source + "/CARD.DAT", QByteArray("JRACDEN1").repeated(4096)));
    const QString level0 = m_dir.filePath(QStringLiteral("card.lzh"));
    ASSERT_TRUE(makeLhaArchive(level0, source, {QStringLiteral("CARD.DAT")}, QStringLiteral("0o5y")));
    const QByteArray card = readFile(level0);
    // All archives are written while this table is built, before the loop runs, so those with
    // different bytes need names of their own. The two that share the default name hold the same
    // bytes.
    const struct {
        const char* what;
        QString path;
        quint64 limit;
    } cases[] = {
        {"a header stating less than its data holds",
         saved(crafted::withLevel0Length(card, 1000), QStringLiteral("under.lzh")), unlha32::kMaxExpandedBytes},
        {"a header stating more than its data holds",
         saved(crafted::withLevel0Length(card, 40000), QStringLiteral("over.lzh")), unlha32::kMaxExpandedBytes},
        {"a sound archive", saved(archive), unlha32::kMaxExpandedBytes},
        {"a damaged member", saved(flipped, QStringLiteral("flipped.lzh")), unlha32::kMaxExpandedBytes},
        {"cut inside a member", saved(archive.left(data.start + 10), QStringLiteral("cut.lzh")),
         unlha32::kMaxExpandedBytes},
        {"past the bound", saved(archive), first},
        {"no such file", m_dir.filePath(QStringLiteral("missing.lzh")), unlha32::kMaxExpandedBytes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both ways get the same path and the same bound, and code, detail and file list are
        // compared with each other instead of with fixed values, so the two cannot drift apart
        // unnoticed.
        const unlha32::MemoryExtraction decoded = unlha32::extractToMemory(c.path, c.limit);
        const unlha32::Extraction written = unlha32::extract(extractCommand(c.path, target), c.limit);
        EXPECT_EQ(decoded.result.code, written.code);
        EXPECT_EQ(decoded.result.detail, written.detail);
        EXPECT_EQ(decoded.result.files, written.files);
        if (written.code != unlha32::Ok) {
            // On failure no contents are handed out, not even of members decoded before the fault,
            // although the list of files still names those.
            EXPECT_TRUE(decoded.members.isEmpty());
            continue;
        }
        // Comes before the contents so that a missing member cannot slip by: the loop below only
        // looks at the members that are there.
        ASSERT_EQ(decoded.members.size(), written.files.size());
        for (const unlha32::MemberFile& member : decoded.members)
            EXPECT_EQ(member.data, readFile(target + member.fileName)) << member.fileName.toStdString();
    }
}

TEST_F(ArchiverTest, AHeaderThatStatesLessThanItsDataHoldsIsHeldToIt)
{
    // Not zeros: their CRC is zero however many there are, and the cut member would pass.
    ASSERT_TRUE(writeFile(source + "/CARD.DAT", QByteArray("JRACDEN1").repeated(512 * 1024)));
    const QString archive = m_dir.filePath(QStringLiteral("card.lzh"));
    ASSERT_TRUE(makeLhaArchive(archive, source, {QStringLiteral("CARD.DAT")}, QStringLiteral("0o5y")));
    const QByteArray understated = crafted::withLevel0Length(readFile(archive), 1000);

    // The stated 1000 bytes fit within 4096, so the member is not refused for its size. Decoding
    // then has to stop at the stated length, and the CRC of the cut data does not match:
    // DamagedData and not WriteFailed.
    const unlha32::Extraction result = unlha32::extract(extractCommand(saved(understated), target), 4096);

    EXPECT_EQ(result.code, unlha32::DamagedData);
    EXPECT_EQ(result.detail, QStringLiteral("CARD.DAT"));
    EXPECT_TRUE(targetEntries().isEmpty());
}

TEST_F(ArchiverTest, LongMemberNamesAreCutInDetailsAndReports)
{
    ASSERT_TRUE(writeFile(source + "/evil.txt", "payload"));
    const QString level2 = m_dir.filePath(QStringLiteral("level2.lzh"));
    ASSERT_TRUE(makeLhaArchive(level2, source, {QStringLiteral("evil.txt")}, QStringLiteral("2zy")));
    const QByteArray plain = readFile(level2);
    // A name the file system refuses, and one that is no file name at all.
    const QByteArray ascii = QByteArray("A").repeated(60000);
    // 253 bytes before the ellipsis would end inside the 127th 表.
    const QByteArray doubleByte = sjis::fromUnicode(QStringLiteral("表")).repeated(30000);
    // The third name is as long as the first, but its last part is "..", so it is refused as a
    // name before any file is tried. Its detail has to be cut in the same way.
    const struct {
        const char* what;
        QByteArray stored;
        int code;
    } cases[] = {
        {"60,000 ASCII bytes", ascii, unlha32::WriteFailed},
        {"double-byte characters across the cut", doubleByte, unlha32::WriteFailed},
        {"a long path to ..", ascii + "/..", unlha32::UnusableName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString archive = saved(crafted::withLevel2Name(plain, c.stored));
        const QString name = sjis::toUnicode(c.stored);

        const unlha32::Extraction result = extractTo(archive);
        EXPECT_EQ(result.code, c.code);
        EXPECT_LE(sjis::byteLength(result.detail), unlha32::kShownNameBytes);
        ASSERT_TRUE(result.detail.endsWith(QStringLiteral("…")));
        // The ellipsis is one character of the string, so taking one off leaves what has to be an
        // unchanged beginning of the stored name.
        EXPECT_TRUE(name.startsWith(result.detail.chopped(1)));
        // The ellipsis takes two bytes in CP932. After 253 ASCII bytes the detail has 255; with
        // double-byte characters it stops at 126 of them, 252 bytes, and has 254. The lower limit
        // allows for that lost byte but not for a much shorter cut.
        EXPECT_GE(sjis::byteLength(result.detail), unlha32::kShownNameBytes - 3);
        EXPECT_TRUE(targetEntries().isEmpty());

        // Larger than the 60,000 bytes of the name, so the name's shortness in the report comes
        // from the cut detail and not from the end of the buffer.
        QByteArray report(70000, '#');
        EXPECT_EQ(
            unlha32::run(nullptr, extractCommand(archive, target), report.data(), static_cast<quint32>(report.size())),
            c.code);
        const QString text = sjis::toUnicode(report.constData());
        EXPECT_EQ(text, unlha32::codeText(c.code) + QStringLiteral(": ") + result.detail);

        const testsupport::ProgramRun run = runPertn(
            {QStringLiteral("extract"), archive, QStringLiteral("--to"), target});
        EXPECT_EQ(run.exitCode, c.code);
        EXPECT_TRUE(run.err.contains(result.detail)) << run.err.left(400).toStdString();
        // Bounds the whole message: a full name printed anywhere beside the cut detail would go
        // far past 400.
        EXPECT_LT(run.err.size(), 400);
    }
}

}  // namespace

// Decoded files written into a folder are what extracting the archive there writes, with the same
// modes and the same care for what is in the way: a link is replaced, not followed; a folder of
// the name stops the run with nothing else left behind.
TEST_F(ArchiverTest, DecodedFilesAreWrittenAsTheArchiverWritesThem)
{
    const QString archive = sampleArchive();
    const unlha32::MemoryExtraction decoded = unlha32::extractToMemory(archive);
    ASSERT_EQ(decoded.result.code, unlha32::Ok);
    // A second folder that the archiver itself fills, as the pattern to compare against. The usual
    // target is left for writeFiles.
    const QString extracted = m_dir.filePath(QStringLiteral("extracted")) + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(extracted));
    ASSERT_EQ(unlha32::extract(extractCommand(archive, extracted)).code, unlha32::Ok);
    const QString victim = m_dir.filePath(QStringLiteral("victim.txt"));
    ASSERT_TRUE(writeFile(victim, "keep me"));
    // The same trap as for the archiver: writing through the link would change the victim.
    ASSERT_TRUE(QFile::link(victim, target + "JRACDEN1.DAT"));

    const unlha32::Extraction written = unlha32::writeFiles(decoded.members, target);

    EXPECT_EQ(written.code, unlha32::Ok);
    EXPECT_EQ(written.files, namesOf(sampleFiles()));
    EXPECT_EQ(readFile(victim), QByteArray("keep me"));
    for (const QString& name : namesOf(sampleFiles())) {
        EXPECT_FALSE(QFileInfo(target + name).isSymLink()) << name.toStdString();
        EXPECT_EQ(readFile(target + name), readFile(extracted + name)) << name.toStdString();
        // Compared with the extracted file and not with fixed modes, so the check holds whatever
        // modes the archiver gives.
        EXPECT_EQ(QFileInfo(target + name).permissions(), QFileInfo(extracted + name).permissions());
    }
    EXPECT_EQ(targetEntries().size(), 3);

    // The second of the three names is blocked by a folder. The first file is written again, then
    // the run stops, and the third is not reached.
    ASSERT_TRUE(QFile::remove(target + "ソフト.dat"));
    ASSERT_TRUE(QDir().mkpath(target + "ソフト.dat"));
    const unlha32::Extraction blocked = unlha32::writeFiles(decoded.members, target);
    EXPECT_EQ(blocked.code, unlha32::WriteFailed);
    // The detail of this failure is the full path of the blocked file, not just the member's name.
    EXPECT_EQ(blocked.detail, target + "ソフト.dat");
    EXPECT_EQ(blocked.files, QStringList{QStringLiteral("出馬表.txt")});
    EXPECT_TRUE(QFileInfo(target + "ソフト.dat").isDir());
    // The first file, the folder in the way, and JRACDEN1.DAT still lying there from the
    // successful run above.
    EXPECT_EQ(targetEntries().size(), 3);  // no temporary left

    // The target folder is not created when it is missing; the call answers with the same code as
    // an extraction would.
    EXPECT_EQ(unlha32::writeFiles(decoded.members, m_dir.filePath(QStringLiteral("none"))).code,
              unlha32::TargetMissing);
}
