// NSTimer: sends a message to its target on the main run loop after an
// interval, once or repeatedly. While valid it owns its target and userInfo;
// while scheduled the run loop owns it.
#pragma once

#include <objc/handles.h>
#include <objc/objc.h>

#include <cstdint>

struct NSTimer : objc_object {
    objc::Strong<objc_object> target;
    SEL selector = nullptr;
    objc::Strong<objc_object> userInfo;
    double timeInterval = 0;
    double fireTime = 0;  // on the process clock
    bool repeats = false;
    bool valid = true;
    uint64_t scheduledTask = 0;  // the main loop's task while scheduled

    static Class cls();
};

// Puts a valid timer that is not yet scheduled on the main run loop, to fire
// at its fire time (at once if that has passed).
void NSTimerSchedule(NSTimer* timer);
