/*
 * Implements NSTimer on the dispatch main loop. A timer keeps its next fire time, and
 * NSTimerSchedule queues at most one dispatch task for it at a time. That task calls
 * fireScheduled, which queues a repeating timer's next firing before sending the message through
 * sendFire. invalidate clears valid, cancels any queued task and drops target and userInfo; after
 * that the timer never fires or schedules again.
 */
#include <Foundation/NSRunLoop.h>
#include <Foundation/NSTimer.h>
#include <Foundation/deferred_send.h>
#include <Foundation/instances.h>
#include <dispatch/main_loop.h>
#include <objc/NSObject.h>
#include <objc/class_builder.h>

#include <algorithm>
#include <utility>

using Foundation::autoreleased;

namespace {

// What the phone uses for an interval that is not positive: 0.1 ms.
constexpr double shortestInterval = 0.0001;

void invalidate(NSTimer* self, SEL);

objc::Strong<NSTimer> makeTimer(Class cls, double interval, id target, SEL selector, id userInfo, BOOL repeats) {
    objc::Strong<NSTimer> timer = Foundation::makeInstance<NSTimer>(cls);
    // For example, an interval of 0 or -5 becomes 0.0001 seconds.
    timer->timeInterval = interval > 0 ? interval : shortestInterval;
    timer->target = target;
    timer->selector = selector;
    timer->userInfo = userInfo;
    timer->repeats = repeats;
    timer->fireTime = dispatch::now() + timer->timeInterval;
    return timer;
}

// Sends the timer's message; a one-shot timer is spent by it.
void sendFire(NSTimer* timer) {
    objc::Strong<NSTimer> keepAlive(timer);
    // The target may invalidate the timer and so lose its last owner while
    // its method still runs.
    objc::Strong<objc_object> target = timer->target;
    Foundation::sendDeferred(target, timer->selector, timer);
    // Runs after the send, so a one-shot timer is still valid while its target handles the
    // message.
    if (!timer->repeats) invalidate(timer, nullptr);
}

void fireScheduled(NSTimer* timer) {
    // Cleared first, since NSTimerSchedule does nothing while a task is recorded.
    timer->scheduledTask = 0;
    if (!timer->valid) return;
    // The next firing is queued first, so that invalidating from the target
    // (or an exception out of it) finds the timer in the state it expects.
    if (timer->repeats) {
        // Advancing from the planned time, not from now, keeps the cadence. With interval 1 and
        // fireTime 10 run late at 12.5, the next fireTime is 11 and its delay clamps to 0, so
        // missed firings follow at once.
        timer->fireTime += timer->timeInterval;
        NSTimerSchedule(timer);
    }
    sendFire(timer);
}

NSTimer* timerWithTimeInterval(Class cls, SEL, double interval, id target, SEL selector, id userInfo, BOOL repeats) {
    return autoreleased(makeTimer(cls, interval, target, selector, userInfo, repeats));
}

NSTimer* scheduledTimerWithTimeInterval(Class cls, SEL, double interval, id target, SEL selector, id userInfo,
                                        BOOL repeats) {
    objc::Strong<NSTimer> timer = makeTimer(cls, interval, target, selector, userInfo, repeats);
    NSTimerSchedule(timer);
    return autoreleased(std::move(timer));
}

void fire(NSTimer* self, SEL) {
    // Sends at once without touching the schedule; a one-shot timer is still spent by it.
    if (self->valid) sendFire(self);
}

void invalidate(NSTimer* self, SEL) {
    if (!self->valid) return;
    // Cancelling the task can release the closure that owns the timer while this method still uses
    // it.
    objc::Strong<NSTimer> keepAlive(self);
    self->valid = false;
    if (uint64_t task = std::exchange(self->scheduledTask, 0)) dispatch::cancel(task);
    self->target = nullptr;
    self->userInfo = nullptr;
}

BOOL isValid(NSTimer* self, SEL) {
    return self->valid;
}

id userInfo(NSTimer* self, SEL) {
    return self->userInfo;
}

double timeInterval(NSTimer* self, SEL) {
    return self->repeats ? self->timeInterval : 0;
}

Class registerNSTimer() {
    return objc::ClassBuilder<NSTimer>("NSTimer", objc::rootClass())
        .classMethod("timerWithTimeInterval:target:selector:userInfo:repeats:", &timerWithTimeInterval)
        .classMethod("scheduledTimerWithTimeInterval:target:selector:userInfo:repeats:",
                     &scheduledTimerWithTimeInterval)
        .method("fire", &fire)
        .method("invalidate", &invalidate)
        .method("isValid", &isValid)
        .method("userInfo", &userInfo)
        .method("timeInterval", &timeInterval)
        .registerClass();
}

}  // namespace

Class NSTimer::cls() {
    static const Class registered = registerNSTimer();
    return registered;
}

void NSTimerSchedule(NSTimer* timer) {
    if (!timer || !timer->valid || timer->scheduledTask) return;
    double delay = std::max(timer->fireTime - dispatch::now(), 0.0);
    // The closure owns the timer, so a scheduled timer lives until its task runs or is cancelled.
    objc::Strong<NSTimer> owner(timer);
    timer->scheduledTask = dispatch::schedule(delay, [owner] { fireScheduled(owner); });
}
