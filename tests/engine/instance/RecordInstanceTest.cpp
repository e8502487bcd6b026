/*
 * Drives the mlreport C interface on record instances and reads the resulting file back with a
 * small independent parser, so the byte layout is tested as well as the return codes. The fixture
 * keeps a temporary folder, a compiled form and the open handle. A test creates the instance,
 * issues calls, closes it and only then hands the path to readRecord, because the record file
 * appears at the close. readRecord splits the file into header, indexes, marks, names and streams
 * and passes the last stream to readCalls. A derived fixture limits file sizes to make writes fail
 * at chosen moments.
 */
#include "engine/include/mlreport.h"
#include "support/FileSizeLimit.h"
#include "tests/engine/support/FormFixture.h"
#include "tests/engine/support/WindowOnPrintServer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

namespace {

// Header fields up to offset 48, then five text slots of 33 bytes: 48 + 165 = 213, and the indexes
// start at 216.
constexpr int kRecordHeader = 216;

// Reads four little-endian bytes at any alignment. There is no range check here, so offset + 4
// must lie within bytes.
int32_t i32(const QByteArray& bytes, qsizetype offset)
{
    return qFromLittleEndian<int32_t>(bytes.constData() + offset);
}

int16_t i16(const QByteArray& bytes, qsizetype offset)
{
    return qFromLittleEndian<int16_t>(bytes.constData() + offset);
}

// One recorded call: its number, its fixed block and its texts.
struct Call {
    int number = 0;
    QByteArray block;
    QList<QByteArray> texts;
    qsizetype end = 0;  // offset in the call stream just past the call
};

// The blocks the calls of this test record: their size and where their text lengths are.
struct BlockLayout {
    // Bytes of the fixed block, not counting the two-byte call number in front of it.
    int size;
    // Offsets within the block of the 16-bit text lengths. Their order here is the order in which
    // the texts follow the block.
    std::vector<int> lengthsAt;
};
// Keyed by call number. Number 15, for example, has an 8-byte block with lengths at 4 and 6, so
// two texts follow it. A test that records a call with a new number needs an entry here, or
// readCalls rejects the whole stream.
const std::map<int, BlockLayout> kLayouts = {
    {1, {4, {0, 2}}}, {2, {6, {0, 4}}}, {3, {4, {0, 2}}}, {4, {4, {0, 2}}}, {5, {4, {0, 2}}},  {6, {8, {}}},
    {7, {4, {2}}},    {11, {0, {}}},    {13, {0, {}}},    {14, {16, {4}}},  {15, {8, {4, 6}}}, {17, {2, {0}}},
    {18, {0, {}}},    {19, {0, {}}},    {20, {0, {}}},    {21, {2, {}}},
};

// A file carried inside the record; the name is the path bytes the caller passed, not a bare file
// name.
struct Embedded {
    QByteArray name;
    QByteArray bytes;
};

// A position in the call stream and the number of bytes since the mark before it, stored as two
// 32-bit values.
struct Mark {
    int32_t offset = 0;
    int32_t bytes = 0;
};

// The record file as an outside reader takes it; nullopt for anything that does not add up.
struct RecordFile {
    int32_t width = 0;
    int32_t height = 0;
    QList<QByteArray> textSlots;
    std::vector<Embedded> forms;
    std::vector<Embedded> images;
    std::vector<Mark> marks;
    std::vector<Call> calls;

