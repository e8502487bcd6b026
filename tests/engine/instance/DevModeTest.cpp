// Choosing a printer with settings, the printers and their settings, settings files, margins.
#include "engine/include/mlreport.h"
#include "platform/spooler/CupsTest.h"
#include "platform/spooler/DeviceSettings.h"
#include "platform/spooler/Jobs.h"
#include "tests/support/NodeFiles.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPageSetupDialog>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <cups/cups.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <thread>

namespace {

// The queues of scripts/cups-test-daemon.sh: PDF is the default, BB holds its jobs and has margins.
constexpr char kHeldQueue[] = "BB";

// The process id and the time in milliseconds keep jobs of separate runs apart by title. The tests
// themselves find a job by its id, not by this title.
QByteArray uniqueTitle(const char* what)
{
    return QStringLiteral("pertndev%1%2%3")
        .arg(QLatin1String(what))
        .arg(QCoreApplication::applicationPid())
        .arg(QDateTime::currentMSecsSinceEpoch())
        .toLatin1();
}

// What the server holds of a job, read back over IPP.
struct JobAttributes {
    // Tells a job the server did not return from one that merely lacks attributes, since both
    // leave the other members at their defaults.
    bool found = false;
    int orientation = 0;  // orientation-requested, 0 when absent
    QByteArray media;
    int copies = 0;  // 0 when absent
    int state = 0;
    QByteArray printerUri;
};

// Asks the server directly, over a connection of its own, so the answer doesn't depend on what the
// engine remembers. A failed connection or an error status returns a job with found false.
JobAttributes jobAttributes(int jobId)
{
    JobAttributes job;
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr);
    if (!http)
        return job;
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, "ipp://localhost/");
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    // cupsDoRequest frees the request, so only the response is left to delete.
    ipp_t* response = cupsDoRequest(http, request, "/jobs/");
    // The success codes of IPP run up to this one, which includes answers where some attributes
    // were ignored or in conflict.
    if (response && ippGetStatusCode(response) <= IPP_STATUS_OK_CONFLICTING) {
        job.found = true;
        if (ipp_attribute_t* a = ippFindAttribute(response, "orientation-requested", IPP_TAG_ENUM))
            job.orientation = ippGetInteger(a, 0);
        // The zero tag matches a value of whichever type, as media may come as a keyword or as a
        // name. The QByteArray copies the text, so it outlives ippDelete.
        if (ipp_attribute_t* a = ippFindAttribute(response, "media", IPP_TAG_ZERO))
            job.media = ippGetString(a, 0, nullptr);
        if (ipp_attribute_t* a = ippFindAttribute(response, "copies", IPP_TAG_INTEGER))
            job.copies = ippGetInteger(a, 0);
        if (ipp_attribute_t* a = ippFindAttribute(response, "job-state", IPP_TAG_ENUM))
            job.state = ippGetInteger(a, 0);
        if (ipp_attribute_t* a = ippFindAttribute(response, "job-printer-uri", IPP_TAG_URI))
            job.printerUri = ippGetString(a, 0, nullptr);
    }
    ippDelete(response);
    httpClose(http);
    return job;
}

// A printer instance of its own, closed at the end of the scope.
class PrinterInstance {
public:
    PrinterInstance() : m_handle(mlOpen(ML_KIND_PRINTER, 0, 0, 0)) { }
    ~PrinterInstance() { mlClose(m_handle); }
    // Copying is ruled out because the destructor closes the handle, and two copies would close it
    // twice.
    PrinterInstance(const PrinterInstance&) = delete;
    PrinterInstance& operator=(const PrinterInstance&) = delete;
    int32_t handle() const { return m_handle; }

    // The zeroed buffer makes an instance without a chosen printer compare equal to an empty
    // QByteArray.
    QByteArray device() const
    {
        char name[65] = {};
        mlGetString(m_handle, ML_GET_PRINTER_DEVICE, name);
        return name;
    }

private:
    int32_t m_handle;
};

