/*
 * Drives metafile instances through the ml* calls and checks the spool file they leave on disk.
 * Tests create an instance on a path in a temporary folder, start a document, draw pages from a
 * compiled two-page form and then end, abort or close it. The result is read back by a small
 * parser that shares no code with the engine, so a change of the file layout shows up here. The
 * fixture remembers the handles it opened and closes them at teardown, so a test that closes one
 * itself must take it off that list first. A derived fixture puts an old file under the output
 * name and limits file sizes to make writes fail.
 */
#include "engine/include/mlreport.h"
#include "support/FileSizeLimit.h"
#include "tests/engine/support/FormFixture.h"
#include "tests/engine/support/WindowOnPrintServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// The fields read below end at 54 + 5 * 33 = 219, one byte before the page index begins.
constexpr int kSpoolHeader = 220;
// Three 32-bit numbers: offset, size and first size.
constexpr int kIndexEntry = 12;

// The spool file as an outside reader takes it: header, page index, pages.
struct SpoolFile {
    // The offset counts from the end of the index, not from the start of the file, so page one has
    // offset 0.
    struct Page {
        int32_t offset = 0;
        int32_t size = 0;
        int32_t firstSize = 0;
    };
    int32_t magic = 0;
    // Starts at -1, so the 0 the test expects can come from the file alone.
    int32_t reserved = -1;
    int32_t width = 0;
    int32_t height = 0;
    QByteArray docName;
    QList<QByteArray> textSlots;
    std::vector<Page> pages;
    QByteArray pageArea;

    // Needs n below pages.size(). A range that runs past the page area comes back shortened, which
    // looksLikeMetafile then notices by its size check.
    QByteArray page(std::size_t n) const { return pageArea.mid(pages[n].offset, pages[n].size); }
};

// Does no bounds check: the caller makes sure that four bytes exist at the offset.
int32_t i32(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<int32_t>(bytes.constData() + offset);
}

// Cuts a fixed-width field at its first NUL, so whatever fills the rest of the room is not
// compared.
QByteArray text(const QByteArray& bytes, int offset, int room)
{
    const QByteArray field = bytes.mid(offset, room);
    return field.left(field.indexOf('\0'));
}

// Gives nullopt when the file cannot be opened or is too short for its header or index. The magic
// number and the page offsets are not judged here; the tests compare them.
std::optional<SpoolFile> readSpool(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // Must come before the reads below, which take fixed offsets within the header.
    if (bytes.size() < kSpoolHeader)
        return std::nullopt;
    SpoolFile spool;
    spool.magic = i32(bytes, 0);
    spool.reserved = i32(bytes, 4);
    spool.width = i32(bytes, 8);
    spool.height = i32(bytes, 12);
    const int32_t count = i32(bytes, 16);
    // The count comes from the file, so it is widened before the multiplication to keep a huge
    // value from overflowing an int. Two pages need 220 + 2 * 12 = 244 bytes.
    if (count < 0 || bytes.size() < kSpoolHeader + qsizetype(count) * kIndexEntry)
        return std::nullopt;
    spool.docName = text(bytes, 20, 34);
    // The slots start at 54, 87, 120, 153 and 186.
    for (int slot = 0; slot < 5; ++slot)
        spool.textSlots.append(text(bytes, 54 + slot * 33, 33));
    for (int32_t n = 0; n < count; ++n) {
        const int at = kSpoolHeader + n * kIndexEntry;
        spool.pages.push_back({i32(bytes, at), i32(bytes, at + 4), i32(bytes, at + 8)});
    }
    // With two pages the area starts at byte 244; page offsets are relative to this point.
    spool.pageArea = bytes.mid(kSpoolHeader + count * kIndexEntry);
    return spool;
}

// An enhanced metafile starts with its header record (type 1) signed " EMF".
bool looksLikeMetafile(const QByteArray& bytes)
{
    // The length test comes first because it keeps the reads at 40 and 48 in bounds. The header's
    // own byte count must equal the slice, so a page cut at a wrong offset or size fails.
    return bytes.size() >= 88 && i32(bytes, 0) == 1 && bytes.mid(40, 4) == " EMF" && i32(bytes, 48) == bytes.size();
}

// A black box over the middle of an A4 page on page 1, a line of text on page 2.
const QString kTwoPages = QStringLiteral(R"(form colorMode=1
font number=3 trueType=1 name="ＭＳ 明朝" charSet=128
page key="BOX" paper=5 orientation=1 width=11906 height=16838
box x=2880 y=2880 width=5760 height=5760 pen=0 brush=1 color=0
page key="TEXT" paper=5 orientation=1 width=11906 height=16838
text text="metafile" font=3 size=200 widthPercent=100 x=1440 y=1440 width=8640 height=1440 lineSpacing=128 charSpacing=128
)");

