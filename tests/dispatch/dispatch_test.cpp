/*
 * Tests dispatch_after, dispatch_async and dispatch_once on the main queue against the simulated
 * main loop, whose clock dispatch::now reads and dispatch::runFor moves.
 */
#include <dispatch/dispatch.h>
#include <dispatch/main_loop.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(Dispatch, AfterRunsAtTheGivenTimeOnTheMainLoop) {
    // Moves the clock to 1.0, so each time below is 1.0 plus its delay.
    dispatch::runFor(1.0);
    std::vector<double> ranAt;
    auto record = [&] { ranAt.push_back(dispatch::now()); };
    dispatch_queue_t main = dispatch_get_main_queue();
    dispatch_after(dispatch_time(DISPATCH_TIME_NOW, int64_t(0.5 * NSEC_PER_SEC)), main, record);
    // Traced: +0.5 s runs at 1.5, and -5 s is already past, so it runs at once at 1.0.
    // dispatch_time(NOW, 0) plus 2 s runs at 3.0. FOREVER and FOREVER plus 1 never run and are not
    // left queued.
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
    // dispatch_async never runs the block inside the call; it waits for the loop.
    EXPECT_EQ(runs, 0);
    dispatch::runUntilIdle();
    EXPECT_EQ(runs, 1);
}

TEST(Dispatch, OnceRunsItsBlockOnlyForAFreshPredicate) {
    // A static predicate starts at zero; after its one run it is no longer zero, while a second
    // zeroed predicate runs its block again.
    static dispatch_once_t predicate;
    int runs = 0;
    for (int i = 0; i < 3; ++i) dispatch_once(&predicate, [&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_NE(predicate, 0);

    dispatch_once_t other = 0;
    dispatch_once(&other, [&] { ++runs; });
    EXPECT_EQ(runs, 2);
}

// The callers spin on one flag, so that they reach the predicate at the same
// moment, round after round; the block runs on until every caller has
// called, so that a caller returning before it has finished shows, as does
// a second run.
TEST(Dispatch, OnceRunsItsBlockOnceAndEveryCallerWaitsForIt) {
    constexpr int rounds = 2000;
    // At least two callers even on one core, at most eight.
    const int threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 2u, 8u));
    dispatch_once_t predicate = 0;
    std::atomic<int> round = -1;  // the round the callers may start; `rounds` ends them
    std::atomic<int> calling = 0, done = 0, runs = 0, returnedEarly = 0;
    std::atomic<bool> finished = false;
    std::vector<std::thread> callers;
    for (int t = 0; t < threads; ++t)
        callers.emplace_back([&] {
            for (int r = 0;; ++r) {
                while (round.load() < r) std::this_thread::yield();
                if (round.load() == rounds) return;
                ++calling;
                dispatch_once(&predicate, [&] {
                    ++runs;
                    while (calling < threads) std::this_thread::yield();
                    finished = true;
                });
                if (!finished) ++returnedEarly;
                ++done;
            }
        });
    int failedRound = -1;
    for (int r = 0; r < rounds && failedRound < 0; ++r) {
        // Reset while every caller waits for round to reach r.
        predicate = 0;
        calling = done = runs = 0;
        finished = false;
        round = r;
        while (done < threads) std::this_thread::yield();
        // The first round with a second run or an early return ends the loop.
        if (runs != 1 || returnedEarly != 0) failedRound = r;
    }
    // Setting round to rounds releases the callers to return.
    round = rounds;
    for (std::thread& caller : callers) caller.join();
    EXPECT_EQ(failedRound, -1) << runs << " runs, " << returnedEarly << " callers returned before the block ended";
}

}  // namespace