// The text "(failed)" can equal no list of fields, so a failed call shows up in a comparison
// instead of passing as an empty list.
QByteArray printerDevMode(const char* printer)
{
    char buffer[128] = {};
    return mlGetPrinterDevMode(printer, sizeof buffer, buffer) == 0 ? QByteArray(buffer) : QByteArray("(failed)");
}

using DevMode = CupsTest;

// One settings list and what the job must then carry. Counting fields from 0, the orientation is
// field 0, the paper code field 1 and the copies field 5, so "2,9,,,,3" asks for landscape A4 in
// three copies. In ",,2000,1000" the length and width are in tenths of a millimetre, while the
// media name puts the width first: 100x200mm. An orientation of 0 expects the attribute to be
// absent.
struct JobCase {
    const char* printer;
    const char* settings;
    int orientation;
    const char* media;
    int copies;
};

// orientation-requested: 3 portrait, 4 landscape; media of the paper size codes 8, 9 and 13 (A3,
// A4, B5), or of the length and width in fields 2 and 3; copies 1 when the list leaves them.
const JobCase kJobCases[] = {
    {"", "2,9,,,,3", 4, "iso_a4_210x297mm", 3},
    {"BB", "2,9,,,,3", 4, "iso_a4_210x297mm", 3},
    {"BB", "1,8,,,,2", 3, "iso_a3_297x420mm", 2},
    {"BB", "\"1\",\"13\"", 3, "jis_b5_182x257mm", 1},
    {"BB", ",,2000,1000", 0, "custom_pertn_100x200mm", 1},
};

// The attributes are already on the server when mlStartDoc returns, so each job is read at once
// and then aborted without a page. An empty printer name must choose the default queue, PDF.
TEST_F(DevMode, SettingsListReachesTheJobAsItsAttributes)
{
    for (const JobCase& c : kJobCases) {
        SCOPED_TRACE(std::string(c.printer) + " \"" + c.settings + "\"");
        const PrinterInstance instance;
        ASSERT_GT(instance.handle(), 0);
        ASSERT_EQ(mlSetDevMode(instance.handle(), 1, c.printer, c.settings), 0);
        EXPECT_EQ(instance.device(), *c.printer ? QByteArray(c.printer) : QByteArray("PDF"));
        ASSERT_EQ(mlStartDoc(instance.handle(), uniqueTitle("list").constData(), nullptr), 0) << mlGetOpenError();
        const JobAttributes job = jobAttributes(mlGetLong(instance.handle(), ML_GET_JOB_ID));
        ASSERT_TRUE(job.found);
        // With the slash in front, a queue whose name merely ends in the same letters does not
        // match.
        EXPECT_TRUE(job.printerUri.endsWith('/' + instance.device())) << job.printerUri.constData();
        EXPECT_EQ(job.orientation, c.orientation);
        EXPECT_EQ(job.media, c.media);
        EXPECT_EQ(job.copies, c.copies);
        EXPECT_EQ(mlAbortDoc(instance.handle()), 0);
    }
}

// A second mlSetDevMode is refused even for the same printer or an empty name, and must not alter
// the settings. The job shows this: the refused "1,9" would have given portrait and one copy, not
// 4 and 3.
TEST_F(DevMode, HeldQueueKeepsTheJobWithItsSettingsAndThePrinterIsChosenOnce)
{
    const PrinterInstance instance;
    ASSERT_EQ(mlSetDevMode(instance.handle(), 1, kHeldQueue, "2,9,,,,3"), 0);
    EXPECT_EQ(mlSetDevMode(instance.handle(), 1, kHeldQueue, "1,9"), ML_ERR_PRINTER_CHOSEN);
    EXPECT_EQ(mlSetDevMode(instance.handle(), 1, "", "1,9"), ML_ERR_PRINTER_CHOSEN);
    ASSERT_EQ(mlStartDoc(instance.handle(), uniqueTitle("held").constData(), nullptr), 0);
    const int32_t jobId = mlGetLong(instance.handle(), ML_GET_JOB_ID);
    EXPECT_EQ(mlEndPage(instance.handle()), 0);
    ASSERT_EQ(mlEndDoc(instance.handle()), 0);

    // Read after mlEndDoc, since the queue holds the finished job instead of printing it.
    const JobAttributes job = jobAttributes(jobId);
    EXPECT_EQ(job.state, IPP_JSTATE_HELD);
    EXPECT_EQ(job.orientation, 4);
    EXPECT_EQ(job.media, "iso_a4_210x297mm");
    EXPECT_EQ(job.copies, 3);
    // Without this the held job would stay in the queue after the test.
    EXPECT_EQ(spooler::cancelJob(QString::fromLatin1(kHeldQueue), jobId), spooler::Error::None);
}

