/*
 * Checks the default notification center through Listener objects, a class registered at run time
 * whose heard: method appends "<label>: <name>" to the shared deliveries list, keeps the
 * notification and then runs an optional hook. The helpers observe and post send the center's
 * registration and posting messages with heard: as the selector. Each test compares deliveries, or
 * the kept notification, with what it expects. The hook lets a test change registrations while a
 * post is still being delivered.
 */
#include "foundation_test.h"

#include <Foundation/NSDictionary.h>
#include <Foundation/NSNotification.h>
#include <Foundation/NSString.h>
#include <objc/class_builder.h>
#include <objc/message.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using NotificationCenter = FoundationTest;

// "<observer>: <name>" per delivery, in order.
std::vector<std::string> deliveries;

// The instance layout ClassBuilder registers: last holds a strong reference to the latest
// notification so a test can inspect it after the post returns, and alsoDo runs inside the
// delivery.
struct Listener : objc_object {
    std::string label;
    objc::Strong<NSNotification> last;
    std::function<void()> alsoDo;
};

// Records the delivery before storing it and running the hook, so anything the hook causes lands
// after this entry in deliveries.
void heard(Listener* self, SEL, NSNotification* notification) {
    deliveries.push_back(self->label + ": " + StdStringFromNSString(msg(notification, "name"_sel)));
    self->last = notification;
    if (self->alsoDo) self->alsoDo();
}

objc::Strong<Listener> makeListener(std::string label) {
    // A function-local static, so the class is registered on the first call only and later calls
    // reuse it.
    static Class cls = objc::ClassBuilder<Listener>("Listener", "NSObject").method("heard:", &heard).registerClass();
    // adopt takes over the reference new returns, leaving a retain count of one, which
    // DoesNotKeepItsObserversAlive checks.
    auto listener = objc::adopt(static_cast<Listener*>(msg(cls, "new"_sel)));
    listener->label = std::move(label);
    return listener;
}

// Looked up by message on every call.
id center() {
    return msg(objc_getClass("NSNotificationCenter"), "defaultCenter"_sel);
}

// A nil name or sender makes the registration match any name or any sender.
void observe(id observer, NSString* name, id sender) {
    msg<void>(center(), "addObserver:selector:name:object:"_sel, observer, "heard:"_sel, name, sender);
}

void post(NSString* name, id sender) {
    msg<void>(center(), "postNotificationName:object:"_sel, name, sender);
}

TEST_F(NotificationCenter, DeliversAtOnceToObserversOfTheNameAndSender) {
    auto sender = makeListener("sender");
    auto otherSender = makeListener("other sender");
    auto anyName = makeListener("any name");
    auto named = makeListener("named");
    auto namedFromSender = makeListener("named from sender");
    auto fromSender = makeListener("any name from sender");
    // One registration for each mix of name filter and sender filter; deliveries come in this
    // order.
    observe(anyName, nil, nil);
    observe(named, "Changed"_ns, nil);
    observe(namedFromSender, "Changed"_ns, sender);
    observe(fromSender, nil, sender);

    const struct {
        NSString* name;
        id sender;
        std::vector<std::string> expected;
    } posts[] = {
        {"Changed"_ns,
         sender,
         {"any name: Changed", "named: Changed", "named from sender: Changed", "any name from sender: Changed"}},
        {"Changed"_ns, otherSender, {"any name: Changed", "named: Changed"}},
        {"Changed"_ns, nil, {"any name: Changed", "named: Changed"}},
        {"Other"_ns, sender, {"any name: Other", "any name from sender: Other"}},
    };
    // Trace: Changed from otherSender skips the two registrations bound to sender, leaving only
    // any name and named.
    for (const auto& p : posts) {
        deliveries.clear();
        // An equal name in another string matches too.
        post(NSStringFromStd(StdStringFromNSString(p.name)), p.sender);
        EXPECT_EQ(deliveries, p.expected)
            << StdStringFromNSString(p.name) << " from " << (p.sender ? "a sender" : "nil");
    }
}

