#include "send_subjects.h"

#include <objc/class_builder.h>
#include <objc/message.h>
#include <substrate/substrate.h>

namespace bench {

namespace {

NSInteger baseValue(id, SEL) { return 1; }

NSInteger (*Orig_Hooked_value)(id, SEL) = nullptr;
NSInteger Hook_Hooked_value(id self, SEL sel) { return Orig_Hooked_value(self, sel); }

NSInteger (*Orig_HookedInheriting_value)(id, SEL) = nullptr;
NSInteger Hook_HookedInheriting_value(id self, SEL sel) { return Orig_HookedInheriting_value(self, sel); }

id newInstance(Class cls) {
    return msg(msg(cls, "alloc"_sel), "init"_sel);
}

SendSubjects makeSubjects() {
    SEL value = sel_registerName("value");
    Class own = objc::ClassBuilder<>("BenchOwn", "NSObject").method("value", &baseValue).registerClass();
    Class inheriting = objc::ClassBuilder<>("BenchInheriting", own).registerClass();
    Class hooked = objc::ClassBuilder<>("BenchHooked", "NSObject").method("value", &baseValue).registerClass();
    Class hookedBase = objc::ClassBuilder<>("BenchHookedBase", "NSObject").method("value", &baseValue).registerClass();
    Class hookedInheriting = objc::ClassBuilder<>("BenchHookedInheriting", hookedBase).registerClass();
    MSHookMessageEx(hooked, value, &Hook_Hooked_value, &Orig_Hooked_value);
    MSHookMessageEx(hookedInheriting, value, &Hook_HookedInheriting_value, &Orig_HookedInheriting_value);
    return {value, newInstance(own), newInstance(inheriting), newInstance(hooked), newInstance(hookedInheriting), nullptr};
}

}  // namespace

const SendSubjects& sendSubjects() {
    static const SendSubjects subjects = makeSubjects();
    return subjects;
}

NSInteger directValue(id, SEL) {
    return 1;
}

NSInteger VirtualValue::value(SEL) const {
    return 1;
}

const VirtualValue& virtualValue() {
    static const VirtualValue object;
    return object;
}

}  // namespace bench