// A list has at most 13 fields, and a value must fit 16 bits, so 70000 is out of range. A refused
// call must leave no printer name and no context behind.
TEST_F(DevMode, RefusalsLeaveTheInstanceAsItWas)
{
    struct Refusal {
        const char* printer;
        const char* settings;
        int32_t result;
    };
    const Refusal refusals[] = {
        {"NoSuchQueue", "2,9", ML_ERR_PRINTER_NAME},
        {"BB", "", ML_ERR_PARAMETER},
        {"BB", nullptr, ML_ERR_PARAMETER},
        {"BB", "landscape", ML_ERR_PARAMETER},
        {"BB", "1,9,,,,,,,,,,,,1", ML_ERR_PARAMETER},  // 14 fields
        {"BB", "\"1,9", ML_ERR_PARAMETER},  // a quote never closed
        {"BB", "1,70000", ML_ERR_PARAMETER},  // beyond 16 bits
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(std::string(r.printer) + " \"" + (r.settings ? r.settings : "(null)") + "\"");
        // Each case needs a fresh instance, because the good call at the end of the loop chooses a
        // printer and that can be done once per instance.
        const PrinterInstance instance;
        EXPECT_EQ(mlSetDevMode(instance.handle(), 1, r.printer, r.settings), r.result);
        EXPECT_EQ(instance.device(), QByteArray());
        EXPECT_EQ(mlGetLong(instance.handle(), ML_GET_DC), 0);
        // Nothing was chosen: a good call still may choose.
        EXPECT_EQ(mlSetDevMode(instance.handle(), 1, "BB", "1,9"), 0);
    }
    EXPECT_EQ(mlSetDevMode(0, 1, "BB", "1,9"), ML_ERR_HANDLE);
}

// The calls succeed without effect: even the unknown queue, which a printer instance answers with
// ML_ERR_PRINTER_NAME, gives 0, and the window's context stays the same.
TEST_F(DevMode, WindowInstanceTakesNoSettings)
{
    QWidget window;
    window.resize(100, 100);
    const int32_t handle = mlOpen(ML_KIND_WINDOW, MLHWND(window.winId()), 0, 0);
    ASSERT_GT(handle, 0);
    const int32_t dc = mlGetLong(handle, ML_GET_DC);
    EXPECT_EQ(mlSetDevMode(handle, 1, "BB", "2,9,,,,3"), 0);
    EXPECT_EQ(mlSetDevMode(handle, 1, "NoSuchQueue", "2,9"), 0);
    EXPECT_EQ(mlGetLong(handle, ML_GET_DC), dc);
    char device[65] = {};
    EXPECT_EQ(mlGetString(handle, ML_GET_PRINTER_DEVICE, device), 0);
    EXPECT_EQ(mlClose(handle), 0);
}

// The result is 0 when the names were written, otherwise the size needed. That is 5 bytes of
// names, a comma and the closing zero: 7. Size 6 must leave the buffer untouched, size 0 may come
// with a null buffer, and 7 is an exact fit.
TEST_F(DevMode, PrinterNamesFollowTheSizeRule)
{
    // "BB,PDF": 2 + 3 bytes of names and one per printer.
    char buffer[16];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(mlGetPrinterName(6, buffer), 7);
    EXPECT_EQ(buffer[0], 'x');
    EXPECT_EQ(mlGetPrinterName(0, nullptr), 7);
    EXPECT_EQ(mlGetPrinterName(7, buffer), 0);
    EXPECT_STREQ(buffer, "BB,PDF");
}

