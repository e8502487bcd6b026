#include "engine/include/mlreport.h"
#include "tests/engine/support/BitmapPage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

constexpr int kRounds = 60;

// Two threads on one instance: each call takes the instance for its whole length, so the other
// thread's calls wait and every call does what it does alone.
class InstanceThreads : public BitmapPage { };

// One thread's share: a font, a box, a text in it and the page's end, again and again.
std::vector<int32_t> drawRounds(int32_t handle, int32_t left)
{
    std::vector<int32_t> results;
    for (int round = 0; round < kRounds; ++round) {
        results.push_back(mlSetFont(handle, "ＭＳ 明朝", 100 + round, 0, round % 2, 100, 0));
        results.push_back(mlSetLong(handle, ML_BRUSH, round % 12));
        results.push_back(mlDrawBox(handle, left, 1000, left + 4000, 5000, 0, 0));
        results.push_back(
            mlDrawText(handle, left, 1000, left + 4000, 5000, 128, 128, 0, 0, 0, 0, 0, "並行して描く文字"));
        results.push_back(mlExtDrawText(handle, left, 6000, left + 4000, 7000, round % 3, "ABC"));
        const int32_t ended = mlEndPage(handle);
        // The other thread may have ended the page its own calls started.
        results.push_back(ended == ML_ERR_PAGE_NOT_STARTED ? 0 : ended);
    }
    return results;
}

TEST_F(InstanceThreads, CallsOnOneHandleFromTwoThreadsTakeTurns)
{
    std::vector<int32_t> first, second;
    std::thread a([&] { first = drawRounds(handle(), 1000); });
    std::thread b([&] { second = drawRounds(handle(), 8000); });
    a.join();
    b.join();
    for (const std::vector<int32_t>* results : {&first, &second}) {
        ASSERT_EQ(results->size(), std::size_t(6 * kRounds));
        for (std::size_t i = 0; i < results->size(); ++i)
            EXPECT_EQ((*results)[i], 0) << "call " << i;
    }
    // The instance is whole afterwards: one more page of both boxes.
    ASSERT_EQ(mlSetLong(handle(), ML_BRUSH, 1), 0);
    ASSERT_EQ(mlDrawBox(handle(), 1000, 1000, 5000, 5000, 0, 0), 0);
    const QImage page = endPage();
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.pixel(3000 * dpi() / 2540, 3000 * dpi() / 2540), qRgb(0, 0, 0));
}

TEST_F(InstanceThreads, ACloseFromAnotherThreadEndsTheHandleForCallsAfterIt)
{
    std::atomic<bool> closed = false;
    std::vector<int32_t> after;
    std::thread drawing([&] {
        while (after.size() < 20) {
            const bool wasClosed = closed;
            const int32_t rc = mlDrawBox(handle(), 1000, 1000, 2000, 2000, 0, 0);
            if (wasClosed)
                after.push_back(rc);
        }
    });
    std::thread closing([&] {
        EXPECT_EQ(mlClose(handle()), 0);
        closed = true;
    });
    closing.join();
    drawing.join();
    for (const int32_t rc : after)
        EXPECT_EQ(rc, ML_ERR_HANDLE);
}

}  // namespace
