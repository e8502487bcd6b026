#include "platform/spooler/CupsHandles.h"
#include "platform/spooler/CupsTest.h"
#include "platform/spooler/Printers.h"
#include "platform/spooler/QueueReadiness.h"
#include "support/PrivateCupsServer.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

// The bound on an answer, and room for the connection and the rest of the call.
constexpr qint64 kBoundMs = spooler::kAnswerBoundSeconds * 1000;
constexpr qint64 kRoomMs = 3000;

// A server that takes connections and never answers is given up after the bound, and says so;
// once it answers again, so do the calls.
TEST(FrozenPrintServer, IsGivenUpWithinTheBoundAndAnsweredOnceItThaws)
{
    testsupport::PrivateCupsServer server;
    ASSERT_TRUE(server.running());
    const ScopedCupsEnvironment environment("CUPS_SERVER", server.socket());
    server.freeze();
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(spooler::printers().error, spooler::Error::ServerNotAnswering);
    EXPECT_LT(clock.elapsed(), kBoundMs + kRoomMs);
    EXPECT_GE(clock.elapsed(), kBoundMs - 1000);
    clock.restart();
    EXPECT_EQ(spooler::defaultQueueReadiness().error, spooler::Error::ServerNotAnswering);
    EXPECT_LT(clock.elapsed(), kBoundMs + kRoomMs);

    server.thaw();
    const spooler::Result<spooler::QueueReadiness> ready = spooler::defaultQueueReadiness();
    ASSERT_TRUE(ready.ok());
    EXPECT_EQ(ready.value.name, QStringLiteral("PDF"));
    EXPECT_FALSE(ready.value.stopped);
    EXPECT_TRUE(ready.value.acceptingJobs);
    EXPECT_TRUE(ready.value.media.contains("iso_a4_210x297mm"));
}

}  // namespace
