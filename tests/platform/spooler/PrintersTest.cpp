/*
 * Checks what the spooler reports about the test server's queues: the default device, the list, a
 * queue's page format and the error for each kind of failure. The expected values come from the
 * queue and driver that the test server is set up with, so a change there has to be followed here.
 * The failure cases change the environment through guards in their own blocks, and each block must
 * end before the next lookup.
 */
#include "CupsTest.h"

#include "platform/spooler/PrinterDC.h"
#include "platform/spooler/Printers.h"

#include <algorithm>

namespace {

using spooler::Error;

TEST_F(CupsTest, DefaultDeviceIsNameDriverAndPortOfTheDefaultQueue)
{
    // Driver: the NickName of CUPS-PDF_opt.ppd; port: the queue's device address of test.sh.
    const spooler::Result<QString> device = spooler::defaultDevice();
    ASSERT_TRUE(device.ok());
    EXPECT_EQ(device.value, QStringLiteral("PDF,Generic CUPS-PDF Printer (w/ options),cups-pdf:/"));
}

TEST_F(CupsTest, PrintersListTheQueuesAndMarkTheDefault)
{
    const spooler::Result<QList<spooler::PrinterInfo>> list = spooler::printers();
    ASSERT_TRUE(list.ok());
    const auto pdf = std::find_if(list.value.begin(), list.value.end(),
                                  [](const spooler::PrinterInfo& p) { return p.name == queue(); });
    // This has to stop the test, since the iterator is used right below.
    ASSERT_NE(pdf, list.value.end());
    EXPECT_TRUE(pdf->isDefault);
    EXPECT_EQ(pdf->port, QStringLiteral("cups-pdf:/"));
    EXPECT_EQ(spooler::findPrinter(queue()).value.name, queue());
}

TEST_F(CupsTest, QueueFormatIsItsDefaultPaperResolutionAndColour)
{
    // CUPS-PDF_opt.ppd: DefaultPageSize A4, DefaultResolution 300dpi, ColorDevice True.
    const spooler::Result<gdi::PageFormat> format = spooler::defaultFormat(queue());
    ASSERT_TRUE(format.ok());
    EXPECT_EQ(format.value.pageSize.id(), QPageSize::A4);
    EXPECT_EQ(format.value.resolution, 300);
    EXPECT_TRUE(format.value.color);

    // With no format given, the context takes the queue's own, hence 300 dots in both directions.
    const auto dc = spooler::PrinterDC::create(queue());
    ASSERT_TRUE(dc.ok());
    EXPECT_EQ(dc.value->caps().logPixelsX, 300);
    EXPECT_EQ(dc.value->caps().logPixelsY, 300);
    EXPECT_EQ(dc.value->printerName(), queue());
}

TEST_F(CupsTest, FailuresHaveTheirOwnReasons)
{
    EXPECT_EQ(spooler::findPrinter(QStringLiteral("NoSuchQueue")).error, Error::UnknownPrinter);
    // An empty name is an unknown printer, not a request for the default one.
    EXPECT_EQ(spooler::findPrinter(QString()).error, Error::UnknownPrinter);
    EXPECT_EQ(spooler::PrinterDC::create(QStringLiteral("NoSuchQueue")).error, Error::UnknownPrinter);
    // Giving a format does not skip the check that the queue exists.
    EXPECT_EQ(spooler::PrinterDC::create(QStringLiteral("NoSuchQueue"), gdi::PageFormat{}).error,
              Error::UnknownPrinter);
    EXPECT_EQ(spooler::defaultFormat(QStringLiteral("NoSuchQueue")).error, Error::UnknownPrinter);
    {
        // The user's own default names a queue that does not exist: there is no default.
        const ScopedCupsEnvironment lpdest("LPDEST", "NoSuchQueue");
        EXPECT_EQ(spooler::defaultPrinter().error, Error::NoDefaultPrinter);
        EXPECT_EQ(spooler::defaultDevice().error, Error::NoDefaultPrinter);
    }
    {
        // A server that cannot be reached must be told apart from one that has no default.
        const ScopedCupsEnvironment server("CUPS_SERVER", "/nonexistent/cups.sock");
        EXPECT_EQ(spooler::defaultPrinter().error, Error::ServerUnavailable);
        EXPECT_EQ(spooler::printers().error, Error::ServerUnavailable);
    }
    // With both guards gone the real server answers again, so neither failure was kept.
    EXPECT_TRUE(spooler::defaultPrinter().ok());
}

}  // namespace
