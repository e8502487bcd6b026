#include "engine/include/mlreport.h"
#include "platform/spooler/CupsTest.h"
#include "platform/spooler/Printers.h"
#include "support/CaseName.h"
#include "support/ModalDialog.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>

namespace {

using Act = std::function<void(QPrintDialog&)>;

// Answers the print dialog that the call under test shows, as a user would. A dialog still open
// after a minute is rejected, so that a dialog the answer missed fails the test instead of hanging it.
class DialogAnswer {
public:
    explicit DialogAnswer(Act act)
        : m_watch(testing_support::whenModalShown<QPrintDialog>([this, act](QPrintDialog* dialog) {
              m_shown = true;
              m_owner = dialog->parentWidget();
              act(*dialog);
          }))
    {
        m_deadline.setSingleShot(true);
        QObject::connect(&m_deadline, &QTimer::timeout, [this] {
            if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
                m_timedOut = true;
                dialog->reject();
            }
        });
        m_deadline.start(60000);
    }

    bool shown() const { return m_shown; }
    bool timedOut() const { return m_timedOut; }
    QWidget* owner() const { return m_owner; }

private:
    std::unique_ptr<QTimer> m_watch;
    QTimer m_deadline;
    bool m_shown = false;
    bool m_timedOut = false;
    QWidget* m_owner = nullptr;
};

QAbstractButton* boxButton(QPrintDialog& dialog, QDialogButtonBox::StandardButton which)
{
    return dialog.findChild<QDialogButtonBox*>()->button(which);
}

