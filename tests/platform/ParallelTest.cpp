#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Parallel.h"

namespace {
// The ranges one call handed out, in the order they were started.
std::vector<std::pair<int, int>> Ranges(int count, int minRange) {
    std::mutex lock;
    std::vector<std::pair<int, int>> ranges;
    ParallelFor(count, minRange, [&](int begin, int end) {
        std::lock_guard<std::mutex> hold(lock);
        ranges.emplace_back(begin, end);
    });
    return ranges;
}
}  // namespace

TEST(ParallelFor, CoversEveryItemOnceInRangesOfAtLeastTheMinimum) {
    struct Case {
        int count, minRange;
    };
    for (Case c : {Case{0, 1}, Case{1, 1}, Case{7, 3}, Case{1000, 1}, Case{1000, 64}, Case{100000, 512},
                   Case{50, 1000000}, Case{-5, 1}, Case{10, 0}}) {
        SCOPED_TRACE(testing::Message() << "count " << c.count << ", minimum " << c.minRange);
        std::vector<int> seen(static_cast<size_t>(std::max(c.count, 0)), 0);
        for (auto [begin, end] : Ranges(c.count, c.minRange)) {
            ASSERT_LE(0, begin);
            ASSERT_LT(begin, end);
            ASSERT_LE(end, c.count);
            // Only the range that ends the work may be short.
            if (end != c.count) {
                EXPECT_GE(end - begin, c.minRange);
            }
            for (int i = begin; i < end; ++i) ++seen[static_cast<size_t>(i)];
        }
        for (size_t i = 0; i < seen.size(); ++i) ASSERT_EQ(1, seen[i]) << "item " << i;
    }
}

TEST(ParallelFor, SmallWorkStaysOnTheCallingThread) {
    const std::thread::id caller = std::this_thread::get_id();
    int calls = 0;
    ParallelFor(100, 100, [&](int begin, int end) {
        EXPECT_EQ(caller, std::this_thread::get_id());
        EXPECT_EQ(0, begin);
        EXPECT_EQ(100, end);
        ++calls;
    });
    EXPECT_EQ(1, calls);
}

TEST(ParallelFor, LargeWorkRunsOnSeveralThreadsAtOnce) {
    if (ParallelThreads() < 2) GTEST_SKIP() << "this machine gives the program one thread";
    // Every range waits until a second thread is inside a range too; run on one thread, it would wait out
    // the deadline.
    std::atomic<int> inside{0};
    std::atomic<bool> met{false};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    ParallelFor(64, 1, [&](int, int) {
        ++inside;
        while (inside.load() < 2 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
        if (inside.load() >= 2) met = true;
    });
    EXPECT_TRUE(met.load());
}

TEST(ParallelFor, ABodysExceptionComesOutAfterTheOtherRangesFinish) {
    std::atomic<int> done{0}, failed{0};
    EXPECT_THROW(ParallelFor(10000, 10,
                             [&](int begin, int end) {
                                 if (begin == 0) {
                                     failed = end;
                                     throw std::runtime_error("range failed");
                                 }
                                 done += end - begin;
                             }),
                 std::runtime_error);
    // Every range but the one that threw ran to its end before the call returned.
    EXPECT_LT(0, failed.load());
    EXPECT_EQ(10000 - failed.load(), done.load());
}