    // Call numbers in recorded order, so that a test can compare the whole sequence at once and
    // notice extra or missing calls.
    std::vector<int> numbers() const
    {
        std::vector<int> out;
        for (const Call& call : calls)
            out.push_back(call.number);
        return out;
    }
};

// Walks the stream call by call: a 16-bit number, the fixed block, then the texts without
// separators or terminators. "NAME" and "value" under number 1 take 2 + 4 + 4 + 5 = 15 bytes. An
// empty stream gives an empty list, not nullopt.
std::optional<std::vector<Call>> readCalls(const QByteArray& stream)
{
    std::vector<Call> calls;
    qsizetype at = 0;
    while (at < stream.size()) {
        if (at + 2 > stream.size())
            return std::nullopt;
        Call call;
        call.number = qFromLittleEndian<uint16_t>(stream.constData() + at);
        const auto layout = kLayouts.find(call.number);
        // An unknown number ends the reading, since without its block size the start of the next
        // call cannot be found.
        if (layout == kLayouts.end() || at + 2 + layout->second.size > stream.size())
            return std::nullopt;
        call.block = stream.mid(at + 2, layout->second.size);
        // From here on the position is at the first text, and each text moves it on by its own
        // length.
        at += 2 + layout->second.size;
        for (const int lengthAt : layout->second.lengthsAt) {
            const int16_t length = i16(call.block, lengthAt);
            // The length is signed, so a negative one must be refused before it reaches mid(),
            // which takes -1 as "up to the end".
            if (length < 0 || at + length > stream.size())
                return std::nullopt;
            call.texts.append(stream.mid(at, length));
            at += length;
        }
        call.end = at;
        calls.push_back(call);
    }
    return calls;
}

// The sections have no offsets of their own in the header: each starts where the one before ends,
// so they must be taken in file order. That order is form index, image index, marks, form names,
// image names, form stream, image stream, call stream.
std::optional<RecordFile> readRecord(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (bytes.size() < kRecordHeader || i32(bytes, 0) != 0x52F5 || i32(bytes, 4) != 0)
        return std::nullopt;
    RecordFile record;
    record.width = i32(bytes, 8);
    record.height = i32(bytes, 12);
    const int forms = i16(bytes, 24);
    const int32_t formBytes = i32(bytes, 28);
    const int images = i16(bytes, 32);
    const int32_t imageBytes = i32(bytes, 36);
    const int marks = i16(bytes, 40);
    const int32_t callBytes = i32(bytes, 44);
    for (int slot = 0; slot < 5; ++slot) {
        // A slot is a fixed field of 33 bytes with a NUL-terminated text; the last one starts at
        // 48 + 4 * 33 = 180.
        const QByteArray field = bytes.mid(48 + slot * 33, 33);
        record.textSlots.append(field.left(field.indexOf('\0')));
    }
    qsizetype at = kRecordHeader;
    // Sixteen bytes in the file. The offsets count from the start of the entry's own stream and
    // own block of names, not from the start of the file.
    struct IndexEntry {
        int32_t offset, size, nameOffset, nameLength;
    };
    std::vector<IndexEntry> formIndex, imageIndex;
    // Both indexes are read with the same running position, so forms must come before images in
    // this list.
    for (auto [index, count] : {std::pair{&formIndex, forms}, std::pair{&imageIndex, images}}) {
        for (int n = 0; n < count; ++n, at += 16)
            index->push_back({i32(bytes, at), i32(bytes, at + 4), i32(bytes, at + 8), i32(bytes, at + 12)});
    }
    for (int n = 0; n < marks; ++n, at += 8)
        record.marks.push_back({i32(bytes, at), i32(bytes, at + 4)});
    // The header gives no size for the blocks of names, so it is the sum of the name lengths in
    // the index. This holds as long as names are stored back to back, one per entry.
    const auto namesLength = [](const std::vector<IndexEntry>& index) {
        qsizetype length = 0;
        for (const IndexEntry& e : index)
            length += e.nameLength;
        return length;
    };
    const QByteArray formNames = bytes.mid(at, namesLength(formIndex));
    at += formNames.size();
    const QByteArray imageNames = bytes.mid(at, namesLength(imageIndex));
    at += imageNames.size();
    const QByteArray formStream = bytes.mid(at, formBytes);
    const QByteArray imageStream = bytes.mid(at + formBytes, imageBytes);
    // Takes everything that is left, so the size check that follows catches a cut-off file as well
    // as surplus bytes at the end.
    const QByteArray callStream = bytes.mid(at + formBytes + imageBytes);
    if (callStream.size() != callBytes)
        return std::nullopt;
    for (const IndexEntry& e : formIndex)
        record.forms.push_back({formNames.mid(e.nameOffset, e.nameLength), formStream.mid(e.offset, e.size)});
    for (const IndexEntry& e : imageIndex)
        record.images.push_back({imageNames.mid(e.nameOffset, e.nameLength), imageStream.mid(e.offset, e.size)});
    std::optional<std::vector<Call>> calls = readCalls(callStream);
    if (!calls)
        return std::nullopt;
    record.calls = std::move(*calls);
    return record;
}

// In this raw string the \t stays a backslash and a letter; formfixture::compile receives the same
// two characters as from "\\t" in an ordinary literal.
const QString kForm = QStringLiteral(R"(form
page key="P" paper=5 orientation=1 width=11906 height=16838
data definition="NAME\t@@@@@@@@" x=1440 y=2880 width=1440 height=720
)");

// A file that cannot be opened and an empty one both give an empty array, so compare the result
// only with content known not to be empty.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Record instances on a window of this process; the reference context is the default printer.
class RecordInstance : public WindowOnPrintServer {
protected:
    void SetUp() override
    {
        WindowOnPrintServer::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be asked for
        // again here.
        if (IsSkipped())
            return;
        m_form = m_forms.write(QStringLiteral("rec.mfm"), formfixture::compile(kForm));
    }
    void TearDown() override
    {
        // Reached with an open handle when a test stops at a failed assertion. It runs before the
        // members are destroyed, so the instance is closed while its folder still exists.
        if (m_handle > 0)
            mlClose(m_handle);
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }
    QByteArray output() const { return QFile::encodeName(path(QStringLiteral("out.rec"))); }
    // The working streams have a $ in their names and the record file has not. QDir sorts by name
    // by default, which lets a test compare the list in a fixed order.
    QStringList temporaries() const
    {
        return QDir(m_dir.path()).entryList({QStringLiteral("*$*")}, QDir::Files | QDir::Hidden);
    }
    // The sizes 1234 and 5678 differ so that a swap of width and height in the header would show.
    void create()
    {
        m_handle = mlCreate(ML_KIND_RECORD, window(), 0, 0, 1234, 5678, output().constData());
        ASSERT_GT(m_handle, 0) << "open error " << mlGetOpenError();
    }
    // Clears the handle before the result is known, so TearDown does not close it a second time,
    // even after a close that reported an error.
    int32_t close() { return mlClose(std::exchange(m_handle, 0)); }

