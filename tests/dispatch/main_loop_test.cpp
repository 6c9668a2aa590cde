/*
 * Tests the simulated main loop. dispatch::schedule queues a task after a delay on a clock that
 * only runFor moves, and returns an id for dispatch::cancel. runFor runs each task due within its
 * window, including one at its end, while runUntilIdle runs only what is due now. The tests also
 * check that input sources are called at each turn, that each task drains its own autorelease pool
 * and frees its captures when run or cancelled, and that a throwing task stops the run there.
 */
#include <dispatch/main_loop.h>

#include <objc/class_builder.h>
#include <objc/message.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using dispatch::now;
using dispatch::runFor;
using dispatch::schedule;

// Records what ran and when.
struct Trace {
    std::vector<std::string> events;
    // Records the name with the clock at the moment the task runs, in std::to_string's six
    // decimals.
    std::function<void()> note(std::string name) {
        return [this, name] { events.push_back(name + "@" + std::to_string(now())); };
    }
};

TEST(MainLoop, RunsTasksInTimeOrderAndTiesInQueueOrder) {
    Trace trace;
    schedule(2.0, trace.note("c"));
    schedule(0.5, trace.note("a"));
    schedule(2.0, trace.note("d"));
    // A negative delay runs at the current time, 0, before everything; tasks due at the same time
    // run in scheduling order, and the clock ends at the window's end, 3.0.
    schedule(-1.0, trace.note("now"));
    schedule(0.5, trace.note("b"));
    runFor(3.0);
    EXPECT_EQ(trace.events,
              (std::vector<std::string>{"now@0.000000", "a@0.500000", "b@0.500000", "c@2.000000", "d@2.000000"}));
    EXPECT_DOUBLE_EQ(now(), 3.0);
}

TEST(MainLoop, AWindowRunsOnlyWhatFallsInsideIt) {
    Trace trace;
    // A task exactly at the window's end, 1.0, runs; one at 1.5 stays queued.
    schedule(1.0, trace.note("edge"));
    schedule(1.5, trace.note("later"));
    runFor(1.0);
    EXPECT_EQ(trace.events, std::vector<std::string>{"edge@1.000000"});
    EXPECT_EQ(dispatch::pendingCount(), 1u);
    EXPECT_DOUBLE_EQ(now(), 1.0);

    runFor(0.5);
    EXPECT_EQ(trace.events.back(), "later@1.500000");
    EXPECT_EQ(dispatch::pendingCount(), 0u);
}

TEST(MainLoop, SmallStepsAddUpExactly) {
    bool ran = false;
    schedule(1.0, [&] { ran = true; });
    // Adding 0.1 ten times in doubles gives 0.9999999999999999, just short of 1.0, so the task
    // runs only if the clock avoids that drift.
    for (int i = 0; i < 10; ++i) runFor(0.1);
    EXPECT_TRUE(ran);
}

TEST(MainLoop, WorkQueuedByATaskRunsWhenItFallsInTheWindow) {
    Trace trace;
    // Work queued at 1.0 with delay 0 runs after tie, queued earlier for the same time; inside at
    // 1.5 falls in the window, and outside at 6.0 stays pending.
    schedule(1.0, [&] {
        schedule(0, trace.note("soon"));
        schedule(0.5, trace.note("inside"));
        schedule(5.0, trace.note("outside"));
        trace.events.push_back("first");
    });
    schedule(1.0, trace.note("tie"));
    runFor(2.0);
    EXPECT_EQ(trace.events, (std::vector<std::string>{"first", "tie@1.000000", "soon@1.000000", "inside@1.500000"}));
    EXPECT_EQ(dispatch::pendingCount(), 1u);
}

TEST(MainLoop, RunUntilIdleRunsWhatIsDueNowWithoutMovingTheClock) {
    Trace trace;
    schedule(0, [&] { schedule(0, trace.note("chained")); });
    schedule(0.001, trace.note("future"));
    dispatch::runUntilIdle();
    EXPECT_EQ(trace.events, std::vector<std::string>{"chained@0.000000"});
    EXPECT_DOUBLE_EQ(now(), 0.0);
}