// Metafile instances on a window of this process and the test server's default printer.
class MetafileInstance : public WindowOnPrintServer {
protected:
    void SetUp() override
    {
        WindowOnPrintServer::SetUp();
        // A skip in the base class returns from the base SetUp alone, so it has to be asked for
        // again here.
        if (IsSkipped())
            return;
        m_form = m_forms.write(QStringLiteral("two.mfm"), formfixture::compile(kTwoPages));
    }
    // Runs before the members are destroyed, so the instances are closed while the temporary
    // folder still exists.
    void TearDown() override
    {
        for (const int32_t handle : m_handles)
            mlClose(handle);
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }
    QByteArray output(const QString& name = QStringLiteral("out.spl")) const { return QFile::encodeName(path(name)); }
    QStringList entries() const
    {
        return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    // The temporaries named after the output, and any other file but the output and its lock.
    QStringList leftovers(const QString& name = QStringLiteral("out.spl")) const
    {
        QStringList left = entries();
        left.removeAll(name);
        left.removeAll(name + QStringLiteral(".lock"));
        return left;
    }
    int32_t create(const QByteArray& out, int32_t width = 21000, int32_t height = 29700)
    {
        // A refused creation is returned as it is, for the test to compare, but not remembered, so
        // teardown closes real handles only.
        const int32_t handle = mlCreate(ML_KIND_METAFILE, window(), 0, 0, width, height, out.constData());
        if (handle > 0)
            m_handles.push_back(handle);
        return handle;
    }
    // One page of the form.
    void drawPage(int32_t handle, const char* key) const
    {
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_EQ(mlSetForm(handle, m_form.constData(), 0, key, 100, 0, 0), 0);
        ASSERT_EQ(mlDrawForm(handle, ML_PART_ALL), 0);
        ASSERT_EQ(mlEndPage(handle), 0);
    }
    // Leaves the document open with both pages ended, so the caller decides when to end it. It
    // uses EXPECT because ASSERT cannot be used in a function that returns a value.
    int32_t twoPages(const QByteArray& out)
    {
        const int32_t handle = create(out);
        EXPECT_GT(handle, 0) << "open error " << mlGetOpenError();
        EXPECT_EQ(mlSetString(handle, ML_TEXT_SLOT_2, "second slot"), 0);
        EXPECT_EQ(mlStartDoc(handle, "two pages", ""), 0);
        drawPage(handle, "BOX");
        drawPage(handle, "TEXT");
        return handle;
    }

    QTemporaryDir m_dir;
    formfixture::FormFolder m_forms;
    QByteArray m_form;
    std::vector<int32_t> m_handles;
};

TEST_F(MetafileInstance, ATwoPageDocumentGivesTheSpoolFile)
{
    const int32_t handle = twoPages(output());
    // The pages wait in the temporaries until the document ends.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("out.spl"))));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("out.spl.$ctmp2$"))));
    ASSERT_EQ(mlEndDoc(handle), 0);

    const std::optional<SpoolFile> spool = readSpool(path(QStringLiteral("out.spl")));
    ASSERT_TRUE(spool);
    EXPECT_EQ(spool->magic, 0x52F4);
    EXPECT_EQ(spool->reserved, 0);
    EXPECT_EQ(spool->width, 21000);
    EXPECT_EQ(spool->height, 29700);
    EXPECT_EQ(spool->docName, "two pages");
    // Slot 2 is the second of the five, index 1; the unset ones read as empty.
    EXPECT_EQ(spool->textSlots, (QList<QByteArray>{"", "second slot", "", "", ""}));
    ASSERT_EQ(spool->pages.size(), 2u);
    EXPECT_EQ(spool->pages[0].offset, 0);
    // Pages lie back to back: the second starts where the first stops, and the area size below
    // shows that nothing follows the last.
    EXPECT_EQ(spool->pages[1].offset, spool->pages[0].size);
    for (const SpoolFile::Page& page : spool->pages)
        EXPECT_EQ(page.firstSize, page.size);
    EXPECT_EQ(spool->pageArea.size(), spool->pages[0].size + spool->pages[1].size);
    EXPECT_TRUE(looksLikeMetafile(spool->page(0)));
    EXPECT_TRUE(looksLikeMetafile(spool->page(1)));
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(u' ').toStdString();
}

// emf2svg reads each page back: the box page fills black, the text page holds its text.
TEST_F(MetafileInstance, EachPageReadsBackAsAMetafile)
{
    const int32_t handle = twoPages(output());
    ASSERT_EQ(mlEndDoc(handle), 0);
    const std::optional<SpoolFile> spool = readSpool(path(QStringLiteral("out.spl")));
    ASSERT_TRUE(spool);
    ASSERT_EQ(spool->pages.size(), 2u);
    QStringList svgs;
    for (std::size_t n = 0; n < spool->pages.size(); ++n) {
        const QString emf = path(QStringLiteral("page%1.emf").arg(n + 1));
        const QString svg = path(QStringLiteral("page%1.svg").arg(n + 1));
        QFile file(emf);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(spool->page(n));
        // Closing flushes the buffered bytes, which the converter, a separate process, must find
        // on disk.
        file.close();
        QProcess convert;
        convert.start(QStringLiteral("emf2svg-conv"), {QStringLiteral("-i"), emf, QStringLiteral("-o"), svg});
        // Also false when the converter cannot be started, so emf2svg-conv has to be on the search
        // path.
        ASSERT_TRUE(convert.waitForFinished(30000));
        ASSERT_EQ(convert.exitCode(), 0) << convert.readAllStandardError().toStdString();
        QFile read(svg);
        ASSERT_TRUE(read.open(QIODevice::ReadOnly));
        svgs.append(QString::fromUtf8(read.readAll()));
    }
    EXPECT_TRUE(svgs[0].contains(QStringLiteral("fill=\"#000000\""))) << svgs[0].toStdString();
    // The text page draws its glyphs in black, and is a page of its own.
    EXPECT_TRUE(svgs[1].contains(QStringLiteral("fill=\"#000000\""))) << svgs[1].toStdString();
    EXPECT_NE(svgs[0], svgs[1]);
}

struct CreationCase {
    // Becomes the suffix of the test name, so it must be unique and hold just letters, digits and
    // underscores.
    const char* what;
    int32_t width;
    int32_t height;
    const char* path;
};

class MetafileCreation : public MetafileInstance, public ::testing::WithParamInterface<CreationCase> { };

TEST_P(MetafileCreation, IsRefusedAsAParameterError)
{
    const CreationCase& c = GetParam();
    // Calls mlCreate directly because create() takes a QByteArray, whose constData() could not
    // pass the null path. The return value is the general refusal; the reason comes from
    // mlGetOpenError.
    EXPECT_EQ(mlCreate(ML_KIND_METAFILE, window(), 0, 0, c.width, c.height, c.path), ML_ERR_OPEN);
    EXPECT_EQ(mlGetOpenError(), ML_ERR_PARAMETER);
}

// Each case spoils one argument and keeps the others usable, so the refusal can be traced to that
// argument.
INSTANTIATE_TEST_SUITE_P(MetafileInstance, MetafileCreation,
                         ::testing::Values(CreationCase{"no_width", 0, 100, "/tmp/x.spl"},
                                           CreationCase{"negative_height", 100, -1, "/tmp/x.spl"},
                                           CreationCase{"no_path", 100, 100, nullptr},
                                           // Temporaries named after nothing would land anywhere.
                                           CreationCase{"empty_path", 100, 100, ""}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(MetafileInstance, TheDrawingContextIsThePagesMetafileWhileAPageLasts)
{
    const int32_t handle = create(output());
    ASSERT_GT(handle, 0);
    const int32_t printer = mlGetLong(handle, ML_GET_DC);
    ASSERT_EQ(mlStartDoc(handle, "doc", ""), 0);
    // The context has changed before anything is drawn: starting the document already opens page
    // 1.
    EXPECT_NE(mlGetLong(handle, ML_GET_DC), printer);
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("out.spl.$ctmp1$"))));
    ASSERT_EQ(mlEndPage(handle), 0);
    EXPECT_EQ(mlGetLong(handle, ML_GET_DC), printer);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("out.spl.$ctmp1$"))));
}

