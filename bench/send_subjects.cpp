/*
 * Builds, once per process, the receivers and send lists that the send benchmarks use, together
 * with the plain and virtual calls they are compared against. sendSubjects makes five classes
 * through the runtime's class builder, hooks the value method on two of them through the hooking
 * library, and keeps one instance of each along with a nil receiver. wideSubjects registers 30
 * selectors spread among unrelated ones, builds a class, a subclass that only inherits, and a
 * subclass that hooks 8 inherited methods. It then warms each receiver's cache before returning.
 * sendInTurn replays a list of sends round after round.
 */
#include "send_subjects.h"

#include <objc/class_builder.h>
#include <objc/message.h>
#include <objc/runtime.h>
#include <substrate/substrate.h>

#include <string>
#include <utility>

namespace bench {

namespace {

NSInteger baseValue(id, SEL) {
    return 1;
}

// The hooking call fills this with the implementation that was there before the hook. The hook
// forwards to it, so each send runs the hook and then the original.
NSInteger (*Orig_Hooked_value)(id, SEL) = nullptr;
NSInteger Hook_Hooked_value(id self, SEL sel) {
    return Orig_Hooked_value(self, sel);
}

NSInteger (*Orig_HookedInheriting_value)(id, SEL) = nullptr;
NSInteger Hook_HookedInheriting_value(id self, SEL sel) {
    return Orig_HookedInheriting_value(self, sel);
}

// Instances are made by sending alloc then init, the same way ordinary objects are created.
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
    // BenchHookedInheriting has no value method of its own. The original handed back for it is
    // therefore the one it inherits from BenchHookedBase.
    MSHookMessageEx(hooked, value, &Hook_Hooked_value, &Orig_Hooked_value);
    MSHookMessageEx(hookedInheriting, value, &Hook_HookedInheriting_value, &Orig_HookedInheriting_value);
    // The fields follow SendSubjects' order: value, own, inherited, hooked, hookedInherited, and
    // nothing, which is nil.
    return {value,  newInstance(own), newInstance(inheriting), newInstance(hooked), newInstance(hookedInheriting),
            nullptr};
}

constexpr int wideMethods = 30;
constexpr int wideHooks = 8;

// Between two of the class's selectors, 0 to 7 others were registered
// (a fixed pseudo-random sequence, so that every run lays them out alike).
std::vector<SEL> registerWideSelectors() {
    std::vector<SEL> selectors;
    // A linear congruential sequence from a fixed seed. Each step inserts (state >> 16) % 8
    // unrelated selectors, between 0 and 7, after each wide selector.
    unsigned state = 12345;
    int others = 0;
    for (int i = 0; i < wideMethods; ++i) {
        selectors.push_back(sel_registerName(("wideMethod" + std::to_string(i)).c_str()));
        state = state * 1103515245 + 12345;
        for (unsigned k = (state >> 16) % 8; k > 0; --k)
            sel_registerName(("otherClassMethod" + std::to_string(others++)).c_str());
    }
    return selectors;
}

// Each N gets its own original pointer and its own hook, because each hook forwards for exactly
// one method.
template <int N>
NSInteger (*Orig_BenchWideHooking_method)(id, SEL) = nullptr;
template <int N>
NSInteger Hook_BenchWideHooking_method(id self, SEL sel) {
    return Orig_BenchWideHooking_method<N>(self, sel);
}

// Hooks every third of the inherited methods.
template <int... N>
std::vector<SEL> hookWide(Class cls, const std::vector<SEL>& selectors, std::integer_sequence<int, N...>) {
    (MSHookMessageEx(cls, selectors[N * 3 + 1], &Hook_BenchWideHooking_method<N>, &Orig_BenchWideHooking_method<N>),
     ...);
    // For N from 0 to 7 this hooks selectors 1, 4, 7, 10, 13, 16, 19 and 22, and returns them in
    // that order.
    return {selectors[N * 3 + 1]...};
}

// What every object is sent besides its own methods.
void sendObjectMessages(id receiver) {
    msg<Class>(receiver, "class"_sel);
    msg<BOOL>(receiver, "respondsToSelector:"_sel, "wideMethod0"_sel);
    // The retain and release below leave the reference count where it was, so the receiver stays
    // alive.
    msg<BOOL>(receiver, "isKindOfClass:"_sel, objc_getClass("NSObject"));
    msg<BOOL>(receiver, "isEqual:"_sel, receiver);
    msg<NSUInteger>(receiver, "hash"_sel);
    msg(receiver, "retain"_sel);
    msg<void>(receiver, "release"_sel);
}

std::vector<Send> sendsTo(id receiver, const std::vector<SEL>& selectors) {
    std::vector<Send> sends;
    for (SEL sel : selectors) sends.push_back({receiver, sel});
    return sends;
}

WideSubjects makeWideSubjects() {
    std::vector<SEL> selectors = registerWideSelectors();
    objc::ClassBuilder<> builder("BenchWide", "NSObject");
    for (SEL sel : selectors) builder.method(sel_getName(sel), &baseValue);
    Class wide = builder.registerClass();
    Class inheriting = objc::ClassBuilder<>("BenchWideInheriting", wide).registerClass();
    Class hooking = objc::ClassBuilder<>("BenchWideHooking", wide).registerClass();
    std::vector<SEL> hooked = hookWide(hooking, selectors, std::make_integer_sequence<int, wideHooks>{});

    // Every method changed above empties the caches: the receivers are made
    // and sent to after it, so that the loops find the caches warm.
    WideSubjects subjects{sendsTo(newInstance(wide), selectors), sendsTo(newInstance(inheriting), selectors),
                          sendsTo(newInstance(hooking), hooked)};
    // Every receiver, the hooking one included, is sent all 30 selectors and not only those in its
    // own list. This fills each cache with the class's whole method set.
    for (const std::vector<Send>* sends : {&subjects.own, &subjects.inherited, &subjects.hookedInherited}) {
        id receiver = sends->front().receiver;
        sendObjectMessages(receiver);
        for (SEL sel : selectors) msg<NSInteger>(receiver, sel);
    }
    return subjects;
}

}  // namespace

const SendSubjects& sendSubjects() {
    static const SendSubjects subjects = makeSubjects();
    return subjects;
}

const WideSubjects& wideSubjects() {
    // The object is made with new and never deleted, so no destructor runs for it at exit.
    static const auto* subjects = new WideSubjects(makeWideSubjects());
    return *subjects;
}

void sendInTurn(const std::vector<Send>& sends, long n) {
    const Send* begin = sends.data();
    const Send* end = begin + sends.size();
    // Full rounds are sent while a whole round's worth remains, then a partial pass. For example,
    // n = 65 with 30 sends gives two full rounds and then the first 5 sends.
    for (; n >= static_cast<long>(sends.size()); n -= static_cast<long>(sends.size()))
        for (const Send* send = begin; send != end; ++send) msg<NSInteger>(send->receiver, send->sel);
    for (const Send* send = begin; n > 0; --n, ++send) msg<NSInteger>(send->receiver, send->sel);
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
