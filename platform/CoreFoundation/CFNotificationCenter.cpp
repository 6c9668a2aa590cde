#include <CoreFoundation/CFNotificationCenter.h>
#include <CoreFoundation/darwin_mailboxes.h>
#include <CoreFoundation/darwin_transport.h>

#include <device/device_root.h>

#include <objc/handles.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

struct __CFNotificationCenter {
    struct Registration {
        uint64_t serial;
        const void* observer;
        CFNotificationCallback callback;
        std::string name;
        // What observers are handed as the name: a string of the center's
        // own, so a poster's string need not outlive the post.
        objc::Strong<NSString> nameString;
    };

    std::vector<Registration> registrations;  // in the order they were made
    uint64_t lastSerial = 0;
    std::unique_ptr<CoreFoundation::DarwinTransport> transport;

    void add(const void* observer, CFNotificationCallback callback, std::string name) {
        for (Registration& existing : registrations) {
            if (existing.observer == observer && existing.name == name) {
                existing.callback = callback;
                return;
            }
        }
        objc::Strong<NSString> nameString = NSStringFromStd(name);
        registrations.push_back({++lastSerial, observer, callback, std::move(name), std::move(nameString)});
    }

    void remove(const void* observer, const std::string* name) {
        std::erase_if(registrations,
                      [&](const Registration& r) { return r.observer == observer && (!name || r.name == *name); });
    }

    // Callbacks may add and remove registrations as they run: a
    // registration removed meanwhile is skipped, one added meanwhile waits
    // for the next post.
    void deliverHere(std::string_view name) {
        std::vector<uint64_t> due;
        for (const Registration& r : registrations)
            if (r.name == name) due.push_back(r.serial);
        for (uint64_t serial : due) {
            auto found = std::find_if(registrations.begin(), registrations.end(),
                                      [&](const Registration& r) { return r.serial == serial; });
            if (found == registrations.end()) continue;
            CFNotificationCallback callback = found->callback;
            void* observer = const_cast<void*>(found->observer);
            objc::Strong<NSString> nameString = found->nameString;
            callback(this, observer, nameString, nullptr, nullptr);
        }
    }
};

namespace {

// The process's Darwin center. On a device it reaches the device's other
// processes from the start. It is never destroyed: the strings it holds
// must not be released while the process tears down.
__CFNotificationCenter& darwinCenter() {
    static __CFNotificationCenter* const center = [] {
        auto* made = new __CFNotificationCenter;
        if (!device::root().empty()) made->transport = std::make_unique<CoreFoundation::DarwinMailboxes>();
        return made;
    }();
    return *center;
}

bool isDarwin(CFNotificationCenterRef center) {
    return center && center == &darwinCenter();
}

}  // namespace

CFNotificationCenterRef CFNotificationCenterGetDarwinNotifyCenter(void) {
    return &darwinCenter();
}

void CFNotificationCenterAddObserver(CFNotificationCenterRef center, const void* observer,
                                     CFNotificationCallback callBack, CFStringRef name, const void*,
                                     CFNotificationSuspensionBehavior) {
    if (!isDarwin(center) || !callBack || !NSIsString(name)) return;
    center->add(observer, callBack, StdStringFromNSString(name));
}

void CFNotificationCenterRemoveObserver(CFNotificationCenterRef center, const void* observer, CFStringRef name,
                                        const void*) {
    if (!isDarwin(center)) return;
    if (!name) {
        center->remove(observer, nullptr);
        return;
    }
    std::string text = StdStringFromNSString(name);
    center->remove(observer, &text);
}

void CFNotificationCenterRemoveEveryObserver(CFNotificationCenterRef center, const void* observer) {
    if (isDarwin(center)) center->remove(observer, nullptr);
}

void CFNotificationCenterPostNotification(CFNotificationCenterRef center, CFStringRef name, const void*,
                                          CFDictionaryRef, Boolean) {
    if (!isDarwin(center) || !NSIsString(name)) return;
    std::string text = StdStringFromNSString(name);
    center->deliverHere(text);
    if (center->transport) center->transport->deliverToOtherProcesses(text);
}

namespace CoreFoundation {

void setDarwinTransport(std::unique_ptr<DarwinTransport> transport) {
    darwinCenter().transport = std::move(transport);
}

void deliverDarwinNotificationFromOtherProcess(std::string_view name) {
    darwinCenter().deliverHere(name);
}

}  // namespace CoreFoundation