TEST_F(MetafileInstance, AnAbortedDocumentLeavesNoFile)
{
    const int32_t handle = create(output());
    ASSERT_GT(handle, 0);
    ASSERT_EQ(mlStartDoc(handle, "doc", ""), 0);
    drawPage(handle, "BOX");
    // The call fails for the unknown field, yet a page is open afterwards, so the abort meets one
    // finished page and one unfinished.
    ASSERT_EQ(mlSetFieldText(handle, "NONE", "x"), ML_ERR_NO_FIELD);  // starts page 2
    ASSERT_EQ(mlAbortDoc(handle), 0);
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(u' ').toStdString();
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("out.spl"))));
    // The next document starts afresh: one page.
    ASSERT_EQ(mlStartDoc(handle, "again", ""), 0);
    drawPage(handle, "TEXT");
    ASSERT_EQ(mlEndDoc(handle), 0);
    const std::optional<SpoolFile> spool = readSpool(path(QStringLiteral("out.spl")));
    ASSERT_TRUE(spool);
    // A count of 2 would mean that the aborted document's finished page was carried over.
    EXPECT_EQ(spool->pages.size(), 1u);
    EXPECT_EQ(spool->docName, "again");
}

TEST_F(MetafileInstance, CloseInsideAPageLeavesNoTemporaries)
{
    const int32_t handle = create(output());
    ASSERT_GT(handle, 0);
    ASSERT_EQ(mlStartDoc(handle, "doc", ""), 0);
    drawPage(handle, "BOX");
    ASSERT_EQ(mlSetFieldText(handle, "NONE", "x"), ML_ERR_NO_FIELD);
    // Emptied before the close, so teardown does not close the same handle again.
    m_handles.clear();
    ASSERT_EQ(mlClose(handle), 0);
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(u' ').toStdString();
}