void clickOk(QPrintDialog& dialog)
{
    QTest::mouseClick(boxButton(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
}

void clickCancel(QPrintDialog& dialog)
{
    QTest::mouseClick(boxButton(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
}

// The copies and page range sit under "Options >>", folded away when the dialog opens.
void unfoldOptions(QPrintDialog& dialog)
{
    for (QAbstractButton* button : dialog.findChild<QDialogButtonBox*>()->buttons()) {
        if (dialog.findChild<QDialogButtonBox*>()->buttonRole(button) == QDialogButtonBox::ResetRole)
            QTest::mouseClick(button, Qt::LeftButton);
    }
}

// On its indicator: a radio button takes clicks on its indicator and label only, and its layout
// may make it wider than both.
void clickRadio(QRadioButton* radio)
{
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(4, radio->height() / 2));
}

void typeInto(QSpinBox* spin, const char* text)
{
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(spin, QString::fromLatin1(text));
    QTest::keyClick(spin, Qt::Key_Tab);
}

template <typename Widget> Widget* control(QPrintDialog& dialog, const char* name)
{
    Widget* widget = dialog.findChild<Widget*>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << "no control " << name;
    return widget;
}

// The pages and copies a dialog opens with.
struct Preset {
    bool rangeChosen = false;
    int from = 0;
    int to = 0;
    int lowest = 0;
    int highest = 0;
    int copies = 0;
};

// What the dialog shows.
struct Shown {
    Preset preset;
    bool rangeOffered = false;
    bool selectionOffered = true;
    QStringList printers;
};

Shown readControls(QPrintDialog& dialog)
{
    Shown shown;
    const auto* from = control<QSpinBox>(dialog, "from");
    shown.preset.rangeChosen = control<QRadioButton>(dialog, "printRange")->isChecked();
    shown.rangeOffered = control<QRadioButton>(dialog, "printRange")->isEnabled();
    shown.preset.from = from->value();
    shown.preset.to = control<QSpinBox>(dialog, "to")->value();
    shown.preset.lowest = from->minimum();
    shown.preset.highest = from->maximum();
    shown.preset.copies = control<QSpinBox>(dialog, "copies")->value();
    shown.selectionOffered = !control<QRadioButton>(dialog, "printSelection")->isHidden();
    const auto* printers = control<QComboBox>(dialog, "printers");
    for (int i = 0; i < printers->count(); ++i)
        shown.printers.append(printers->itemText(i));
    return shown;
}

QStringList serverQueues()
{
    QStringList names;
    for (const spooler::PrinterInfo& printer : spooler::printers().value)
        names.append(printer.name);
    return names;
}

// A job title no earlier run has used, short enough to stay whole as a document name (32 bytes).
QByteArray uniqueTitle(const char* what)
{
    return QStringLiteral("pd%1%2x%3")
        .arg(QLatin1String(what))
        .arg(QCoreApplication::applicationPid())
        .arg(QDateTime::currentMSecsSinceEpoch() % 1000000000)
        .toLatin1();
}

// A job as the server keeps it.
struct ServerJob {
    QString name;
    int copies = 0;
    int state = 0;
};

std::optional<ServerJob> serverJob(int id)
{
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(id);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    if (!response)
        return std::nullopt;
    ServerJob job;
    if (ipp_attribute_t* name = ippFindAttribute(response, "job-name", IPP_TAG_NAME))
        job.name = QString::fromUtf8(ippGetString(name, 0, nullptr));
    if (ipp_attribute_t* copies = ippFindAttribute(response, "copies", IPP_TAG_INTEGER))
        job.copies = ippGetInteger(copies, 0);
    if (ipp_attribute_t* state = ippFindAttribute(response, "job-state", IPP_TAG_ENUM))
        job.state = ippGetInteger(state, 0);
    ippDelete(response);
    return job;
}

// The job once the server is done with it; nullopt when it is not done within a minute.
std::optional<ServerJob> finishedJob(int id)
{
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        const std::optional<ServerJob> job = serverJob(id);
        if (job && job->state >= IPP_JSTATE_CANCELED)
            return job;
        QThread::msleep(200);
    }
    return std::nullopt;
}

// Prints one empty page on an instance and gives its job, once the server has finished it.
std::optional<ServerJob> printOnePage(int32_t handle, const QByteArray& title)
{
    if (mlStartDoc(handle, title.constData(), nullptr) != 0)
        return std::nullopt;
    const int32_t jobId = mlGetLong(handle, ML_GET_JOB_ID);
    if (jobId <= 0 || mlEndPage(handle) != 0 || mlEndDoc(handle) != 0)
        return std::nullopt;
    return finishedJob(jobId);
}

// A printer instance without a context, closed with the test.
class PrinterInstance {
public:
    explicit PrinterInstance(MLHWND window = 0, MLHDC printerDC = 0)
        : m_handle(mlCreate(ML_KIND_PRINTER, window, printerDC, 0, 0, 0, nullptr))
    { }
    ~PrinterInstance()
    {
        if (m_handle > 0)
            mlClose(m_handle);
    }
    PrinterInstance(const PrinterInstance&) = delete;
    PrinterInstance& operator=(const PrinterInstance&) = delete;

    int32_t handle() const { return m_handle; }
    QByteArray device() const
    {
        char device[65] = {};
        return mlGetString(m_handle, ML_GET_PRINTER_DEVICE, device) >= 0 ? QByteArray(device) : QByteArray();
    }

private:
    int32_t m_handle;
};

// What a buffer presets, and what comes back when the user accepts the dialog as it opened.
struct PresetRow {
    const char* buffer;
    Preset expected;
    const char* accepted;  // after the device name
};

void PrintTo(const PresetRow& row, std::ostream* os)
{
    *os << "buffer \"" << row.buffer << '"';
}

class PrintDialogPresets : public CupsTest, public ::testing::WithParamInterface<PresetRow> { };

TEST_P(PrintDialogPresets, DialogOpensWithThemAndReturnsThemOnOk)
{
    const PresetRow& row = GetParam();
    PrinterInstance instance;
    ASSERT_GT(instance.handle(), 0);
    Shown shown;
    const DialogAnswer answer([&](QPrintDialog& dialog) {
        unfoldOptions(dialog);
        shown = readControls(dialog);
        clickOk(dialog);
    });
    char buffer[256] = {};
    std::strcpy(buffer, row.buffer);
    const int32_t length = mlPrintDialog(instance.handle(), buffer);
    ASSERT_TRUE(answer.shown());
    ASSERT_FALSE(answer.timedOut());

    const Preset& preset = shown.preset;
    EXPECT_EQ(preset.rangeChosen, row.expected.rangeChosen);
    EXPECT_EQ(preset.lowest, row.expected.lowest);
    EXPECT_EQ(preset.highest, row.expected.highest);
    if (row.expected.rangeChosen) {
        EXPECT_EQ(preset.from, row.expected.from);
        EXPECT_EQ(preset.to, row.expected.to);
    }
    EXPECT_EQ(preset.copies, row.expected.copies);
    // The caller prints the pages, so a range is always the caller's to be told; a form has no
    // selection, and a printer context prints on its queue, never to a file.
    EXPECT_TRUE(shown.rangeOffered);
    EXPECT_FALSE(shown.selectionOffered);
    EXPECT_EQ(shown.printers, serverQueues());

    const QByteArray expected = "PDF," + QByteArray(row.accepted);
    EXPECT_EQ(QByteArray(buffer), expected);
    EXPECT_EQ(length, expected.size());
    EXPECT_EQ(instance.device(), "PDF");
    EXPECT_GT(mlGetLong(instance.handle(), ML_GET_DC), 0);
}

const PresetRow kPresetRows[] = {
    // The range is kept within the limits: pages 3 to 10 of 1 to 10.
    {"1,10,3,20,2", {true, 3, 10, 1, 10, 2}, "3,10,2"},
    // Nothing given: all pages of as many as the answer can tell, one copy.
    {"", {false, 0, 0, 1, 32767, 1}, "0,0,1"},
    // Limits without a range: all pages.
    {"2,8", {false, 0, 0, 2, 8, 1}, "0,0,1"},
    // A range beyond the limits, with four parts, widens them.
    {"4,6,3,20", {true, 3, 20, 3, 20, 1}, "3,20,1"},
    {"0,0,3,20", {true, 3, 20, 1, 32767, 1}, "3,20,1"},
    // A first page after the last is no range.
    {"1,10,12,20,3", {false, 0, 0, 1, 10, 3}, "0,0,3"},
};

INSTANTIATE_TEST_SUITE_P(Buffers, PrintDialogPresets, ::testing::ValuesIn(kPresetRows),
                         [](const auto& info) { return testsupport::caseName(info.param.buffer); });

using PrintDialogs = CupsTest;

TEST_F(PrintDialogs, TheUsersChoicesComeBack)
{
    struct Row {
        const char* what;
        Act change;
        const char* expected;
    };
    const Row rows[] = {
        {"all pages, 3 copies",
         [](QPrintDialog& d) {
             clickRadio(control<QRadioButton>(d, "printAll"));
             typeInto(control<QSpinBox>(d, "copies"), "3");
         },
         "PDF,0,0,3"},
        {"pages 3 to 5", [](QPrintDialog& d) { typeInto(control<QSpinBox>(d, "to"), "5"); }, "PDF,3,5,2"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        PrinterInstance instance;
        const DialogAnswer answer([&](QPrintDialog& dialog) {
            unfoldOptions(dialog);
            row.change(dialog);
            clickOk(dialog);
        });
        char buffer[256] = "1,10,3,20,2";
        EXPECT_EQ(mlPrintDialog(instance.handle(), buffer), int32_t(std::strlen(row.expected)));
        EXPECT_STREQ(buffer, row.expected);
        EXPECT_FALSE(answer.timedOut());
    }
}

TEST_F(PrintDialogs, CancelChoosesNothing)
{
    PrinterInstance instance;
    {
        const DialogAnswer answer(clickCancel);
        char buffer[256] = "1,10,3,20,2";
        EXPECT_EQ(mlPrintDialog(instance.handle(), buffer), ML_ERR_DIALOG_CANCELLED);
        EXPECT_TRUE(answer.shown());
        EXPECT_STREQ(buffer, "1,10,3,20,2");
        EXPECT_EQ(mlGetLong(instance.handle(), ML_GET_DC), 0);
        EXPECT_EQ(instance.device(), "");
    }
    // Nothing was chosen, so the user may still choose.
    const DialogAnswer again(clickOk);
    char buffer[256] = "";
    EXPECT_EQ(mlPrintDialog(instance.handle(), buffer), 9);
    EXPECT_STREQ(buffer, "PDF,0,0,1");
}

TEST_F(PrintDialogs, AChosenPrinterIsNotChosenAgain)
{
    PrinterInstance byDialog;
    {
        const DialogAnswer answer(clickOk);
        char buffer[256] = "";
        ASSERT_GT(mlPrintDialog(byDialog.handle(), buffer), 0);
    }
    PrinterInstance byDocument;
    QTemporaryDir dir;
    const QByteArray file = QFile::encodeName(dir.filePath(QStringLiteral("out.pdf")));
    ASSERT_EQ(mlStartDoc(byDocument.handle(), "doc", file.constData()), 0);
    ASSERT_EQ(mlEndPage(byDocument.handle()), 0);
    ASSERT_EQ(mlEndDoc(byDocument.handle()), 0);

    for (const int32_t handle : {byDialog.handle(), byDocument.handle()}) {
        const MLHDC before = mlGetLong(handle, ML_GET_DC);
        const DialogAnswer answer(clickOk);
        char buffer[256] = "1,2";
        EXPECT_EQ(mlPrintDialog(handle, buffer), ML_ERR_PRINTER_CHOSEN);
        EXPECT_FALSE(answer.shown());
        EXPECT_STREQ(buffer, "1,2");
        EXPECT_EQ(mlGetLong(handle, ML_GET_DC), before);
    }
}

TEST_F(PrintDialogs, AStartedDocumentKeepsTheCallersContext)
{
    const DialogAnswer forCaller(clickOk);
    char buffer[256] = "";
    const MLHDC callers = mlGetPrintDC(buffer);
    ASSERT_GT(callers, 0);
    PrinterInstance instance(0, callers);
    QTemporaryDir dir;
    const QByteArray file = QFile::encodeName(dir.filePath(QStringLiteral("out.pdf")));
    ASSERT_EQ(mlStartDoc(instance.handle(), "doc", file.constData()), 0);
    const DialogAnswer answer(clickOk);
    EXPECT_EQ(mlPrintDialog(instance.handle(), buffer), ML_ERR_PRINTER_CHOSEN);
    EXPECT_FALSE(answer.shown());
    EXPECT_EQ(mlGetLong(instance.handle(), ML_GET_DC), callers);
    EXPECT_EQ(mlAbortDoc(instance.handle()), 0);
    EXPECT_EQ(mlDeletePrintDC(callers), 0);
}

TEST_F(PrintDialogs, DialogReplacesTheCallersContextWithoutDeletingIt)
{
    const DialogAnswer forCaller(clickOk);
    char buffer[256] = "";
    const MLHDC callers = mlGetPrintDC(buffer);
    ASSERT_GT(callers, 0);
    {
        PrinterInstance instance(0, callers);
        ASSERT_EQ(mlGetLong(instance.handle(), ML_GET_DC), callers);
        const DialogAnswer answer(clickOk);
        ASSERT_GT(mlPrintDialog(instance.handle(), buffer), 0);
        EXPECT_NE(mlGetLong(instance.handle(), ML_GET_DC), callers);
    }
    // The instance has gone with its own context; the caller's is still there to delete.
    EXPECT_EQ(mlDeletePrintDC(callers), 0);
}

TEST_F(PrintDialogs, DialogIsOwnedByTheInstancesWindow)
{
    QWidget window;
    window.show();
    PrinterInstance instance(MLHWND(window.winId()));
    ASSERT_GT(instance.handle(), 0);
    const DialogAnswer owned(clickCancel);
    char buffer[256] = "";
    EXPECT_EQ(mlPrintDialog(instance.handle(), buffer), ML_ERR_DIALOG_CANCELLED);
    EXPECT_EQ(owned.owner(), &window);

    // The set-up dialog for a caller has no owner.
    const DialogAnswer unowned(clickCancel);
    EXPECT_EQ(mlGetPrintDC(buffer), 0);
    EXPECT_TRUE(unowned.shown());
    EXPECT_EQ(unowned.owner(), nullptr);
}

TEST_F(PrintDialogs, ChosenPrinterPrintsWithTheChosenCopies)
{
    PrinterInstance instance;
    const DialogAnswer answer(clickOk);
    char buffer[256] = "1,1,1,1,2";
    ASSERT_EQ(mlPrintDialog(instance.handle(), buffer), 9);
    ASSERT_STREQ(buffer, "PDF,1,1,2");
    const QByteArray title = uniqueTitle("copies");
    const std::optional<ServerJob> job = printOnePage(instance.handle(), title);
    ASSERT_TRUE(job);
    EXPECT_EQ(job->name, QLatin1String(title));
    EXPECT_EQ(job->copies, 2);
    EXPECT_EQ(job->state, IPP_JSTATE_COMPLETED);
}

TEST_F(PrintDialogs, CallersContextPrintsThroughAnInstanceUntilDeleted)
{
    const DialogAnswer answer([](QPrintDialog& dialog) {
        unfoldOptions(dialog);
        typeInto(control<QSpinBox>(dialog, "copies"), "3");
        clickOk(dialog);
    });
    char buffer[256] = "1,10,3,20,2";
    const MLHDC dc = mlGetPrintDC(buffer);
    ASSERT_GT(dc, 0);
    EXPECT_STREQ(buffer, "PDF,3,10,3");
    {
        PrinterInstance instance(0, dc);
        ASSERT_GT(instance.handle(), 0) << mlGetOpenError();
        EXPECT_EQ(mlGetLong(instance.handle(), ML_GET_DC), dc);
        const QByteArray title = uniqueTitle("dc");
        const std::optional<ServerJob> job = printOnePage(instance.handle(), title);
        ASSERT_TRUE(job);
        EXPECT_EQ(job->name, QLatin1String(title));
        EXPECT_EQ(job->copies, 3);
        EXPECT_EQ(job->state, IPP_JSTATE_COMPLETED);
    }
    EXPECT_EQ(mlDeletePrintDC(dc), 0);
    // Deleted once, the handle names no context: a second delete and a new instance fail.
    EXPECT_EQ(mlDeletePrintDC(dc), ML_ERR_DC_DELETE);
    EXPECT_EQ(mlCreate(ML_KIND_PRINTER, 0, dc, 0, 0, 0, nullptr), ML_ERR_OPEN);
    EXPECT_EQ(mlGetOpenError(), ML_ERR_OPEN_PRINTER_RESOLUTION);
}

TEST_F(PrintDialogs, CancelledSetupDialogGivesNoContext)
{
    const DialogAnswer answer(clickCancel);
    char buffer[256] = "1,10,3,20,2";
    EXPECT_EQ(mlGetPrintDC(buffer), 0);
    EXPECT_TRUE(answer.shown());
    EXPECT_STREQ(buffer, "1,10,3,20,2");
}

TEST_F(PrintDialogs, ArgumentsAreCheckedBeforeAnyDialog)
{
    const DialogAnswer answer(clickOk);
    char buffer[256] = "1,2";

    const int32_t closed = mlCreate(ML_KIND_PRINTER, 0, 0, 0, 0, 0, nullptr);
    ASSERT_EQ(mlClose(closed), 0);
    for (const int32_t handle : {closed, 0, -1})
        EXPECT_EQ(mlPrintDialog(handle, buffer), ML_ERR_HANDLE) << handle;

    PrinterInstance printer;
    EXPECT_EQ(mlPrintDialog(printer.handle(), nullptr), ML_ERR_PARAMETER);
    EXPECT_EQ(mlGetPrintDC(nullptr), 0);

    // Only a printer instance chooses a printer; the others answer 0 and keep theirs.
    QWidget window;
    QTemporaryDir dir;
    const QByteArray bitmapPath = QFile::encodeName(dir.filePath(QStringLiteral("page.bmp")));
    for (const int32_t kind : {ML_KIND_WINDOW, ML_KIND_BITMAP}) {
        const int32_t handle = mlCreate(kind, MLHWND(window.winId()), 0, 0, 1000, 1000, bitmapPath.constData());
        ASSERT_GT(handle, 0) << kind << ": " << mlGetOpenError();
        const MLHDC before = mlGetLong(handle, ML_GET_DC);
        EXPECT_EQ(mlPrintDialog(handle, buffer), 0) << kind;
        EXPECT_EQ(mlGetLong(handle, ML_GET_DC), before);
        EXPECT_EQ(mlClose(handle), 0);
    }

    // Only a context handed to the caller is the caller's to delete.
    for (const MLHDC dc : {MLHDC(0), MLHDC(-5), MLHDC(INT32_MAX)})
        EXPECT_EQ(mlDeletePrintDC(dc), ML_ERR_DC_DELETE) << dc;
    EXPECT_STREQ(buffer, "1,2");
    EXPECT_FALSE(answer.shown());
}

TEST_F(PrintDialogs, AnInstancesOwnContextIsNotTheCallersToDelete)
{
    PrinterInstance instance;
    {
        const DialogAnswer answer(clickOk);
        char buffer[256] = "";
        ASSERT_GT(mlPrintDialog(instance.handle(), buffer), 0);
    }
    const MLHDC own = mlGetLong(instance.handle(), ML_GET_DC);
    EXPECT_EQ(mlDeletePrintDC(own), ML_ERR_DC_DELETE);
    // The instance still prints on it.
    QTemporaryDir dir;
    const QByteArray file = QFile::encodeName(dir.filePath(QStringLiteral("out.pdf")));
    EXPECT_EQ(mlStartDoc(instance.handle(), "doc", file.constData()), 0);
    EXPECT_EQ(mlEndPage(instance.handle()), 0);
    EXPECT_EQ(mlEndDoc(instance.handle()), 0);
    EXPECT_TRUE(QFile::exists(QFile::decodeName(file)));
}

}  // namespace

// The user's defaults go where libcups puts them for the process, ~/.cups/lpoptions (or the
// server root's for root), both read once when the process starts asking. A child run of this
// binary with a HOME and server root of its own keeps them away from the machine's.
constexpr char kChildDefaultsVariable[] = "PERTN_TEST_DIALOG_TO_PRINTER";

TEST_F(PrintDialogs, ChildChoosesCopiesUnderTheDefaultsFlag)
{
    if (!qEnvironmentVariableIsSet(kChildDefaultsVariable))
        GTEST_SKIP() << "run by DialogToPrinterStoresTheChoiceAsTheUsersDefaults";
    PrinterInstance instance;
    ASSERT_EQ(mlSetLong(instance.handle(), ML_DIALOG_TO_PRINTER, qEnvironmentVariableIntValue(kChildDefaultsVariable)),
              0);
    const DialogAnswer answer([](QPrintDialog& dialog) {
        unfoldOptions(dialog);
        typeInto(control<QSpinBox>(dialog, "copies"), "3");
        clickOk(dialog);
    });
    char buffer[256] = "";
    EXPECT_EQ(mlPrintDialog(instance.handle(), buffer), 9);
    EXPECT_STREQ(buffer, "PDF,0,0,3");
    EXPECT_EQ(mlGetOpenError(), 0);
}

TEST_F(PrintDialogs, DialogToPrinterStoresTheChoiceAsTheUsersDefaults)
{
    for (const int flag : {0, 1}) {
        SCOPED_TRACE(flag);
        const QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("CUPS_SERVERROOT"), home.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QLatin1String(kChildDefaultsVariable), QString::number(flag));
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=PrintDialogs.ChildChoosesCopiesUnderTheDefaultsFlag")});
        ASSERT_TRUE(child.waitForFinished(120000));
        const QByteArray output = child.readAll();
        ASSERT_EQ(child.exitCode(), 0) << output.constData();
        ASSERT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.constData();

        QFile user(home.filePath(QStringLiteral(".cups/lpoptions")));
        QFile root(home.filePath(QStringLiteral("lpoptions")));
        QFile& lpoptions = user.exists() ? user : root;
        if (flag == 0) {
            EXPECT_FALSE(lpoptions.exists()) << "the defaults changed without the flag";
            continue;
        }
        ASSERT_TRUE(lpoptions.open(QIODevice::ReadOnly));
        const QByteArray stored = lpoptions.readAll();
        // The queue is the server's default destination, so its line is "Default".
        EXPECT_TRUE(stored.startsWith("Default PDF ") || stored.contains("\nDefault PDF ")) << stored.constData();
        EXPECT_TRUE(stored.contains("copies=3")) << stored.constData();
    }
}