    QTemporaryDir m_dir;
    formfixture::FormFolder m_forms;
    QByteArray m_form;
    int32_t m_handle = 0;
};

// Besides the calls made in between, the creation records number 11 and the close number 13. The
// sequence expected below therefore has two entries more than the accepted calls.
TEST_F(RecordInstance, ADocumentIsRecordedCallByCall)
{
    create();
    EXPECT_EQ(temporaries(),
              (QStringList{QStringLiteral("out.rec.$rtmp1$"), QStringLiteral("out.rec.$rtmp2$"),
                           QStringLiteral("out.rec.$rtmp3$")}));
    ASSERT_EQ(mlSetString(m_handle, ML_TEXT_SLOT_1, "first slot"), 0);
    ASSERT_EQ(mlSetForm(m_handle, m_form.constData(), 1, "", 100, 0, 0), 0);
    ASSERT_EQ(mlStartDoc(m_handle, "recorded", ""), 0);
    ASSERT_EQ(mlSetFieldText(m_handle, "NAME", "value"), 0);
    ASSERT_EQ(mlDrawForm(m_handle, ML_PART_VARIABLE), 0);
    ASSERT_EQ(mlEndPage(m_handle), 0);
    // The same form again: embedded once, named by its first place.
    ASSERT_EQ(mlSetForm(m_handle, m_form.constData(), 0, "P", 50, 0, 0), 0);
    ASSERT_EQ(mlSetLong(m_handle, ML_FRAME, 1), 0);
    // The page was ended above, and neither mlSetForm nor mlSetLong starts another.
    ASSERT_EQ(mlEndPage(m_handle), ML_ERR_PAGE_NOT_STARTED);  // refused: not recorded
    ASSERT_EQ(mlSetLong(m_handle, 10, 1), ML_ERR_PARAMETER);  // refused: not recorded
    ASSERT_EQ(mlEndDoc(m_handle), 0);
    // The document has ended, but the file takes its final name only at the close.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("out.rec"))));
    ASSERT_EQ(close(), 0);
    EXPECT_TRUE(temporaries().isEmpty()) << temporaries().join(u' ').toStdString();

    const std::optional<RecordFile> record = readRecord(path(QStringLiteral("out.rec")));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->width, 1234);
    EXPECT_EQ(record->height, 5678);
    // The slot text is found twice in the file: in the header and in the recorded call with number
    // 7.
    EXPECT_EQ(record->textSlots, (QList<QByteArray>{"first slot", "", "", "", ""}));
    EXPECT_EQ(record->numbers(), (std::vector<int>{11, 7, 14, 17, 1, 21, 18, 14, 6, 19, 13}));

