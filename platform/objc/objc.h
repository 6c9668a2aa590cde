// Basic vocabulary of the object runtime.
#pragma once

#include <cstddef>
#include <cstdint>

struct objc_class;
struct objc_selector;
struct objc_method;
struct objc_ivar;
struct objc_protocol;

// Every runtime object starts with this header. The retain count is the
// object's own (classes are immortal and ignore it).
struct objc_object {
    objc_class* isa;
    intptr_t retainCount_;
};

using id = objc_object*;
using Class = objc_class*;
using SEL = const objc_selector*;
using IMP = void (*)();
using Method = objc_method*;
using Ivar = const objc_ivar*;
using Protocol = objc_protocol;
using BOOL = bool;
using NSInteger = long;
using NSUInteger = unsigned long;

inline constexpr BOOL YES = true;
inline constexpr BOOL NO = false;
inline constexpr std::nullptr_t nil = nullptr;
