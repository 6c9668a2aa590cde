#include <dispatch/dispatch.h>
#include <dispatch/main_loop.h>

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

namespace {

TEST(Dispatch, AfterRunsAtTheGivenTimeOnTheMainLoop) {
    dispatch::runFor(1.0);
    std::vector<double> ranAt;
    auto record = [&] { ranAt.push_back(dispatch::now()); };
    dispatch_queue_t main = dispatch_get_main_queue();
    dispatch_after(dispatch_time(DISPATCH_TIME_NOW, int64_t(0.5 * NSEC_PER_SEC)), main, record);
    dispatch_after(dispatch_time(DISPATCH_TIME_NOW, -int64_t(5 * NSEC_PER_SEC)), main, record);
    dispatch_after(dispatch_time(dispatch_time(DISPATCH_TIME_NOW, 0), 2 * NSEC_PER_SEC), main, record);
    dispatch_after(DISPATCH_TIME_FOREVER, main, record);
    dispatch_after(dispatch_time(DISPATCH_TIME_FOREVER, 1), main, record);

    dispatch::runFor(0.4);
    EXPECT_EQ(ranAt, std::vector<double>{1.0});
    dispatch::runFor(100);
    EXPECT_EQ(ranAt, (std::vector<double>{1.0, 1.5, 3.0}));
    EXPECT_EQ(dispatch::pendingCount(), 0u);
}

TEST(Dispatch, AsyncWaitsForTheNextTurn) {
    int runs = 0;
    dispatch_async(dispatch_get_main_queue(), [&] { ++runs; });
    EXPECT_EQ(runs, 0);
    dispatch::runUntilIdle();
    EXPECT_EQ(runs, 1);
}

TEST(Dispatch, OnceRunsItsBlockOnlyForAFreshPredicate) {
    static dispatch_once_t predicate;
    int runs = 0;
    for (int i = 0; i < 3; ++i) dispatch_once(&predicate, [&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_NE(predicate, 0);

    dispatch_once_t other = 0;
    dispatch_once(&other, [&] { ++runs; });
    EXPECT_EQ(runs, 2);
}

TEST(Dispatch, OnceRunsItsBlockOnceWhenThreadsCallItFirstTogether) {
    constexpr int threads = 8;
    for (int round = 0; round < 20; ++round) {
        dispatch_once_t predicate = 0;
        std::atomic<int> runs = 0;
        std::atomic<int> returnedBeforeItRan = 0;
        std::latch start(threads);
        std::vector<std::thread> callers;
        for (int t = 0; t < threads; ++t)
            callers.emplace_back([&] {
                start.arrive_and_wait();
                dispatch_once(&predicate, [&] {
                    ++runs;
                    for (int i = 0; i < 20; ++i) std::this_thread::yield();
                });
                if (runs == 0) ++returnedBeforeItRan;
            });
        for (std::thread& caller : callers) caller.join();
        ASSERT_EQ(runs, 1) << "round " << round;
        ASSERT_EQ(returnedBeforeItRan, 0) << "round " << round;
    }
}

}  // namespace
