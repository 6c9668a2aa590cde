// One row of the hook table: a host class, a selector, and how the library
// changes it there. A row is declared once, beside the body it installs:
//
//   MB_HOOK(SBHUDController, createUI, "_createUI", void, (id self, SEL _cmd)) {
//       ...
//       Orig_SBHUDController_createUI(self, _cmd);
//   }
//
// defines the replacement Hook_SBHUDController_createUI, the slot
// Orig_SBHUDController_createUI that keeps the host's previous
// implementation, and the row; MB_CLASS_HOOK does the same for a class
// method. A method that the library adds to a host class is a function of
// its own, registered right after its body:
//
//   MB_ADD(AlarmViewController, selectAll, "selectAll", AlarmViewController_selectAll);
//
// and added under the encoding of its C++ signature. A row's name is its
// class and its selector's words, colons as underscores and without a
// leading underscore; the table (hook_table.cpp) installs the rows in its
// order by these names.
#pragma once

#include <objc/encoding.h>
#include <objc/runtime.h>
#include <substrate/substrate.h>

namespace mb {

enum class Target { Instance, ClassMethod };

struct HookRow {
    const char* className;
    const char* selector;
    Target target;
    // Replaces or adds the method on the class (or metaclass) found by name.
    void (*install)(Class cls, SEL sel);
};

// The type of a slot that keeps a method's previous implementation.
template <class Signature>
using Implementation = Signature*;

template <auto Hook, auto* Slot>
void replaceMethod(Class cls, SEL sel) {
    MSHookMessageEx(cls, sel, Hook, Slot);
}

template <auto Added>
void addMethod(Class cls, SEL sel) {
    class_addMethod(cls, sel, reinterpret_cast<IMP>(Added), objc::methodEncoding<decltype(Added)>());
}

}  // namespace mb

// The rows live in mb::hook_rows, each under its kind and name, so that
// the table names every row as the kind it really is.
#define MB_DEFINE_REPLACE_ROW(kind, target, cls, name, selector, Result, parameters)                 \
    constinit Implementation<Result parameters> Orig_##cls##_##name = nullptr;                       \
    Result Hook_##cls##_##name parameters;                                                           \
    namespace hook_rows {                                                                            \
    extern const HookRow kind##_##cls##_##name;                                                      \
    }                                                                                                \
    constinit const HookRow hook_rows::kind##_##cls##_##name = {                                     \
        #cls, selector, Target::target, &replaceMethod<&Hook_##cls##_##name, &Orig_##cls##_##name>}; \
    Result Hook_##cls##_##name parameters

// At namespace scope in mb, followed by the body.
#define MB_HOOK(cls, name, selector, Result, parameters) \
    MB_DEFINE_REPLACE_ROW(replace, Instance, cls, name, selector, Result, parameters)
#define MB_CLASS_HOOK(cls, name, selector, Result, parameters) \
    MB_DEFINE_REPLACE_ROW(replace_class_method, ClassMethod, cls, name, selector, Result, parameters)

// At namespace scope in mb.
#define MB_ADD(cls, name, selector, function) \
    namespace hook_rows {                     \
    extern const HookRow add_##cls##_##name;  \
    }                                         \
    constinit const HookRow hook_rows::add_##cls##_##name = {#cls, selector, Target::Instance, &addMethod<&function>}
