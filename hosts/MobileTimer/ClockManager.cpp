/*
 * Defines ClockManager, a process-wide NSObject subclass with a single flag,
 * runningInAssistantPlugin, exposed through a getter and a setter. sharedManager creates the
 * instance on its first call and returns that same instance afterwards.
 */
#include "ClockManager.h"

#include <objc/class_builder.h>
#include <objc/message.h>

namespace {

struct ClockManager : objc_object {
    bool runningInAssistantPlugin = false;
};

ClockManager* sharedManager(Class cls, SEL) {
    static ClockManager* const manager = static_cast<ClockManager*>(msg(msg(cls, "alloc"_sel), "init"_sel));
    return manager;
}

}  // namespace

namespace MobileTimer {

Class registerClockManager() {
    return objc::ClassBuilder<ClockManager>("ClockManager", "NSObject")
        .classMethod("sharedManager", &sharedManager)
        .property<&ClockManager::runningInAssistantPlugin>("runningInAssistantPlugin", "setRunningInAssistantPlugin:")
        .registerClass();
}

}  // namespace MobileTimer
