/*
 * Registers NSRunLoop with its run-loop class methods and timer scheduling, and keeps the
 * process's single instance.
 */
#include <Foundation/NSRunLoop.h>
#include <Foundation/NSString.h>
#include <Foundation/NSTimer.h>
#include <Foundation/instances.h>
#include <objc/NSObject.h>
#include <objc/class_builder.h>

NSString* const NSDefaultRunLoopMode = "kCFRunLoopDefaultMode"_ns;
NSString* const NSRunLoopCommonModes = "kCFRunLoopCommonModes"_ns;

namespace {

NSRunLoop* mainRunLoop(Class, SEL) {
    return NSRunLoop::main();
}

// Every mode runs, so the mode only has to be given.
void addTimerForMode(NSRunLoop*, SEL, NSTimer* timer, NSString*) {
    // The loop and the mode are ignored; the timer goes straight to NSTimerSchedule.
    NSTimerSchedule(timer);
}

Class registerNSRunLoop() {
    // currentRunLoop answers the main loop as well, since there is only one.
    return objc::ClassBuilder<NSRunLoop>("NSRunLoop", objc::rootClass())
        .classMethod("mainRunLoop", &mainRunLoop)
        .classMethod("currentRunLoop", &mainRunLoop)
        .method("addTimer:forMode:", &addTimerForMode)
        .registerClass();
}

}  // namespace

Class NSRunLoop::cls() {
    static const Class registered = registerNSRunLoop();
    return registered;
}

NSRunLoop* NSRunLoop::main() {
    // The instance is leaked, so it is never freed.
    static NSRunLoop* const loop = Foundation::makeInstance<NSRunLoop>(cls()).leak();
    return loop;
}