TEST(MainLoop, TasksCanCancelOthersAndThemselves) {
    Trace trace;
    uint64_t self = 0;
    uint64_t victim = 0;
    self = schedule(1.0, [&] {
        dispatch::cancel(self);  // already started: nothing to drop
        // victim is due at the same time but has not started, so cancelling drops it; an unknown
        // id does nothing.
        dispatch::cancel(victim);
        dispatch::cancel(12345);
        trace.events.push_back("canceller");
    });
    victim = schedule(1.0, trace.note("victim"));
    schedule(2.0, trace.note("survivor"));
    runFor(3.0);
    EXPECT_EQ(trace.events, (std::vector<std::string>{"canceller", "survivor@2.000000"}));
}

TEST(MainLoop, AThrowingTaskReachesTheCallerAndLeavesTheRestQueued) {
    Trace trace;
    schedule(1.0, [] { throw std::runtime_error("boom"); });
    schedule(2.0, trace.note("after"));
    // The throw leaves the clock at 1.0, where the task ran, with the later task still queued; the
    // next runFor starts from there and ends at 5.0.
    EXPECT_THROW(runFor(5.0), std::runtime_error);
    EXPECT_DOUBLE_EQ(now(), 1.0);
    EXPECT_EQ(dispatch::pendingCount(), 1u);

    runFor(4.0);
    EXPECT_EQ(trace.events, std::vector<std::string>{"after@2.000000"});
    EXPECT_DOUBLE_EQ(now(), 5.0);
}

TEST(MainLoop, InputSourcesAreCheckedAtEveryTurn) {
    Trace trace;
    int checks = 0;
    bool arrived = false;
    // Adding a source queues no task, yet runUntilIdle checks it once.
    uint64_t source = dispatch::addInputSource([&] {
        ++checks;
        if (std::exchange(arrived, false)) schedule(0, trace.note("input"));
    });
    EXPECT_EQ(dispatch::pendingCount(), 0u);

    dispatch::runUntilIdle();
    EXPECT_EQ(checks, 1);

    // The flag is set at 1.0, and the source, checked at the next turn, schedules input for that
    // same time.
    schedule(1.0, [&] { arrived = true; });
    runFor(2.0);
    EXPECT_EQ(trace.events, std::vector<std::string>{"input@1.000000"});

    dispatch::removeInputSource(source);
    // Once removed, the source is no longer checked, so the flag changes nothing.
    arrived = true;
    runFor(1.0);
    EXPECT_EQ(trace.events.size(), 1u);
}

// Objects of this class count their deallocations.
int deallocations = 0;

// Counts, then hands the object to the superclass's dealloc.
void countingDealloc(id self, SEL) {
    ++deallocations;
    msgSuper<void>(objc_getClass("Counted"), self, "dealloc"_sel);
}

Class countedClass() {
    // Built and registered once, with dealloc replaced by countingDealloc.
    static Class cls = objc::ClassBuilder<>("Counted", "NSObject").method("dealloc", &countingDealloc).registerClass();
    return cls;
}

TEST(MainLoop, EachTaskDrainsItsOwnAutoreleasePool) {
    Class counted = countedClass();
    int seenBySecond = -1;
    // The autoreleased object is held only by the pool, so the second task seeing one deallocation
    // shows the pool was drained when the first task ended.
    schedule(0, [&] { msg(msg(counted, "new"_sel), "autorelease"_sel); });
    schedule(0, [&] { seenBySecond = deallocations; });
    dispatch::runUntilIdle();
    EXPECT_EQ(seenBySecond, 1);
}

TEST(MainLoop, ATaskReleasesWhatItCapturedOnceRunOrCancelled) {
    Class counted = countedClass();
    auto capture = [&] {
        objc::Strong<objc_object> object = objc::adopt(msg(counted, "new"_sel));
        // The captured Strong is the only reference, so the count is 1 when the task runs;
        // cancelling frees it at once, and running frees it afterwards.
        return [object] { EXPECT_EQ(objc_retainCount(object), 1); };
    };
    schedule(1.0, capture());
    uint64_t dropped = schedule(1.0, capture());
    EXPECT_EQ(deallocations, 0);

    dispatch::cancel(dropped);
    EXPECT_EQ(deallocations, 1);
    runFor(1.0);
    EXPECT_EQ(deallocations, 2);
}

}  // namespace