// Margins come in tenths of a millimetre without the fraction: 6.35 mm is 63 and 12.7 mm is 127.
// In landscape the two change places, so the left margin becomes 127 and the top 63.
TEST_F(DevMode, MarginsOfTheQueuesPaperAreThePhysicalOffsets)
{
    struct MarginCase {
        const char* printer;
        const char* settings;
        int32_t left;
        int32_t top;
    };
    // BB's A4: 6.35 mm left and right, 12.7 mm top and bottom; landscape turns them a quarter.
    const MarginCase cases[] = {
        {"BB", "1,9", 63, 127},
        {"BB", "2,9", 127, 63},
        {"PDF", "1,9", 0, 0},
    };
    for (const MarginCase& c : cases) {
        SCOPED_TRACE(std::string(c.printer) + " " + c.settings);
        const PrinterInstance instance;
        ASSERT_EQ(mlSetDevMode(instance.handle(), 1, c.printer, c.settings), 0);
        EXPECT_EQ(mlGetLong(instance.handle(), ML_GET_MARGIN_LEFT), c.left);
        EXPECT_EQ(mlGetLong(instance.handle(), ML_GET_MARGIN_TOP), c.top);
    }
}

// Both outputs cannot be opened: one lies in a folder that does not exist, the other has a name of
// 256 letters where common Linux file systems allow 255 bytes. The failure must come from
// mlStartDoc, not from a later page, and the same instance must then still print to a good path.
TEST_F(DevMode, OutputFileThatCannotBeOpenedFailsAtTheStart)
{
    const QTemporaryDir dir;
    const QByteArray missingFolder = QFile::encodeName(dir.filePath(QStringLiteral("missing/out.pdf")));
    const QByteArray longName = QFile::encodeName(dir.filePath(QString(256, QLatin1Char('n'))));
    for (const QByteArray& output : {missingFolder, longName}) {
        SCOPED_TRACE(output.constData());
        const PrinterInstance instance;
        EXPECT_EQ(mlStartDoc(instance.handle(), "doc", output.constData()), ML_ERR_PRINT_START);
        EXPECT_NE(mlGetOpenError(), 0);
        // The instance stays opened, without a document.
        EXPECT_EQ(mlEndDoc(instance.handle()), ML_ERR_DOC_NOT_STARTED);
        const QByteArray good = QFile::encodeName(dir.filePath(QStringLiteral("good.pdf")));
        EXPECT_EQ(mlStartDoc(instance.handle(), "doc", good.constData()), 0);
        EXPECT_EQ(mlEndPage(instance.handle()), 0);
        EXPECT_EQ(mlEndDoc(instance.handle()), 0);
    }
}

// Runs the calls with a HOME and a CUPS server root of their own, so that the user's defaults go
// to a temporary folder: libcups reads its environment once for each thread, hence the thread of
// their own. `defaultPrinter` becomes the default there when not empty, as the system's options
// (the server root's lpoptions) name it.
void withPrivateDefaults(const QTemporaryDir& home, const std::function<void()>& calls,
                         const QByteArray& defaultPrinter = {})
{
    // Written before the thread starts, as libcups reads the file when the calls first ask for the
    // default printer.
    if (!defaultPrinter.isEmpty()) {
        QFile options(home.filePath(QStringLiteral("lpoptions")));
        ASSERT_TRUE(options.open(QIODevice::WriteOnly));
        options.write("Default " + defaultPrinter + '\n');
    }
    const ScopedCupsEnvironment homeGuard("HOME", QFile::encodeName(home.path()));
    const ScopedCupsEnvironment rootGuard("CUPS_SERVERROOT", QFile::encodeName(home.path()));
    std::thread thread(calls);
    // Joined while both guards are still in scope, so the calls run entirely under the temporary
    // folder. The join also lets the callers capture their locals by reference.
    thread.join();
}

