#include "engine/include/mlreport.h"
#include "platform/spooler/CupsHandles.h"
#include "platform/spooler/CupsTest.h"
#include "support/PrivateCupsServer.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cerrno>

namespace {

constexpr qint64 kBoundMs = spooler::kAnswerBoundSeconds * 1000;
constexpr qint64 kRoomMs = 3000;

// The engine's own requests to a server that never answers end within the bound: listing the
// printers, and a printer instance starting its document on the default printer, which keeps the
// cause as its open error.
TEST(EngineOnAFrozenPrintServer, EveryCallEndsWithinTheBound)
{
    testsupport::PrivateCupsServer server;
    ASSERT_TRUE(server.running());
    const ScopedCupsEnvironment environment("CUPS_SERVER", server.socket());
    server.freeze();
    QElapsedTimer clock;
    clock.start();
    char names[256] = {};
    EXPECT_EQ(mlGetPrinterName(sizeof names, names), ML_ERR_PRINTER_NAME_READ);
    EXPECT_LT(clock.elapsed(), kBoundMs + kRoomMs);

    const int32_t handle = mlCreate(ML_KIND_PRINTER, 0, 0, 0, 0, 0, nullptr);
    ASSERT_GT(handle, 0);
    clock.restart();
    EXPECT_LT(mlStartDoc(handle, "frozen", ""), 0);
    EXPECT_LT(clock.elapsed(), kBoundMs + kRoomMs);
    EXPECT_EQ(mlClose(handle), 0);
}

}  // namespace
