// NSRunLoop: the process's main run loop as Foundation shows it. It runs on
// the main loop of platform/dispatch; there is one per process, and every
// mode runs all the time.
#pragma once

#include <objc/handles.h>
#include <objc/objc.h>

#include <cstdint>
#include <map>

struct NSString;

struct NSRunLoop : objc_object {
    // A delayed perform waiting for its time. The queued task owns the
    // target and the argument; these pointers only say which it was.
    struct PendingPerform {
        uint64_t task;
        id target;
        SEL selector;
        id argument;
    };
    std::map<uint64_t, PendingPerform> pendingPerforms;  // by serial, in the order asked
    uint64_t lastPerform = 0;

    static Class cls();
    // The process's run loop; it lives as long as the process.
    static NSRunLoop* main();
};

extern NSString* const NSDefaultRunLoopMode;
extern NSString* const NSRunLoopCommonModes;
