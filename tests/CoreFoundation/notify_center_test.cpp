/*
 * Tests the Darwin notify center through the CoreFoundation calls: observers register one shared
 * callback by name, posts reach them in registration order, and removals stop delivery, even when
 * they are made from inside a callback. Each Observer is passed as the observer pointer, so
 * `record` can log its label and notification name into the shared `deliveries` vector. The tests
 * then compare that vector with the exact sequence they expect. The last test installs a recording
 * transport to check which names are sent out to other processes.
 */
#include <CoreFoundation/CFNotificationCenter.h>
#include <CoreFoundation/darwin_transport.h>

#include <Foundation/NSDictionary.h>
#include <Foundation/NSString.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What each observer saw, in order of delivery.
struct Delivery {
    std::string observer;
    std::string name;
    // Defaulted equality lets EXPECT_EQ compare whole vectors of deliveries field by field.
    bool operator==(const Delivery&) const = default;
};

// Shared by every test; `record` appends here, so each expected vector lists every callback call
// in the order it happened.
std::vector<Delivery> deliveries;

struct Observer {
    explicit Observer(std::string label) : label(std::move(label)) {}
    std::string label;
    CFNotificationCenterRef center = nullptr;
    // These are non-null sentinels, so a test can tell that the callback overwrote them with
    // nullptr rather than never running.
    const void* object = reinterpret_cast<const void*>(1);
    CFDictionaryRef userInfo = reinterpret_cast<CFDictionaryRef>(1);
    // This optional action runs after the delivery is recorded, which lets a test change
    // registrations from inside a delivery.
    std::function<void()> alsoDo;
};

// This is the one callback for every registration. It casts the observer pointer back to its
// Observer and stores the center, object and userInfo it was handed.
void record(CFNotificationCenterRef center, void* observer, CFStringRef name, const void* object,
            CFDictionaryRef userInfo) {
    auto* self = static_cast<Observer*>(observer);
    self->center = center;
    self->object = object;
    self->userInfo = userInfo;
    // The entry is logged before alsoDo runs, so an observer that removes itself still appears
    // once for this delivery.
    deliveries.push_back({self->label, StdStringFromNSString(name)});
    if (self->alsoDo) self->alsoDo();
}

void observe(Observer& observer, CFStringRef name) {
    // Every registration here uses a nullptr object and deliver-immediately suspension behaviour.
    CFNotificationCenterAddObserver(CFNotificationCenterGetDarwinNotifyCenter(), &observer, &record, name, nullptr,
                                    CFNotificationSuspensionBehaviorDeliverImmediately);
}

void post(CFStringRef name) {
    // Posts carry no object or userInfo; the final true is the deliverImmediately flag.
    CFNotificationCenterPostNotification(CFNotificationCenterGetDarwinNotifyCenter(), name, nullptr, nullptr, true);
}

TEST(DarwinNotifyCenter, DeliversByNameOnlyWithoutObjectOrUserInfo) {
    Observer observer{"a"};
    observe(observer, CFSTR("com.example/changed"));
    auto userInfo = NSDictionaryWithEntries({{CFSTR("key"), CFSTR("value")}});
    objc::Strong<NSString> name = NSStringFromStd("com.example/changed");  // equal text, other string
    // The sender and userInfo passed here must not reach the observer: the expectations below
    // require both to arrive as nullptr, and delivery needs the name to match by content.
    CFNotificationCenterPostNotification(CFNotificationCenterGetDarwinNotifyCenter(), name, CFSTR("sender"), userInfo,
                                         false);

    EXPECT_EQ(deliveries, (std::vector<Delivery>{{"a", "com.example/changed"}}));
    EXPECT_EQ(observer.center, CFNotificationCenterGetDarwinNotifyCenter());
    EXPECT_EQ(observer.object, nullptr);
    EXPECT_EQ(observer.userInfo, nullptr);
}