    const std::vector<Call>& calls = record->calls;
    EXPECT_EQ(i16(calls[1].block, 0), ML_TEXT_SLOT_1);
    EXPECT_EQ(calls[1].texts, QList<QByteArray>{"first slot"});
    EXPECT_EQ(calls[3].texts, QList<QByteArray>{"recorded"});
    EXPECT_EQ(calls[4].texts, (QList<QByteArray>{"NAME", "value"}));
    EXPECT_EQ(i16(calls[5].block, 0), ML_PART_VARIABLE);
    // mlSetForm: form index, page, key length, scale, offsets; then the key.
    EXPECT_EQ(i16(calls[2].block, 0), 1);
    EXPECT_EQ(i16(calls[2].block, 2), 1);
    // Index 1 again: form indexes count from 1, and loading the form a second time adds no entry.
    // Page 0 goes with the key "P" here, where the first call had page 1 and an empty key.
    EXPECT_EQ(i16(calls[7].block, 0), 1);
    EXPECT_EQ(i16(calls[7].block, 2), 0);
    EXPECT_EQ(i16(calls[7].block, 6), 50);
    EXPECT_EQ(calls[7].texts, QList<QByteArray>{"P"});
    EXPECT_EQ(i16(calls[8].block, 0), ML_FRAME);
    EXPECT_EQ(i32(calls[8].block, 4), 1);

    ASSERT_EQ(record->forms.size(), 1u);
    EXPECT_EQ(record->forms[0].name, m_form);
    EXPECT_EQ(record->forms[0].bytes, fileBytes(QFile::decodeName(m_form)));
    EXPECT_TRUE(record->images.empty());

    // Marks after mlStartDoc, after mlEndPage and at the close, each counting the bytes since the last.
    ASSERT_EQ(record->marks.size(), 3u);
    // The second mark spans calls 4 to 6, 15 + 4 + 2 = 21 bytes; the third spans calls 7 to 10, 19
    // + 10 + 2 + 2 = 33 bytes.
    const qsizetype marked[] = {calls[3].end, calls[6].end, calls[10].end};
    int32_t previous = 0;
    for (std::size_t n = 0; n < 3; ++n) {
        EXPECT_EQ(record->marks[n].offset, marked[n]) << n;
        EXPECT_EQ(record->marks[n].bytes, marked[n] - previous) << n;
        previous = record->marks[n].offset;
    }
}

// The file is embedded before the field is looked up, so ML_ERR_NO_FIELD does not keep the image
// out of the record.
TEST_F(RecordInstance, AnImageIsEmbeddedOncePerName)
{
    QFile image(path(QStringLiteral("pic.bmp")));
    ASSERT_TRUE(image.open(QIODevice::WriteOnly));
    image.write("image bytes");
    // Closed here so that the content is on disk before the engine reads it.
    image.close();
    const QByteArray imageName = QFile::encodeName(image.fileName());
    create();
    ASSERT_EQ(mlSetForm(m_handle, m_form.constData(), 1, "", 100, 0, 0), 0);
    ASSERT_EQ(mlStartDoc(m_handle, "images", ""), 0);
    // The form has no image field; the call passed its own checks and is recorded all the same.
    for (int round = 0; round < 2; ++round)
        EXPECT_EQ(mlSetFieldImage(m_handle, "NAME", imageName.constData()), ML_ERR_NO_FIELD);
    // No such file exists, yet the call is recorded with the name as given; only the embedded
    // image is absent.
    EXPECT_EQ(mlSetFieldImage(m_handle, "NAME", "missing.bmp"), ML_ERR_NO_FIELD);
    ASSERT_EQ(mlEndPage(m_handle), 0);
    ASSERT_EQ(mlEndDoc(m_handle), 0);
    ASSERT_EQ(close(), 0);
    const std::optional<RecordFile> record = readRecord(path(QStringLiteral("out.rec")));
    ASSERT_TRUE(record);
    ASSERT_EQ(record->images.size(), 1u);
    EXPECT_EQ(record->images[0].name, imageName);
    EXPECT_EQ(record->images[0].bytes, "image bytes");
    EXPECT_EQ(record->numbers(), (std::vector<int>{11, 14, 17, 4, 4, 4, 18, 19, 13}));
    EXPECT_EQ(record->calls[5].texts, (QList<QByteArray>{"NAME", "missing.bmp"}));
}

