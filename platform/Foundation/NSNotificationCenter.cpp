/*
 * Keeps a list of observations and sends each posted notification to the matching ones in
 * registration order. An Observation holds a weak reference, the raw address and a serial. Removal
 * matches on the address, and posting first drops entries whose weak reference has emptied.
 * Posting collects the matching serials up front and looks each one up again before its send, so
 * the list may change between sends; each send goes through Foundation::sendDeferred.
 */
#include <Foundation/NSDictionary.h>
#include <Foundation/NSNotification.h>
#include <Foundation/NSNotificationCenter.h>
#include <Foundation/NSString.h>
#include <Foundation/deferred_send.h>
#include <Foundation/instances.h>
#include <objc/NSObject.h>
#include <objc/class_builder.h>

#include <algorithm>

namespace {

using Observation = NSNotificationCenter::Observation;

NSNotificationCenter* defaultCenter(Class, SEL) {
    return NSNotificationCenter::defaultCenter();
}

void addObserver(NSNotificationCenter* self, SEL, id observer, SEL selector, NSString* name, id sender) {
    // A nil observer or selector registers nothing. Serials start at 1, and adding the same
    // observer twice keeps two entries, both of which are sent to.
    if (!observer || !selector) return;
    self->observations.push_back({++self->lastSerial, observer, observer, selector, name, sender});
}

void removeObserverForNameObject(NSNotificationCenter* self, SEL, id observer, NSString* name, id sender) {
    if (!observer) return;
    // A nil name or sender acts as a wildcard, so removeObserver: drops every entry of that
    // observer. Matching by address still works after the weak reference has cleared.
    std::erase_if(self->observations, [&](const Observation& o) {
        return o.observerAddress == observer && (!name || Foundation::objectsEqual(o.name, name)) &&
               (!sender || o.sender == sender);
    });
}

void removeObserver(NSNotificationCenter* self, SEL sel, id observer) {
    removeObserverForNameObject(self, sel, observer, nil, nil);
}

// Observers may register and unregister while they are called: one removed
// meanwhile is skipped, one added meanwhile waits for the next post.
void postNotification(NSNotificationCenter* self, SEL, NSNotification* notification) {
    if (!notification) return;
    // Holds the notification across the sends, in case an observer drops its last other reference.
    objc::Strong<NSNotification> keepAlive(notification);
    // Entries whose observer is gone are pruned before matching.
    std::erase_if(self->observations, [](const Observation& o) { return !o.observer; });
    std::vector<uint64_t> due;
    for (const Observation& o : self->observations) {
        bool nameMatches = !o.name || Foundation::objectsEqual(o.name, notification->name);
        // Senders compare by address only, never by isEqual:.
        bool senderMatches = !o.sender || o.sender == notification->object.get();
        if (nameMatches && senderMatches) due.push_back(o.serial);
    }
    // Looking up by serial instead of keeping iterators copes with entries erased or appended by
    // an observer during an earlier send.
    for (uint64_t serial : due) {
        auto found = std::find_if(self->observations.begin(), self->observations.end(),
                                  [&](const Observation& o) { return o.serial == serial; });
        if (found == self->observations.end()) continue;
        // A strong reference keeps the observer alive through its own send.
        objc::Strong<objc_object> observer = found->observer.get();
        SEL selector = found->selector;
        Foundation::sendDeferred(observer, selector, notification);
    }
}

void postNotificationNameObjectUserInfo(NSNotificationCenter* self, SEL sel, NSString* name, id sender,
                                        NSDictionary* userInfo) {
    // A nil name posts nothing, silently, unlike NSNotification's factories, which raise.
    if (!name) return;
    postNotification(self, sel, NSNotificationMake(name, sender, userInfo));
}

void postNotificationNameObject(NSNotificationCenter* self, SEL sel, NSString* name, id sender) {
    postNotificationNameObjectUserInfo(self, sel, name, sender, nil);
}

Class registerNSNotificationCenter() {
    return objc::ClassBuilder<NSNotificationCenter>("NSNotificationCenter", objc::rootClass())
        .classMethod("defaultCenter", &defaultCenter)
        .method("addObserver:selector:name:object:", &addObserver)
        .method("removeObserver:", &removeObserver)
        .method("removeObserver:name:object:", &removeObserverForNameObject)
        .method("postNotification:", &postNotification)
        .method("postNotificationName:object:", &postNotificationNameObject)
        .method("postNotificationName:object:userInfo:", &postNotificationNameObjectUserInfo)
        .registerClass();
}

}  // namespace

Class NSNotificationCenter::cls() {
    static const Class registered = registerNSNotificationCenter();
    return registered;
}

NSNotificationCenter* NSNotificationCenter::defaultCenter() {
    // leak() gives up the strong reference, so the center is never deallocated.
    static NSNotificationCenter* const center = Foundation::makeInstance<NSNotificationCenter>(cls()).leak();
    return center;
}
