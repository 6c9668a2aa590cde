/*
 * Drives NSTimer, NSRunLoop and delayed performSelector through the dispatch main loop, advancing
 * time with dispatch::runFor and stamping each event with dispatch::now. A Receiver class built at
 * runtime records every call into the shared events list and counts deallocations. Tests therefore
 * check both the order and time of sends and when a timer or perform request lets go of its
 * target. The receiver's dealloc cancels its own pending perform requests, which one test uses to
 * check that cancelling can be re-entered. events and deallocations are plain globals shared by
 * every test here.
 */
#include "foundation_test.h"

#include <Foundation/NSRunLoop.h>
#include <Foundation/NSString.h>
#include <Foundation/NSTimer.h>
#include <dispatch/main_loop.h>
#include <objc/class_builder.h>
#include <objc/message.h>

#include <string>
#include <vector>

namespace {

using RunLoop = FoundationTest;

// What receivers saw: "<selector> <argument's label or class>@<time>".
std::vector<std::string> events;
// Number of Receiver objects that reached dealloc; tests use it to see when a timer or request has
// dropped its last reference.
int deallocations = 0;

// Instance layout for the runtime class registered in makeReceiver; label prefixes every recorded
// event.
struct Receiver : objc_object {
    std::string label;
    int invalidateAfter = 0;  // ticks before tick: invalidates its timer
    int ticks = 0;
};

std::string describe(id argument) {
    if (!argument) return "nil";
    if (NSIsString(argument)) return StdStringFromNSString(argument);
    return object_getClassName(argument);
}

void note(const std::string& what, id argument) {
    // std::to_string prints six decimals, so a send at one second reads as @1.000000 in the
    // expected strings.
    events.push_back(what + " " + describe(argument) + "@" + std::to_string(dispatch::now()));
}

void tick(Receiver* self, SEL, id timer) {
    note(self->label + ".tick:", timer);
    // ticks is bumped before the comparison, so an invalidateAfter of 0 never matches and an
    // invalidateAfter of 2 stops the timer during its second tick.
    if (++self->ticks == self->invalidateAfter) msg<void>(timer, "invalidate"_sel);
}

void ping(Receiver* self, SEL) {
    note(self->label + ".ping", nil);
}

id answer(Receiver* self, SEL, id argument) {
    note(self->label + ".answer:", argument);
    return self;
}

void receiverDealloc(Receiver* self, SEL) {
    ++deallocations;
    // Receivers that go away take their requests back, as view controllers do.
    msg<void>(objc_getClass("NSObject"), "cancelPreviousPerformRequestsWithTarget:"_sel, static_cast<id>(self));
    // The cancel runs before the superclass dealloc, while the receiver is still intact.
    msgSuper<void>(objc_getClass("Receiver"), self, "dealloc"_sel);
}

objc::Strong<Receiver> makeReceiver(std::string label, int invalidateAfter = 0) {
    // Static, so the class is built and registered once on the first call and reused by every
    // later receiver.
    static Class cls = objc::ClassBuilder<Receiver>("Receiver", "NSObject")
                           .method("tick:", &tick)
                           .method("ping", &ping)
                           .method("answer:", &answer)
                           .method("dealloc", &receiverDealloc)
                           .registerClass();
    auto receiver = objc::adopt(static_cast<Receiver*>(msg(cls, "new"_sel)));
    receiver->label = std::move(label);
    receiver->invalidateAfter = invalidateAfter;
    return receiver;
}

Class timerClass() {
    return objc_getClass("NSTimer");
}

objc::Strong<NSTimer> scheduledTimer(double interval, id target, const char* selector, id userInfo, bool repeats) {
    // The selector name is registered at call time, so callers pass plain C strings.
    return static_cast<NSTimer*>(msg(timerClass(),
                                     "scheduledTimerWithTimeInterval:target:selector:userInfo:repeats:"_sel, interval,
                                     target, sel_registerName(selector), userInfo, repeats));
}

TEST_F(RunLoop, AOneShotTimerFiresOnceThenLetsGoOfItsTargetAndUserInfo) {
    objc::Strong<NSTimer> timer;
    {
        auto target = makeReceiver("t");
        objc::Strong<NSString> userInfo = NSStringFromStd("info");
        // Once this block ends, the timer is the only owner of target and userInfo.
        timer = scheduledTimer(1.0, target, "tick:", userInfo, false);
        EXPECT_EQ(msg(timer, "userInfo"_sel), userInfo.get());
    }
    dispatch::runFor(0.5);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(deallocations, 0);  // the timer owns its target

    // The one firing lands at 1.0 s. The timer then stops being valid, clears userInfo and
    // releases the target, bringing deallocations to one and leaving nothing pending.
    dispatch::runFor(10);
    EXPECT_EQ(events, std::vector<std::string>{"t.tick: NSTimer@1.000000"});
    EXPECT_FALSE(msg<BOOL>(timer, "isValid"_sel));
    EXPECT_EQ(msg(timer, "userInfo"_sel), nil);
    EXPECT_EQ(deallocations, 1);
    EXPECT_EQ(dispatch::pendingCount(), 0u);
}

TEST_F(RunLoop, ARepeatingTimerFiresEveryIntervalUntilInvalidated) {
    struct Case {
        const char* name;
        int invalidateFromTarget;  // 0: invalidated from outside at 3.5 s
        std::vector<double> firings;
    };
    const Case cases[] = {
        {"from outside", 0, {1, 2, 3}},
        {"from its target", 2, {1, 2}},
    };
    for (const Case& c : cases) {
        events.clear();
        deallocations = 0;
        // Time keeps running across cases, so the expected firings are offsets from this start.
        double start = dispatch::now();
        objc::Strong<NSTimer> timer =
            scheduledTimer(1.0, makeReceiver("t", c.invalidateFromTarget), "tick:", nil, true);
        // 3.5 s lies between the third and fourth firings, so invalidating from outside here
        // allows firings at 1, 2 and 3.
        dispatch::runFor(3.5);
        if (!c.invalidateFromTarget) msg<void>(timer, "invalidate"_sel);
        dispatch::runFor(10);

        std::vector<std::string> expected;
        for (double at : c.firings) expected.push_back("t.tick: NSTimer@" + std::to_string(start + at));
        EXPECT_EQ(events, expected) << c.name;
        EXPECT_FALSE(msg<BOOL>(timer, "isValid"_sel)) << c.name;
        EXPECT_EQ(deallocations, 1) << c.name;
        EXPECT_EQ(dispatch::pendingCount(), 0u) << c.name;
    }
}

TEST_F(RunLoop, AnUnscheduledTimerWaitsUntilItIsAddedToTheRunLoop) {
    auto target = makeReceiver("t");
    // Created but not scheduled, so the second of running before it is added sends nothing.
    objc::Strong<NSTimer> timer =
        static_cast<NSTimer*>(msg(timerClass(), "timerWithTimeInterval:target:selector:userInfo:repeats:"_sel, 2.0,
                                  target.get(), "ping"_sel, nil, false));
    dispatch::runFor(1.0);
    id runLoop = msg(objc_getClass("NSRunLoop"), "mainRunLoop"_sel);
    EXPECT_EQ(runLoop, msg(objc_getClass("NSRunLoop"), "currentRunLoop"_sel));
    msg<void>(runLoop, "addTimer:forMode:"_sel, timer.get(), NSDefaultRunLoopMode);
    // Adding the same timer again under the common modes must not give a second firing.
    msg<void>(runLoop, "addTimer:forMode:"_sel, timer.get(), NSRunLoopCommonModes);  // already there
    dispatch::runFor(5.0);
    EXPECT_EQ(events, std::vector<std::string>{"t.ping nil@2.000000"});  // due from its creation
}

TEST_F(RunLoop, FireSendsAtOnceAndSpendsOnlyAOneShotTimer) {
    auto target = makeReceiver("t");
    objc::Strong<NSTimer> repeating = scheduledTimer(1.0, target, "tick:", nil, true);
    objc::Strong<NSTimer> oneShot = scheduledTimer(1.0, target, "answer:", nil, false);
    // fire sends at once, at time 0, without moving the repeating timer's schedule, which still
    // fires at 1 s. The one-shot timer is used up by its first fire, so its second fire and its
    // scheduled time send nothing.
    msg<void>(repeating, "fire"_sel);
    msg<void>(oneShot, "fire"_sel);
    msg<void>(oneShot, "fire"_sel);  // spent: nothing
    dispatch::runFor(1.0);
    EXPECT_EQ(events, (std::vector<std::string>{"t.tick: NSTimer@0.000000", "t.answer: NSTimer@0.000000",
                                                "t.tick: NSTimer@1.000000"}));
    EXPECT_TRUE(msg<BOOL>(repeating, "isValid"_sel));
    // Invalidated so the repeating timer leaves no pending work behind.
    msg<void>(repeating, "invalidate"_sel);
}

TEST_F(RunLoop, ATimerWithoutAPositiveIntervalFiresOnTheNextTurn) {
    auto target = makeReceiver("t");
    // A negative interval does not wait; the send must come within the next millisecond of
    // running.
    scheduledTimer(-1.0, target, "ping", nil, false);
    dispatch::runFor(0.001);
    EXPECT_EQ(events.size(), 1u);
}

void performAfterDelay(id target, const char* selector, id argument, double delay) {
    msg<void>(target, "performSelector:withObject:afterDelay:"_sel, sel_registerName(selector), argument, delay);
}

TEST_F(RunLoop, ADelayedPerformOwnsItsTargetAndArgumentUntilItRuns) {
    {
        auto target = makeReceiver("r");
        // The argument receiver is made inline, so only the request keeps it alive.
        performAfterDelay(target, "answer:", makeReceiver("argument"), 0.5);
        performAfterDelay(target, "ping", nil, 0.25);
    }
    EXPECT_EQ(deallocations, 0);
    dispatch::runFor(0.5);
    // The ping, asked for later but with the shorter delay, runs first. Once both requests have
    // run, the target and the argument are released, giving two deallocations.
    EXPECT_EQ(events, (std::vector<std::string>{"r.ping nil@0.250000", "r.answer: Receiver@0.500000"}));
    EXPECT_EQ(deallocations, 2);
}

TEST_F(RunLoop, CancellingTakesBackOnlyTheMatchingRequests) {
    Class object = objc_getClass("NSObject");
    auto kept = makeReceiver("kept");
    auto cancelled = makeReceiver("cancelled");
    performAfterDelay(kept, "answer:", NSStringFromStd("a"), 1);
    performAfterDelay(kept, "answer:", NSStringFromStd("b"), 1);
    performAfterDelay(kept, "ping", nil, 1);
    performAfterDelay(cancelled, "ping", nil, 1);
    performAfterDelay(cancelled, "answer:", nil, 1);

    // Without a selector, every request for this target is dropped.
    msg<void>(object, "cancelPreviousPerformRequestsWithTarget:"_sel, cancelled.get());
    // An equal argument is enough; selector and target must be the same.
    msg<void>(object, "cancelPreviousPerformRequestsWithTarget:selector:object:"_sel, kept.get(), "answer:"_sel,
              NSStringFromStd("a").get());
    // A selector the target was never asked to perform matches nothing, so kept's ping and its
    // answer: with b remain.
    msg<void>(object, "cancelPreviousPerformRequestsWithTarget:selector:object:"_sel, kept.get(), "tick:"_sel, nil);
    dispatch::runFor(1);
    EXPECT_EQ(events, (std::vector<std::string>{"kept.answer: b@1.000000", "kept.ping nil@1.000000"}));
}

TEST_F(RunLoop, ATargetOwnedOnlyByItsRequestsGoesWhenTheyAreCancelled) {
    id gone = nil;
    {
        auto target = makeReceiver("gone");
        gone = target;
        performAfterDelay(target, "ping", nil, 1);
        performAfterDelay(target, "answer:", nil, 2);
    }
    // A second receiver's request shows that cancelling gone leaves other targets' requests alone.
    performAfterDelay(makeReceiver("other"), "ping", nil, 1);
    // The receiver's dealloc cancels its requests again while this cancel
    // is still dropping them.
    msg<void>(objc_getClass("NSObject"), "cancelPreviousPerformRequestsWithTarget:"_sel, gone);
    // Only gone has been deallocated; the other receiver is still held by its pending ping.
    EXPECT_EQ(deallocations, 1);
    dispatch::runFor(2);
    EXPECT_EQ(events, std::vector<std::string>{"other.ping nil@1.000000"});
}

}  // namespace