// mlSetDevMode changes nothing on a record instance and is recorded: a settings list as its
// text, a settings file embedded in the form stream once and named by its place.
TEST_F(RecordInstance, PrinterSettingsAreRecordedListOrFile)
{
    QFile settings(path(QStringLiteral("landscape.dev")));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("settings bytes");
    settings.close();
    const QByteArray settingsName = QFile::encodeName(settings.fileName());
    create();
    // The form has to be loaded first: it takes place 1 in the form stream, which makes the
    // settings file number 2 below.
    ASSERT_EQ(mlSetForm(m_handle, m_form.constData(), 1, "", 100, 0, 0), 0);
    EXPECT_EQ(mlSetDevMode(m_handle, 1, "BB", "2,9,,,,3"), 0);
    EXPECT_EQ(mlSetDevMode(m_handle, 2, "", settingsName.constData()), 0);
    EXPECT_EQ(mlSetDevMode(m_handle, 1, "", settingsName.constData()), 0);
    ASSERT_EQ(close(), 0);

    const std::optional<RecordFile> record = readRecord(path(QStringLiteral("out.rec")));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->numbers(), (std::vector<int>{11, 14, 15, 15, 15, 13}));
    const std::vector<Call>& calls = record->calls;
    // Settings file index, mode, printer name length, settings list length; then the texts.
    EXPECT_EQ(i16(calls[2].block, 0), 0);
    EXPECT_EQ(i16(calls[2].block, 2), 1);
    EXPECT_EQ(calls[2].texts, (QList<QByteArray>{"BB", "2,9,,,,3"}));
    EXPECT_EQ(i16(calls[3].block, 0), 2);  // after the form, the first file of the form stream
    EXPECT_EQ(i16(calls[3].block, 2), 2);
    EXPECT_EQ(i16(calls[3].block, 6), 0);
    // Another mode with the same file refers to the same place, so the form stream ends up with
    // two entries for three settings calls.
    EXPECT_EQ(i16(calls[4].block, 0), 2);
    ASSERT_EQ(record->forms.size(), 2u);
    EXPECT_EQ(record->forms[1].name, settingsName);
    EXPECT_EQ(record->forms[1].bytes, "settings bytes");
}

// A fixed image item's file is embedded with the form that names it, once however often the form
// is loaded; an image field's file waits for the call that names it.
TEST_F(RecordInstance, FixedImageItemsTravelWithTheirForm)
{
    QFile image(path(QStringLiteral("logo.bmp")));
    ASSERT_TRUE(image.open(QIODevice::WriteOnly));
    image.write("logo bytes");
    image.close();
    const QByteArray imageName = QFile::encodeName(image.fileName());
    // LOGO is fixed and has the image path as the last part of its definition; PHOTO is not fixed
    // and names no file. No call fills PHOTO, so one image is expected in all.
    const QByteArray form = m_forms.write(
        QStringLiteral("logo.mfm"),
        formfixture::compile(
            QStringLiteral("form\npage key=\"P\" paper=5 orientation=1 width=11906 height=16838\n"
                           "big fixed=1 content=12 definition=\"LOGO\\t0\\t0\\t%1\" x=0 y=0 width=1440 height=1440\n"
                           "big fixed=0 content=12 definition=\"PHOTO\\t0\\t0\" x=0 y=1440 width=1440 height=1440\n")
                .arg(QString::fromUtf8(imageName))));
    create();
    ASSERT_EQ(mlSetForm(m_handle, form.constData(), 1, "", 100, 0, 0), 0);
    ASSERT_EQ(mlSetForm(m_handle, form.constData(), 1, "", 100, 0, 0), 0);
    ASSERT_EQ(close(), 0);
    const std::optional<RecordFile> record = readRecord(path(QStringLiteral("out.rec")));
    ASSERT_TRUE(record);
    ASSERT_EQ(record->images.size(), 1u);
    EXPECT_EQ(record->images[0].name, imageName);
    EXPECT_EQ(record->images[0].bytes, "logo bytes");
}

