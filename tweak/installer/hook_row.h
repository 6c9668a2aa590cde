// One row of the hook table: a host class, a selector, and how the library
// changes it there.
#pragma once

#include <objc/encoding.h>
#include <objc/message.h>
#include <objc/runtime.h>
#include <substrate/substrate.h>

#include <string>

namespace mb {

enum class Target { Instance, ClassMethod };

struct HookRow {
    const char* className;
    const char* selector;
    Target target;
    // Replaces or adds the method on the class (or metaclass) found by name.
    void (*install)(Class cls, SEL sel, const char* types);
    const char* types;  // the encoding an added method is registered with
};

template <auto Hook, auto* Slot>
void replaceMethod(Class cls, SEL sel, const char*) {
    MSHookMessageEx(cls, sel, Hook, Slot);
}

template <auto Added>
void addMethod(Class cls, SEL sel, const char* types) {
    const char* signature = objc::methodEncoding<decltype(Added)>();
    if (signature != objc::internEncoding(types))
        throw objc::Exception(std::string("added method ") + sel_getName(sel) + " is registered as \"" + types +
                              "\" but its signature is \"" + signature + "\"");
    class_addMethod(cls, sel, reinterpret_cast<IMP>(Added), types);
}

// A row that replaces a method and keeps the previous implementation in a slot.
template <auto Hook, auto* Slot>
constexpr HookRow replace(const char* className, const char* selector, Target target = Target::Instance) {
    return {className, selector, target, &replaceMethod<Hook, Slot>, nullptr};
}

// A row that adds a method under the given type encoding.
template <auto Added>
constexpr HookRow add(const char* className, const char* selector, const char* types) {
    return {className, selector, Target::Instance, &addMethod<Added>, types};
}

}  // namespace mb
