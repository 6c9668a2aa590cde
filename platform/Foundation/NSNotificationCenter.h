// NSNotificationCenter: delivers notifications within the process, at once,
// to the observers registered for their name and sender. The center does
// not own its observers: one that goes away is no longer called.
#pragma once

#include <objc/handles.h>
#include <objc/objc.h>

#include <cstdint>
#include <vector>

struct NSString;

struct NSNotificationCenter : objc_object {
    struct Observation {
        uint64_t serial;
        objc::Weak<objc_object> observer;
        const void* observerAddress;  // to remove it even while it is being deallocated
        SEL selector;
        objc::Strong<NSString> name;  // nil for every name
        const void* sender;           // nil for every sender; not owned
    };
    std::vector<Observation> observations;  // in the order they were made
    uint64_t lastSerial = 0;

    static Class cls();
    // The process's default center; it lives as long as the process.
    static NSNotificationCenter* defaultCenter();
};