// The second creation must fail without touching the working streams, and the first instance must
// still close into a readable record.
TEST_F(RecordInstance, ASecondInstanceOnTheSamePathIsRefused)
{
    create();
    EXPECT_EQ(mlCreate(ML_KIND_RECORD, window(), 0, 0, 1, 1, output().constData()), ML_ERR_OPEN);
    EXPECT_EQ(mlGetOpenError(), ML_ERR_FILE_CREATE);
    // The refused instance left the first one's streams alone.
    EXPECT_EQ(temporaries().size(), 3);
    ASSERT_EQ(close(), 0);
    EXPECT_TRUE(readRecord(path(QStringLiteral("out.rec"))));
}

// The working streams lie beside the target, so a missing folder is noticed at mlCreate rather
// than at the close.
TEST_F(RecordInstance, StreamsThatCannotBeCreatedFailTheCreation)
{
    const QByteArray inMissingFolder = QFile::encodeName(path(QStringLiteral("missing/out.rec")));
    EXPECT_EQ(mlCreate(ML_KIND_RECORD, window(), 0, 0, 1, 1, inMissingFolder.constData()), ML_ERR_OPEN);
    EXPECT_EQ(mlGetOpenError(), ML_ERR_FILE_CREATE);
}

// A big image to embed, and the old record file that a failure must leave as it was.
class RecordWriteFaults : public RecordInstance {
protected:
    // Large enough to outweigh the rest of the record, so limits derived from it decide exactly
    // which write fails.
    static constexpr int kImageBytes = 20000;

    void SetUp() override
    {
        RecordInstance::SetUp();
        if (IsSkipped())
            return;
        // Both files here are closed by their destructors when SetUp returns, so their content is
        // written before a test begins.
        QFile image(path(QStringLiteral("big.bmp")));
        ASSERT_TRUE(image.open(QIODevice::WriteOnly));
        image.write(QByteArray(kImageBytes, 'i'));
        QFile old(path(QStringLiteral("out.rec")));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old record file");
    }
    QByteArray image() const { return QFile::encodeName(path(QStringLiteral("big.bmp"))); }
};

// The limit is set only after the document has ended, which leaves the assembling of the final
// file as the step that fails.
TEST_F(RecordWriteFaults, AFullFolderAtCloseIsReportedAndLeavesTheOldFile)
{
    create();
    ASSERT_EQ(mlStartDoc(m_handle, "doc", ""), 0);
    EXPECT_EQ(mlSetFieldImage(m_handle, "NAME", image().constData()), ML_ERR_NO_FIELD);
    ASSERT_EQ(mlEndPage(m_handle), 0);
    ASSERT_EQ(mlEndDoc(m_handle), 0);
    // Every stream fits; the whole file does not.
    const testsupport::FileSizeLimit limit(kImageBytes + 100);
    ASSERT_TRUE(limit.set());
    EXPECT_EQ(close(), ML_ERR_FILE_WRITE);
    EXPECT_EQ(fileBytes(path(QStringLiteral("out.rec"))), "old record file");
    // The working streams are removed after a failed close too.
    EXPECT_TRUE(temporaries().isEmpty()) << temporaries().join(u' ').toStdString();
}

TEST_F(RecordWriteFaults, AFullFolderDuringTheDocumentIsReportedByTheCall)
{
    create();
    ASSERT_EQ(mlStartDoc(m_handle, "doc", ""), 0);
    {
        // 10000 bytes against an image of 20000. The write error comes back in place of
        // ML_ERR_NO_FIELD, because embedding precedes the field lookup. The block ends the life of
        // the limit object before the document goes on.
        const testsupport::FileSizeLimit limit(kImageBytes / 2);
        ASSERT_TRUE(limit.set());
        EXPECT_EQ(mlSetFieldImage(m_handle, "NAME", image().constData()), ML_ERR_FILE_WRITE);
    }
    // The record goes on whole without the image and its call.
    ASSERT_EQ(mlEndPage(m_handle), 0);
    ASSERT_EQ(mlEndDoc(m_handle), 0);
    ASSERT_EQ(close(), 0);
    const std::optional<RecordFile> record = readRecord(path(QStringLiteral("out.rec")));
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->images.empty());
    // No number 4: a call whose image could not be embedded is left out, unlike one that merely
    // finds no field.
    EXPECT_EQ(record->numbers(), (std::vector<int>{11, 17, 18, 19, 13}));
}

}  // namespace
