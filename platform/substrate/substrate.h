// Method hooking, as the hooking platform offers it to injected libraries.
#pragma once

#include <objc/class.h>
#include <objc/encoding.h>
#include <objc/objc.h>

#include <cstddef>
#include <utility>

namespace substrate {

// An implementation that forwards to the implementation that the
// superclass of `cls` has for the selector at the moment of each call.
template <class Fn>
struct SuperForwarders;

template <class R, class Self, class... A>
struct SuperForwarders<R (*)(Self, SEL, A...)> {
    using Fn = R (*)(Self, SEL, A...);
    static constexpr size_t capacity = 32;

    // `cls` has a superclass: it inherits the method.
    static Fn make(Class cls) {
        if (used == capacity) return nullptr;
        size_t index = used++;
        superclasses[index] = cls->superclass;
        return table(std::make_index_sequence<capacity>{})[index];
    }

private:
    static constinit inline size_t used = 0;
    // A class's superclass never changes, so it is kept rather than the class.
    static constinit inline Class superclasses[capacity] = {};

    template <size_t N>
    static R forward(Self self, SEL sel, A... args);
    [[gnu::noinline]] static R forwardSlowly(Class superclass, Self self, SEL sel, A... args);
    template <size_t... N>
    static const Fn* table(std::index_sequence<N...>) {
        static constexpr Fn forwarders[] = {&forward<N>...};
        return forwarders;
    }
};

// The untyped core: replaces the method, or adds an override when the class
// only inherits it, and gives back the previous implementation. `forwarder`
// makes the implementation handed back for an inherited method.
bool hookMessage(Class cls, SEL sel, IMP hook, IMP* previous, const char* types, IMP (*forwarder)(Class));

// Probes the superclass's method cache inline, as a send does, and leaves
// everything else to a call of its own, so that the common case is a probe
// and a jump.
template <class R, class Self, class... A>
template <size_t N>
R SuperForwarders<R (*)(Self, SEL, A...)>::forward(Self self, SEL sel, A... args) {
    Class superclass = superclasses[N];
    return objc::probeCache(
        superclass, sel, objc::signatureOf<R, A...>(),
        [&](IMP imp) __attribute__((always_inline)) { return reinterpret_cast<Fn>(imp)(self, sel, args...); },
        [&]() __attribute__((always_inline)) { return forwardSlowly(superclass, self, sel, args...); });
}

template <class R, class Self, class... A>
R SuperForwarders<R (*)(Self, SEL, A...)>::forwardSlowly(Class superclass, Self self, SEL sel, A... args) {
    IMP imp = objc::lookUpImpSlow(superclass, sel, objc::signatureOf<R, A...>(), reinterpret_cast<id>(self));
    return reinterpret_cast<Fn>(imp)(self, sel, args...);
}

}  // namespace substrate

// Replaces the implementation of `message` in `_class` by `hook` and stores
// the previous implementation in `*old` before the hook can run. The hook's
// signature must match the method's type encoding. A nil class, a nil
// selector or a selector that no class in the chain has changes nothing
// (the slot stays as it was) and writes a warning to the system log.
template <class Fn>
void MSHookMessageEx(Class _class, SEL message, Fn hook, Fn* old) {
    substrate::hookMessage(_class, message, reinterpret_cast<IMP>(hook), reinterpret_cast<IMP*>(old),
                           objc::methodEncoding<Fn>(),
                           [](Class cls) { return reinterpret_cast<IMP>(substrate::SuperForwarders<Fn>::make(cls)); });
}
