#include <Foundation/NSNotification.h>
#include <Foundation/NSNotificationCenter.h>
#include <Foundation/NSObjectDelayedPerforming.h>
#include <Foundation/NSRunLoop.h>
#include <Foundation/NSTimer.h>

namespace {

// With the rest of Foundation (after the runtime's root classes), so that
// code reaching these classes by name finds them.
__attribute__((constructor(102))) void loadRunLoopClasses() {
    Foundation::addDelayedPerforming();
    NSRunLoop::cls();
    NSTimer::cls();
    NSNotification::cls();
    NSNotificationCenter::cls();
}

}  // namespace