TEST_F(MetafileInstance, ASecondInstanceOnTheSamePathIsRefused)
{
    const int32_t first = create(output());
    ASSERT_GT(first, 0);
    EXPECT_EQ(create(output()), ML_ERR_OPEN);
    EXPECT_EQ(mlGetOpenError(), ML_ERR_FILE_CREATE);
    // A record instance names its temporaries after the path too.
    EXPECT_EQ(mlCreate(ML_KIND_RECORD, window(), 0, 0, 100, 100, output().constData()), ML_ERR_OPEN);
    EXPECT_EQ(mlGetOpenError(), ML_ERR_FILE_CREATE);
    // Another path is free, and the path is free again once the first instance is closed.
    EXPECT_GT(create(output(QStringLiteral("other.spl"))), 0);
    // The first entry is the first instance: the refused creations added nothing, and the one on
    // other.spl was appended after it.
    m_handles.erase(m_handles.begin());
    ASSERT_EQ(mlClose(first), 0);
    EXPECT_GT(create(output()), 0);
}

// The old file under the output name, which a failed document must leave as it was.
class MetafileWriteFaults : public MetafileInstance {
protected:
    void SetUp() override
    {
        MetafileInstance::SetUp();
        if (IsSkipped())
            return;
        QFile old(path(QStringLiteral("out.spl")));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // The destructor closes the file when SetUp returns, so the old content is on disk before
        // a test creates its instance.
        old.write("old spool file");
    }
    QByteArray outputContent() const
    {
        QFile file(path(QStringLiteral("out.spl")));
        // A missing file reads as empty and so also fails the comparison with the old content.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(MetafileWriteFaults, AFullFolderAtTheDocumentEndIsReportedAndLeavesTheOldFile)
{
    // The size of the whole spool file, from a document written with room to spare.
    const int32_t measured = twoPages(output(QStringLiteral("measured.spl")));
    ASSERT_EQ(mlEndDoc(measured), 0);
    const qint64 whole = QFileInfo(path(QStringLiteral("measured.spl"))).size();
    ASSERT_GT(whole, kSpoolHeader);

    // Same title, slot text and pages as the measured document, so the same size is expected. It
    // is drawn before the limit is set, so its temporaries are written freely.
    const int32_t handle = twoPages(output());
    // The pages fit, the header and index on top of them do not.
    const testsupport::FileSizeLimit limit(rlim_t(whole - 1));
    ASSERT_TRUE(limit.set());
    EXPECT_EQ(mlEndDoc(handle), ML_ERR_FILE_WRITE);
    EXPECT_EQ(outputContent(), "old spool file");
    QStringList left = leftovers();
    // These belong to the measuring document, whose instance stays open until teardown.
    left.removeAll(QStringLiteral("measured.spl"));
    left.removeAll(QStringLiteral("measured.spl.lock"));
    EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();
}

TEST_F(MetafileWriteFaults, APageThatCannotBeWrittenIsReportedAndTheDocumentGoesOn)
{
    const int32_t handle = create(output());
    ASSERT_GT(handle, 0);
    ASSERT_EQ(mlStartDoc(handle, "doc", ""), 0);
    ASSERT_EQ(mlSetForm(handle, m_form.constData(), 0, "BOX", 100, 0, 0), 0);
    ASSERT_EQ(mlDrawForm(handle, ML_PART_ALL), 0);
    {
        // 64 bytes is less than the 88 that looksLikeMetafile asks of a page. The block confines
        // the limit to this one mlEndPage, since the next page has to be written.
        const testsupport::FileSizeLimit limit(64);
        ASSERT_TRUE(limit.set());
        EXPECT_EQ(mlEndPage(handle), ML_ERR_FILE_WRITE);
    }
    // The failed call has still ended the page, so there is none left to end.
    EXPECT_EQ(mlEndPage(handle), ML_ERR_PAGE_NOT_STARTED);
    drawPage(handle, "TEXT");
    ASSERT_EQ(mlEndDoc(handle), 0);
    const std::optional<SpoolFile> spool = readSpool(path(QStringLiteral("out.spl")));
    ASSERT_TRUE(spool);
    // The page that failed gets no index entry; the one counted here is the text page drawn after
    // it.
    ASSERT_EQ(spool->pages.size(), 1u);
    EXPECT_TRUE(looksLikeMetafile(spool->page(0)));
}

}  // namespace
