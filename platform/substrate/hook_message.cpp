#include <substrate/substrate.h>

#include <device/system_log.h>
#include <objc/class.h>
#include <objc/message.h>
#include <objc/runtime.h>

#include <string>

namespace substrate {

namespace {

void warn(const std::string& text) {
    device::appendToSystemLog("MS:Warning: " + text);
}

std::string describe(Class cls, SEL sel) {
    return std::string(class_isMetaClass(cls) ? "+" : "-") + "[" + class_getName(cls) + " " + sel_getName(sel) + "]";
}

}  // namespace

bool hookMessage(Class cls, SEL sel, IMP hook, IMP* previous, const char* types, IMP (*forwarder)(Class)) {
    if (!cls) {
        warn(std::string("nil class argument for selector ") + (sel ? sel_getName(sel) : "nil"));
        return false;
    }
    if (!sel) {
        warn(std::string("nil message argument for class ") + class_getName(cls));
        return false;
    }
    Method method = class_getInstanceMethod(cls, sel);
    if (!method) {
        warn("message not found " + describe(cls, sel));
        return false;
    }
    if (method->types != types)
        throw objc::Exception("hook of " + describe(cls, sel) + " has type \"" + types + "\" but the method has \"" +
                              method->types + "\"");

    for (Method own : cls->methods) {
        if (own->name != sel) continue;
        // The slot is filled before the hook can be reached.
        if (previous) *previous = own->imp;
        method_setImplementation(own, hook);
        return true;
    }

    IMP inherited = forwarder(cls);
    if (!inherited) {
        warn("too many inherited methods hooked with one signature: " + describe(cls, sel));
        return false;
    }
    if (previous) *previous = inherited;
    class_addMethod(cls, sel, hook, types);
    return true;
}

}  // namespace substrate
