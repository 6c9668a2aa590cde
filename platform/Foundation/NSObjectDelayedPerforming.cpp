/*
 * Lets any object ask for a selector to be sent to it after a delay, and lets classes take such
 * requests back. Each request gets a serial from the main run loop and is queued with
 * dispatch::schedule. It is also recorded in the loop's pendingPerforms, so that the cancel
 * methods can find its dispatch task and cancel it.
 */
#include <Foundation/NSObjectDelayedPerforming.h>
#include <Foundation/NSRunLoop.h>
#include <Foundation/deferred_send.h>
#include <Foundation/instances.h>
#include <dispatch/main_loop.h>
#include <objc/NSObject.h>
#include <objc/message.h>

#include <vector>

namespace {

void performSelectorAfterDelay(id self, SEL, SEL selector, id argument, double delay) {
    NSRunLoop* loop = NSRunLoop::main();
    // Serials start at 1 and only grow, so the map's order is the order in which requests were
    // made.
    uint64_t serial = ++loop->lastPerform;
    objc::Strong<objc_object> target(self);
    objc::Strong<objc_object> object(argument);
    // The strong references captured here keep target and argument alive until the closure runs or
    // is cancelled.
    uint64_t task = dispatch::schedule(delay, [loop, serial, target, selector, object] {
        // The entry is removed before the send, so a cancel made from inside the selector no
        // longer finds this request.
        loop->pendingPerforms.erase(serial);
        Foundation::sendDeferred(target, selector, object);
    });
    loop->pendingPerforms.emplace(serial, NSRunLoop::PendingPerform{task, self, selector, argument});
}

template <class Matches>
void cancelRequests(Matches matches) {
    auto& pending = NSRunLoop::main()->pendingPerforms;
    std::vector<uint64_t> tasks;
    for (auto entry = pending.begin(); entry != pending.end();) {
        if (!matches(entry->second)) {
            ++entry;
            continue;
        }
        tasks.push_back(entry->second.task);
        // erase hands back the next entry, so the loop goes on without using a spent iterator.
        entry = pending.erase(entry);
    }
    // Dropping a request releases its target, whose dealloc may cancel more.
    for (uint64_t task : tasks) dispatch::cancel(task);
}

void cancelRequestsWithTarget(Class, SEL, id target) {
    // Targets match by pointer identity. In the three-argument variant, arguments match through
    // objectsEqual, so an equal but distinct argument also cancels.
    cancelRequests([&](const NSRunLoop::PendingPerform& p) { return p.target == target; });
}

void cancelRequestsWithTargetSelectorObject(Class, SEL, id target, SEL selector, id argument) {
    cancelRequests([&](const NSRunLoop::PendingPerform& p) {
        return p.target == target && p.selector == selector && Foundation::objectsEqual(p.argument, argument);
    });
}

template <class Fn>
void add(Class cls, SEL sel, Fn fn) {
    class_addMethod(cls, sel, reinterpret_cast<IMP>(fn), objc::methodEncoding<Fn>());
}

}  // namespace

namespace Foundation {

void addDelayedPerforming() {
    Class root = objc::rootClass();
    add(root, "performSelector:withObject:afterDelay:"_sel, &performSelectorAfterDelay);
    // The cancel methods are class methods, so they go on the root's metaclass.
    add(object_getClass(root), "cancelPreviousPerformRequestsWithTarget:"_sel, &cancelRequestsWithTarget);
    add(object_getClass(root), "cancelPreviousPerformRequestsWithTarget:selector:object:"_sel,
        &cancelRequestsWithTargetSelectorObject);
}

}  // namespace Foundation
