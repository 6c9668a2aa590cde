// NSNumber: a Boolean, an integer or a real, kept apart so that property
// lists write back what they read (<true/>, <integer>, <real>). Integers
// span the signed and the unsigned 64-bit range: one above the signed range
// is kept as Unsigned.
#pragma once

#include <objc/handles.h>
#include <objc/objc.h>

#include <cstdint>
#include <optional>

enum class NSNumberKind : uint8_t { Boolean, Integer, Unsigned, Real };

struct NSNumber : objc_object {
    NSNumberKind kind = NSNumberKind::Integer;
    long long integer = 0;  // Booleans and integers; for Unsigned the bits of the unsigned value
    double real = 0;

    static Class cls();
};

objc::Strong<NSNumber> NSNumberWithBool(bool value);
objc::Strong<NSNumber> NSNumberWithInteger(long long value);
objc::Strong<NSNumber> NSNumberWithUnsignedInteger(unsigned long long value);
objc::Strong<NSNumber> NSNumberWithDouble(double value);

// None for nil or an object that is no number.
std::optional<NSNumberKind> NSNumberKindOf(id object);