TEST(DarwinNotifyCenter, ReachesEveryObserverOfTheNameInTheOrderTheyCame) {
    Observer first{"first"}, second{"second"}, other{"other"};
    observe(second, CFSTR("n"));
    observe(first, CFSTR("n"));
    observe(other, CFSTR("m"));
    // Re-adding "second" for "n" still yields a single delivery to it, and that delivery keeps its
    // original place before "first".
    observe(second, CFSTR("n"));  // a second registration replaces the first
    post(CFSTR("n"));
    EXPECT_EQ(deliveries, (std::vector<Delivery>{{"second", "n"}, {"first", "n"}}));
}

TEST(DarwinNotifyCenter, RemovedObserversHearNothingMore) {
    CFNotificationCenterRef center = CFNotificationCenterGetDarwinNotifyCenter();
    Observer byName{"byName"}, allNames{"allNames"}, every{"every"}, kept{"kept"};
    for (Observer* o : {&byName, &allNames, &every, &kept}) {
        observe(*o, CFSTR("n"));
        observe(*o, CFSTR("m"));
    }
    // byName loses only its "n" registration, so it still hears "m" below.
    CFNotificationCenterRemoveObserver(center, &byName, CFSTR("n"), nullptr);
    // A nullptr name removes allNames from every name, so it hears neither post.
    CFNotificationCenterRemoveObserver(center, &allNames, nullptr, nullptr);
    CFNotificationCenterRemoveEveryObserver(center, &every);
    post(CFSTR("n"));
    post(CFSTR("m"));
    // For each post, the surviving observers appear in registration order: kept alone for "n",
    // then byName and kept for "m".
    EXPECT_EQ(deliveries, (std::vector<Delivery>{{"kept", "n"}, {"byName", "m"}, {"kept", "m"}}));
}

TEST(DarwinNotifyCenter, ObserversMayChangeRegistrationsWhileBeingCalled) {
    CFNotificationCenterRef center = CFNotificationCenterGetDarwinNotifyCenter();
    Observer remover{"remover"}, removed{"removed"}, late{"late"};
    // Removals take effect at once. "removed", registered after "remover", is skipped for this
    // post, and "late", added during it, first hears the next post.
    remover.alsoDo = [&] {
        CFNotificationCenterRemoveEveryObserver(center, &remover);
        CFNotificationCenterRemoveEveryObserver(center, &removed);
        observe(late, CFSTR("n"));
    };
    observe(remover, CFSTR("n"));
    observe(removed, CFSTR("n"));
    post(CFSTR("n"));
    EXPECT_EQ(deliveries, (std::vector<Delivery>{{"remover", "n"}}));
    post(CFSTR("n"));
    // Only the last entry is checked after the second post, because late's delivery is what
    // matters.
    EXPECT_EQ(deliveries.back(), (Delivery{"late", "n"}));
}

// Stands in for the device's wire between processes.
struct RecordingTransport : CoreFoundation::DarwinTransport {
    // Points at a vector owned by the test, which gets each name handed to the transport.
    std::vector<std::string>* sent;
    explicit RecordingTransport(std::vector<std::string>* sent) : sent(sent) {}
    void deliverToOtherProcesses(std::string_view name) override { sent->emplace_back(name); }
};

TEST(DarwinNotifyCenter, PostsLeaveThroughTheTransportAndArrivalsAreNotSentBack) {
    std::vector<std::string> sent;
    // Installs the recording transport for the whole process; the test puts nullptr back at the
    // end.
    CoreFoundation::setDarwinTransport(std::make_unique<RecordingTransport>(&sent));
    Observer observer{"a"};
    observe(observer, CFSTR("n"));

    post(CFSTR("unobserved here"));
    CoreFoundation::deliverDarwinNotificationFromOtherProcess("n");
    // A local post goes out through the transport even with no local observer. A name arriving
    // from another process reaches local observers without being sent back out, so only the first
    // name is recorded.
    EXPECT_EQ(sent, std::vector<std::string>{"unobserved here"});
    EXPECT_EQ(deliveries, (std::vector<Delivery>{{"a", "n"}}));
    CoreFoundation::setDarwinTransport(nullptr);
}

}  // namespace
