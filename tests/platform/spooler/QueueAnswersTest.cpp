#include "CupsTest.h"

#include "platform/spooler/PrinterDC.h"
#include "platform/spooler/PrinterSettings.h"
#include "platform/spooler/Printers.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <thread>

// Answers of the print server kept between lookups must never outlive a change: of the queue's
// configuration, of the user's options, of the choice of the default, of the queue's existence.
namespace {

using spooler::Error;

const QString kQueue = QStringLiteral("AnswersQueue");

bool lpadmin(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("lpadmin"), arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// A queue of the test's own: the A4 queue of the test server's driver, a second old, so that
// answers about it are kept from the first lookup on.
class QueueAnswersTest : public CupsTest {
protected:
    void SetUp() override
    {
        CupsTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(lpadmin({QStringLiteral("-p"), kQueue, QStringLiteral("-E"), QStringLiteral("-v"),
                             QStringLiteral("cups-pdf:/"), QStringLiteral("-m"),
                             QStringLiteral("lsb/usr/cups-pdf/CUPS-PDF_opt.ppd")}));
        QThread::msleep(1100);
    }
    void TearDown() override
    {
        if (!IsSkipped())
            lpadmin({QStringLiteral("-x"), kQueue});
    }
};

TEST_F(QueueAnswersTest, AChangedQueueIsAskedAgainAtOnce)
{
    ASSERT_EQ(spooler::defaultFormat(kQueue).value.pageSize.id(), QPageSize::A4);
    ASSERT_EQ(spooler::defaultFormat(kQueue).value.pageSize.id(), QPageSize::A4);
    ASSERT_TRUE(lpadmin(
        {QStringLiteral("-p"), kQueue, QStringLiteral("-o"), QStringLiteral("media-default=na_letter_8.5x11in")}));
    EXPECT_EQ(spooler::defaultFormat(kQueue).value.pageSize.id(), QPageSize::Letter);
    EXPECT_EQ(spooler::PrinterDC::create(kQueue).value->format().pageSize.id(), QPageSize::Letter);

    ASSERT_TRUE(lpadmin({QStringLiteral("-x"), kQueue}));
    EXPECT_EQ(spooler::findPrinter(kQueue).error, Error::UnknownPrinter);
    EXPECT_EQ(spooler::printerSettings(kQueue).error, Error::UnknownPrinter);
}

TEST_F(QueueAnswersTest, TheDefaultFollowsTheUsersChoiceAndTheQueue)
{
    EXPECT_EQ(spooler::defaultPrinter().value.name, queue());
    {
        const ScopedCupsEnvironment lpdest("LPDEST", kQueue.toUtf8());
        EXPECT_EQ(spooler::defaultPrinter().value.name, kQueue);
        EXPECT_EQ(spooler::defaultPrinter().value.name, kQueue);
        ASSERT_TRUE(lpadmin({QStringLiteral("-x"), kQueue}));
        EXPECT_EQ(spooler::defaultPrinter().error, Error::NoDefaultPrinter);
    }
    EXPECT_EQ(spooler::defaultPrinter().value.name, queue());
}

TEST_F(QueueAnswersTest, StoredUserDefaultsAreReadBackAtOnce)
{
    // libcups reads HOME once for each thread: the user's options go to a folder of the test's own.
    const QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const ScopedCupsEnvironment homeGuard("HOME", QFile::encodeName(home.path()));
    std::thread thread([] {
        const spooler::Result<spooler::DeviceSettings> before = spooler::printerSettings(kQueue);
        ASSERT_TRUE(before.ok());
        ASSERT_TRUE(spooler::printerSettings(kQueue).ok());
        spooler::DeviceSettings landscape = before.value;
        landscape.set(spooler::Field::Orientation, 2);
        ASSERT_EQ(spooler::storeDefaults(kQueue, landscape), Error::None);
        const spooler::Result<spooler::DeviceSettings> after = spooler::printerSettings(kQueue);
        ASSERT_TRUE(after.ok());
        EXPECT_EQ(after.value.value(spooler::Field::Orientation), 2);
    });
    thread.join();
    EXPECT_TRUE(QFile::exists(QDir(home.path()).filePath(QStringLiteral(".cups/lpoptions"))));
}

}  // namespace
