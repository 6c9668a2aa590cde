/*
 * Maps the dispatch calls onto dispatch::schedule and dispatch::now. Every queue is an empty
 * object that is only checked for null, times are nanoseconds on dispatch::now's clock, and
 * dispatch_once keeps its state in the caller's predicate through std::atomic_ref.
 */
#include <dispatch/dispatch.h>
#include <dispatch/main_loop.h>

#include <atomic>
#include <cmath>
#include <stdexcept>
#include <utility>

struct dispatch_queue_s {};

namespace {

uint64_t nowNanoseconds() {
    return static_cast<uint64_t>(std::llround(dispatch::now() * 1e9));
}

void checkQueue(dispatch_queue_t queue) {
    if (!queue) throw std::invalid_argument("dispatch: no queue");
}

}  // namespace

dispatch_queue_t dispatch_get_main_queue() {
    static dispatch_queue_s mainQueue;
    return &mainQueue;
}

dispatch_time_t dispatch_time(dispatch_time_t when, int64_t delta) {
    if (when == DISPATCH_TIME_FOREVER) return DISPATCH_TIME_FOREVER;
    uint64_t base = when == DISPATCH_TIME_NOW ? nowNanoseconds() : when;
    if (delta < 0) {
        // Negating in unsigned arithmetic also covers INT64_MIN, whose negation would overflow
        // int64_t.
        uint64_t back = uint64_t{0} - static_cast<uint64_t>(delta);
        // A time before the clock's start is simply "now".
        return back >= base ? DISPATCH_TIME_NOW : base - back;
    }
    uint64_t ahead = static_cast<uint64_t>(delta);
    // Comparing against the room left, rather than adding, keeps the sum from wrapping: any delta
    // that would reach DISPATCH_TIME_FOREVER gives FOREVER.
    return ahead >= DISPATCH_TIME_FOREVER - base ? DISPATCH_TIME_FOREVER : base + ahead;
}

void dispatch_after(dispatch_time_t when, dispatch_queue_t queue, dispatch_block_t block) {
    checkQueue(queue);
    if (when == DISPATCH_TIME_FOREVER) return;
    uint64_t now = nowNanoseconds();
    uint64_t due = when == DISPATCH_TIME_NOW ? now : when;
    // A due time already past is scheduled with no delay; 1500000000 ns ahead becomes a 1.5 s
    // delay.
    double delay = due > now ? static_cast<double>(due - now) / 1e9 : 0.0;
    dispatch::schedule(delay, std::move(block));
}

void dispatch_async(dispatch_queue_t queue, dispatch_block_t block) {
    checkQueue(queue);
    dispatch::schedule(0, std::move(block));
}

// The predicate is 0 until a first caller claims it, then `running` while
// that caller runs the block (others wait), then `done`.
void dispatch_once(dispatch_once_t* predicate, dispatch_block_t block) {
    constexpr dispatch_once_t running = 1;
    constexpr dispatch_once_t done = ~0L;
    std::atomic_ref<dispatch_once_t> state(*predicate);
    dispatch_once_t seen = state.load(std::memory_order_acquire);
    if (seen == done) return;
    if (seen == 0 && state.compare_exchange_strong(seen, running, std::memory_order_acquire)) {
        try {
            block();
        } catch (...) {
            // A block that throws frees the predicate again, so a later caller, or a waiter, runs
            // it.
            state.store(0, std::memory_order_release);
            state.notify_all();
            throw;
        }
        state.store(done, std::memory_order_release);
        state.notify_all();
        return;
    }
    while ((seen = state.load(std::memory_order_acquire)) != done) {
        // The first caller's block threw, so this waiter tries to claim the predicate itself.
        if (seen == 0) return dispatch_once(predicate, std::move(block));
        state.wait(seen, std::memory_order_acquire);
    }
}