TEST_F(NotificationCenter, ObserversGetTheNotificationWithItsSenderAndUserInfo) {
    auto listener = makeListener("l");
    auto sender = makeListener("sender");
    observe(listener, "Changed"_ns, nil);
    objc::Strong<NSDictionary> userInfo = NSDictionaryWithEntries({{"key"_ns, "value"_ns}});
    // The center builds the notification itself; sender and userInfo arrive as the same objects,
    // compared by pointer.
    msg<void>(center(), "postNotificationName:object:userInfo:"_sel, "Changed"_ns, sender.get(), userInfo.get());
    EXPECT_EQ(msg(listener->last, "object"_sel), sender.get());
    EXPECT_EQ(msg(listener->last, "userInfo"_sel), userInfo.get());

    // The made notification is kept alive by the fixture's pool; postNotification: hands the
    // observer that very object, and its userInfo is nil.
    id made = msg(objc_getClass("NSNotification"), "notificationWithName:object:"_sel, "Changed"_ns, nil);
    msg<void>(center(), "postNotification:"_sel, made);
    EXPECT_EQ(listener->last.get(), made);
    EXPECT_EQ(msg(made, "userInfo"_sel), nil);
}

TEST_F(NotificationCenter, RemovingEndsTheMatchingRegistrationsOnly) {
    auto sender = makeListener("sender");
    auto all = makeListener("all");
    auto byName = makeListener("byName");
    auto bySender = makeListener("bySender");
    // Each listener gets two registrations: A from any sender, and B from sender.
    for (Listener* l : {all.get(), byName.get(), bySender.get()}) {
        observe(l, "A"_ns, nil);
        observe(l, "B"_ns, sender);
    }
    // Trace: all loses both; byName loses only its A registration; bySender loses only B, the one
    // bound to sender. So A reaches bySender and B reaches byName.
    msg<void>(center(), "removeObserver:"_sel, all.get());
    msg<void>(center(), "removeObserver:name:object:"_sel, byName.get(), "A"_ns, nil);
    msg<void>(center(), "removeObserver:name:object:"_sel, bySender.get(), nil, sender.get());
    post("A"_ns, sender);
    post("B"_ns, sender);
    EXPECT_EQ(deliveries, (std::vector<std::string>{"bySender: A", "byName: B"}));
}

TEST_F(NotificationCenter, DoesNotKeepItsObserversAlive) {
    objc::Weak<Listener> weak;
    {
        auto listener = makeListener("gone");
        observe(listener, nil, nil);
        // Registering adds no retain: the count is still the one the Strong holds.
        EXPECT_EQ(objc_retainCount(listener), 1);
        weak = listener.get();
    }
    // Leaving the scope freed the listener and cleared the weak reference; the later post must
    // reach nobody.
    EXPECT_EQ(weak.get(), nullptr);
    post("Changed"_ns, nil);
    EXPECT_TRUE(deliveries.empty());
}

TEST_F(NotificationCenter, ObserversMayUnregisterOthersWhileBeingCalled) {
    auto first = makeListener("first");
    auto second = makeListener("second");
    auto late = makeListener("late");
    // Runs during the first post: removes second and registers late before either would be called.
    first->alsoDo = [&] {
        msg<void>(center(), "removeObserver:"_sel, second.get());
        observe(late, nil, nil);
    };
    observe(first, nil, nil);
    observe(second, nil, nil);
    post("N"_ns, nil);
    // second, removed mid-post, is skipped, and late, added mid-post, does not get N.
    EXPECT_EQ(deliveries, std::vector<std::string>{"first: N"});
    first->alsoDo = nullptr;
    post("M"_ns, nil);
    // Without the hook, M reaches first and then late; second stays removed.
    EXPECT_EQ(deliveries, (std::vector<std::string>{"first: N", "first: M", "late: M"}));
}

}  // namespace
