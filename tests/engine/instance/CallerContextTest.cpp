#include "engine/include/mlreport.h"
#include "platform/gdi/WindowDC.h"
#include "platform/gdi/contexts/DeviceContextTable.h"
#include "platform/spooler/CupsTest.h"
#include "platform/spooler/PrinterDC.h"
#include "support/PdfTools.h"
#include "tests/engine/support/FormFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A one-page form with one data field, to draw on the caller's printer context.
const char* const kForm = R"(form title1="caller" colorMode=1
font number=1 trueType=1 name="ＭＳ 明朝" charSet=128
page key="ONE" paper=9 orientation=1 width=11906 height=16838
data x=1134 y=1134 width=5669 height=567 font=1 size=120 widthPercent=100 lineSpacing=128 charSpacing=128 lineMode=2 definition="Name\t&&&&&&&&&&&&&&&&&&&&"
)";

// A context of the process-wide table, released when the test ends as its creator would.
class CallerContext {
public:
    explicit CallerContext(std::unique_ptr<gdi::DeviceContext> dc) : m_handle(gdi::contexts::adopt(std::move(dc))) { }
    ~CallerContext() { gdi::contexts::release(m_handle); }
    CallerContext(const CallerContext&) = delete;
    CallerContext& operator=(const CallerContext&) = delete;
    MLHDC handle() const { return m_handle; }

private:
    MLHDC m_handle;
};

class CallerContexts : public CupsTest {
protected:
    CallerContext printer() const
    {
        auto made = spooler::PrinterDC::create(queue());
        EXPECT_TRUE(made.ok());
        return CallerContext(made.ok() ? std::move(made.value) : nullptr);
    }
};

// The engine draws on a printer context a caller made, prints through it, and leaves it alive.
TEST_F(CallerContexts, PrinterInstanceDrawsOnTheCallersContextAndLeavesItAlive)
{
    const CallerContext dc = printer();
    ASSERT_GT(dc.handle(), 0);
    formfixture::FormFolder folder;
    const QByteArray form = folder.write(QStringLiteral("caller.mfm"), formfixture::compile(QString::fromUtf8(kForm)));
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("caller.pdf"));

    const int32_t handle = mlCreate(ML_KIND_PRINTER, 0, dc.handle(), 0, 0, 0, nullptr);
    ASSERT_GT(handle, 0) << "open error " << mlGetOpenError();
    ASSERT_EQ(mlSetForm(handle, form.constData(), 1, "", 100, 0, 0), 0);
    ASSERT_EQ(mlStartDoc(handle, "caller", QFile::encodeName(pdf).constData()), 0);
    EXPECT_EQ(mlSetFieldText(handle, "Name", "CALLERDC"), 0);
    EXPECT_EQ(mlDrawForm(handle, 1), 0);
    EXPECT_EQ(mlEndPage(handle), 0);
    EXPECT_EQ(mlEndDoc(handle), 0);
    EXPECT_EQ(mlClose(handle), 0);

    EXPECT_NE(gdi::contexts::find(dc.handle()), nullptr) << "the engine released a context it was given";
    EXPECT_TRUE(testsupport::pdfText(pdf, 1).contains(QStringLiteral("CALLERDC")));
}

// A window instance takes the caller's window and printer contexts; both outlive mlClose.
TEST_F(CallerContexts, WindowInstanceTakesBothContextsOfTheCaller)
{
    QWidget window;
    window.resize(200, 100);
    const CallerContext printerDC = printer();
    const CallerContext windowDC(std::make_unique<gdi::WindowDC>(window));
    ASSERT_GT(windowDC.handle(), 0);

    const int32_t handle = mlCreate(ML_KIND_WINDOW, MLHWND(window.winId()), printerDC.handle(), windowDC.handle(), 0, 0,
                                    nullptr);
    ASSERT_GT(handle, 0) << "open error " << mlGetOpenError();
    EXPECT_EQ(mlClose(handle), 0);
    EXPECT_NE(gdi::contexts::find(printerDC.handle()), nullptr);
    EXPECT_NE(gdi::contexts::find(windowDC.handle()), nullptr);
}

// A context the caller has released is unknown to the engine, as one never made.
TEST_F(CallerContexts, ReleasedContextIsRefused)
{
    MLHDC released = 0;
    {
        const CallerContext dc = printer();
        released = dc.handle();
    }
    ASSERT_GT(released, 0);
    EXPECT_EQ(gdi::contexts::find(released), nullptr);
    EXPECT_EQ(gdi::contexts::release(released), false);
    EXPECT_EQ(mlCreate(ML_KIND_PRINTER, 0, released, 0, 0, 0, nullptr), ML_ERR_OPEN);
    EXPECT_EQ(mlGetOpenError(), ML_ERR_OPEN_PRINTER_RESOLUTION);
}

}  // namespace