// What the user's defaults hold: ~/.cups/lpoptions, where libcups writes them; empty when there is none.
QByteArray storedDefaults(const QTemporaryDir& home)
{
    QFile file(home.filePath(QStringLiteral(".cups/lpoptions")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Mode 1 applies the settings to the instance alone, while mode 2 also stores them for the user.
// Three steps show it: the defaults are unchanged after mode 1, they hold the list after mode 2,
// and an instance without settings of its own then prints with them. It runs under private
// defaults, so the account's own options are not touched.
TEST_F(DevMode, ModeOtherThanOneStoresTheUsersDefaults)
{
    const QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    withPrivateDefaults(
        home,
        [&] {
            // Compared only with itself after the mode 1 call, so the queue's own defaults need
            // not be known here.
            const QByteArray before = printerDevMode(kHeldQueue);
            {
                const PrinterInstance instance;
                ASSERT_EQ(mlSetDevMode(instance.handle(), 1, kHeldQueue, "2,9,,,,3"), 0);
            }
            EXPECT_EQ(printerDevMode(kHeldQueue), before) << "mode 1 changed the defaults";
            EXPECT_FALSE(storedDefaults(home).contains("orientation-requested"));

            {
                const PrinterInstance instance;
                ASSERT_EQ(mlSetDevMode(instance.handle(), 2, kHeldQueue, "2,9,,,,3"), 0);
            }
            // The answer has 13 fields whatever was set, hence 12 commas, with unset fields left
            // empty.
            EXPECT_EQ(printerDevMode(kHeldQueue), "2,9,,,,3,,,,,,,");
            const QByteArray stored = storedDefaults(home);
            // The dot stops at a line end, so the orientation must stand on the line of BB itself.
            // Either keyword will do, as the user's default printer is marked by Default in place
            // of Dest.
            EXPECT_TRUE(QRegularExpression(QStringLiteral("(Dest|Default) BB .*orientation-requested=4"))
                            .match(QString::fromUtf8(stored))
                            .hasMatch())
                << stored.constData();

            // A later instance on the printer, the user's default, without settings of its own,
            // prints with them.
            const PrinterInstance later;
            // No mlSetDevMode comes before this, so mlStartDoc itself has to choose the printer.
            // The lpoptions file written for this test makes that BB instead of PDF.
            ASSERT_EQ(mlStartDoc(later.handle(), uniqueTitle("defaults").constData(), nullptr), 0);
            EXPECT_EQ(later.device(), kHeldQueue);
            const JobAttributes job = jobAttributes(mlGetLong(later.handle(), ML_GET_JOB_ID));
            EXPECT_EQ(job.orientation, 4);
            EXPECT_EQ(job.media, "iso_a4_210x297mm");
            EXPECT_EQ(job.copies, 3);
            EXPECT_EQ(mlAbortDoc(later.handle()), 0);
        },
        kHeldQueue);
}

// The text is two digits and 12 commas, 14 characters, and with the closing zero fits 15 bytes.
// The size reported for a smaller buffer is 16, one more than the smallest that succeeds, unlike
// mlGetPrinterName, where the two are equal. An empty printer name is refused here, though
// mlSetDevMode takes it as the default.
TEST_F(DevMode, PrinterDevModeListsTheMarkedFieldsAndFollowsTheSizeRule)
{
    const QTemporaryDir home;
    withPrivateDefaults(home, [&] {
        {
            const PrinterInstance instance;
            ASSERT_EQ(mlSetDevMode(instance.handle(), 2, kHeldQueue, "1,9"), 0);
        }
        // 2 bytes of fields and 13: 15 needed; a buffer too small is left as it was.
        char buffer[32];
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(mlGetPrinterDevMode(kHeldQueue, 14, buffer), 16);
        EXPECT_EQ(mlGetPrinterDevMode(kHeldQueue, 0, buffer), 16);
        EXPECT_EQ(buffer[0], 'x');
        EXPECT_EQ(mlGetPrinterDevMode(kHeldQueue, 15, buffer), 0);
        EXPECT_STREQ(buffer, "1,9,,,,,,,,,,,");
        EXPECT_EQ(mlGetPrinterDevMode("NoSuchQueue", 32, buffer), ML_ERR_DRIVER_SETTINGS_READ);
        EXPECT_EQ(mlGetPrinterDevMode("", 32, buffer), ML_ERR_DRIVER_SETTINGS_READ);
    });
}

TEST_F(DevMode, QueueWithoutStoredSettingsMarksWhatItsDefaultsGive)
{
    // CUPS-PDF_opt.ppd: A4, one copy, colour.
    EXPECT_EQ(printerDevMode("PDF"), ",9,,,,1,,,2,,,,");
}

// Answers the next page set-up dialog: turns it to landscape and accepts, or cancels it.
void answerPageSetup(bool landscape)
{
    QTimer::singleShot(0, [landscape] {
        auto* dialog = qobject_cast<QPageSetupDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            // The dialog may not be up at the first turn of the event loop, so the same answer is
            // queued again until it is.
            answerPageSetup(landscape);
            return;
        }
        auto* button = dialog->findChild<QRadioButton*>(QStringLiteral("landscape"));
        // A dialog without the expected button is cancelled too: the modal loop then ends and the
        // test fails instead of hanging.
        if (!landscape || !button) {
            dialog->reject();
            return;
        }
        button->click();
        dialog->accept();
    });
}

// Makes a settings file through the dialog, then uses it on a new instance. The landscape click
// must come back as orientation 4 on the job, with the queue's A4 as its media.
TEST_F(DevMode, SettingsFileFromTheDialogChoosesItsPrinterAndSettings)
{
    const QTemporaryDir dir;
    const QByteArray file = QFile::encodeName(dir.filePath(QStringLiteral("bb.dev")));
    answerPageSetup(true);
    ASSERT_EQ(mlMakeDevFile(kHeldQueue, file.constData()), 0);
    QFile written(QString::fromLocal8Bit(file));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    ASSERT_EQ(bytes.size(), spooler::DeviceSettings::kPublicSize + spooler::DeviceSettings::kPrivateSize);
    // The length is given because the plain constructor would stop at the zero, which is part of
    // what is checked: the printer name and its end at the start of the file.
    EXPECT_EQ(bytes.left(3), QByteArray("BB\0", 3));

    // Without a printer name the file's own printer is chosen; the file may be found in the form folder.
    const PrinterInstance instance;
    ASSERT_EQ(mlSetString(instance.handle(), ML_FORM_FOLDER, QFile::encodeName(dir.path()).constData()), 0);
    // The folder "elsewhere" is not created; the file is found by its last component, bb.dev, in
    // the form folder set just above.
    ASSERT_EQ(mlSetDevMode(instance.handle(), 1, "", "elsewhere/bb.dev"), 0);
    EXPECT_EQ(instance.device(), kHeldQueue);
    ASSERT_EQ(mlStartDoc(instance.handle(), uniqueTitle("file").constData(), nullptr), 0);
    const JobAttributes job = jobAttributes(mlGetLong(instance.handle(), ML_GET_JOB_ID));
    EXPECT_EQ(job.orientation, 4);
    EXPECT_EQ(job.media, "iso_a4_210x297mm");
    EXPECT_EQ(mlAbortDoc(instance.handle()), 0);
}

// The changed byte makes the file's layout unknown. Its printer name is still used, so BB is
// chosen, but its settings are not: the orientation 2 written to the file must not reach the job,
// where the attribute stays absent.
TEST_F(DevMode, SettingsFileOfAnotherLayoutLeavesThePrintersOwn)
{
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("other.dev"));
    spooler::DeviceSettings other;
    other.deviceName = QStringLiteral("BB");
    other.set(spooler::Field::Orientation, 2);
    QByteArray bytes = other.toBytes();
    bytes[34] = 0x7F;  // another driver version
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    // Closed here so that the bytes are on disk before mlSetDevMode reads them.
    out.close();

    const PrinterInstance instance;
    ASSERT_EQ(mlSetDevMode(instance.handle(), 1, "", QFile::encodeName(path).constData()), 0);
    EXPECT_EQ(instance.device(), kHeldQueue);
    ASSERT_EQ(mlStartDoc(instance.handle(), uniqueTitle("other").constData(), nullptr), 0);
    EXPECT_EQ(jobAttributes(mlGetLong(instance.handle(), ML_GET_JOB_ID)).orientation, 0);
    EXPECT_EQ(mlAbortDoc(instance.handle()), 0);
}

// No dialog answer is prepared for the unknown and the null printer, so those calls have to fail
// before a dialog opens. A cancelled dialog has its own error and must leave no file behind.
TEST_F(DevMode, MakeDevFileFailures)
{
    const QTemporaryDir dir;
    const QByteArray file = QFile::encodeName(dir.filePath(QStringLiteral("x.dev")));
    EXPECT_EQ(mlMakeDevFile("NoSuchQueue", file.constData()), ML_ERR_PRINTER_OPEN);
    EXPECT_EQ(mlMakeDevFile(nullptr, file.constData()), ML_ERR_PRINTER_OPEN);
    answerPageSetup(false);
    EXPECT_EQ(mlMakeDevFile(kHeldQueue, file.constData()), ML_ERR_SETUP_DIALOG);
    EXPECT_FALSE(QFile::exists(QString::fromLocal8Bit(file)));
    answerPageSetup(true);
    const QByteArray missing = QFile::encodeName(dir.filePath(QStringLiteral("missing/x.dev")));
    EXPECT_EQ(mlMakeDevFile(kHeldQueue, missing.constData()), ML_ERR_FILE_CREATE);
    // Only a file is written over: a device, a FIFO or a folder stays as it was.
    for (const testsupport::Node node : testsupport::kNodes) {
        const QString path = dir.filePath(QString::fromLatin1(testsupport::nodeName(node)));
        // makeNode returns a message when it cannot make the node, and that kind is then skipped.
        if (!testsupport::makeNode(node, path).isEmpty())
            continue;
        SCOPED_TRACE(testsupport::nodeName(node));
        answerPageSetup(true);
        EXPECT_EQ(mlMakeDevFile(kHeldQueue, QFile::encodeName(path).constData()), ML_ERR_FILE_CREATE);
        EXPECT_TRUE(testsupport::nodeUnchanged(node, path));
    }
}

// A FIFO without a writer or an endless device under a settings file's name is refused at once,
// never waited on nor read.
TEST_F(DevMode, SettingsFileThatIsNoFileIsRefusedUnread)
{
    const QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("settings.dev"));
    ASSERT_EQ(testsupport::makeNode(testsupport::Node::Fifo, fifo), QString());
    const QByteArray fifoName = QFile::encodeName(fifo);
    // The list holds bare pointers, so fifoName has to live as long as the loop.
    for (const char* settings : {fifoName.constData(), "/dev/zero", "/dev/urandom"}) {
        SCOPED_TRACE(settings);
        const PrinterInstance instance;
        EXPECT_EQ(mlSetDevMode(instance.handle(), 1, "BB", settings), ML_ERR_FILE_OPEN);
        // The printer was named correctly, yet an unusable settings file must leave it unchosen.
        EXPECT_EQ(instance.device(), QByteArray());
    }
    // Found in the form folder by its last component, the same.
    const PrinterInstance instance;
    // The second route to the file needs the same check: the FIFO is reached through the form
    // folder, not by its own path.
    ASSERT_EQ(mlSetString(instance.handle(), ML_FORM_FOLDER, QFile::encodeName(dir.path()).constData()), 0);
    EXPECT_EQ(mlSetDevMode(instance.handle(), 1, "", "elsewhere/settings.dev"), ML_ERR_FILE_OPEN);
    EXPECT_TRUE(testsupport::nodeUnchanged(testsupport::Node::Fifo, fifo));
}

}  // namespace
