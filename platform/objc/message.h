// Typed message sends. A send looks the selector up along the receiver's
// class chain, checks that the C++ signature it is made with matches the
// method's type encoding, and calls the implementation. Messages to nil
// answer zero. The class's method cache keeps each method's encoding beside
// its implementation, and a send compares it with its signature's (both
// interned), so that a send costs a probe, a comparison and an indirect
// call, and a mismatch is refused every time.
#pragma once

#include <objc/class.h>
#include <objc/encoding.h>
#include <objc/handles.h>
#include <objc/runtime.h>
#include <objc/selector_literal.h>

#include <stdexcept>
#include <string>

namespace objc {

// Thrown for what would raise an exception on the phone: a selector that no
// class in the chain answers, or a send whose signature does not match.
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void unrecognizedSelector(id self, SEL sel);
[[noreturn]] void encodingMismatch(id self, SEL sel, Method method, const char* sentAs);

// How an argument travels: handles travel as their raw pointers, string
// literals as pointers to their characters.
template <class A>
struct Param : Unwrapped<A> {};
template <size_t N>
struct Param<char[N]> {
    using type = const char*;
};
template <size_t N>
struct Param<const char[N]> {
    using type = const char*;
};
template <class A>
using param_t = typename Param<std::remove_cvref_t<A>>::type;

template <class Recv>
inline id asId(const Recv& receiver) {
    if constexpr (std::is_same_v<Recv, std::nullptr_t>) return nullptr;
    else return static_cast<id>(static_cast<param_t<Recv>>(receiver));
}

template <class R>
inline R zeroValue() {
    if constexpr (std::is_void_v<R>) return;
    else return R{};
}

template <class R, class... A>
inline R invoke(Method method, id self, SEL sel, A&&... args) {
    using Fn = R (*)(id, SEL, param_t<A>...);
    const char* sentAs = methodEncoding<Fn>();
    if (method->types != sentAs) encodingMismatch(self, sel, method, sentAs);
    return reinterpret_cast<Fn>(method->imp)(self, sel, static_cast<param_t<A>>(args)...);
}

// Sends to an instance of `cls` (which the receiver is, or inherits from).
template <class R, class... A>
[[gnu::always_inline]] inline R sendTo(Class cls, id self, SEL sel, A... args) {
    using Fn = R (*)(id, SEL, A...);
    IMP imp = lookUpImp(cls, sel, signatureOf<R, A...>(), self);
    return reinterpret_cast<Fn>(imp)(self, sel, args...);
}

// [receiver sel args...]
template <class R = id, class Recv, class... A>
[[gnu::always_inline]] inline R msg(const Recv& receiver, SEL sel, A&&... args) {
    id self = asId(receiver);
    if (!self) return zeroValue<R>();
    return sendTo<R, param_t<A>...>(self->isa, self, sel, static_cast<param_t<A>>(args)...);
}

// [super sel args...] from an implementation of `currentClass` (a metaclass
// for class methods).
template <class R = id, class Recv, class... A>
inline R msgSuper(Class currentClass, const Recv& receiver, SEL sel, A&&... args) {
    id self = asId(receiver);
    if (!self) return zeroValue<R>();
    if (!currentClass->superclass) unrecognizedSelector(self, sel);
    return sendTo<R, param_t<A>...>(currentClass->superclass, self, sel, static_cast<param_t<A>>(args)...);
}

}  // namespace objc

using objc::msg;
using objc::msgSuper;
