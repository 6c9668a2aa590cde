/*
 * Implements NSNumber as a kind tag plus one payload: integer for the Boolean, Integer and
 * Unsigned kinds, and real for Real. Unsigned values above the long long range keep their bits in
 * integer, and asDouble, text and hash read them back as unsigned. Accessors convert through
 * asInteger or asDouble, and isEqual: and hash are arranged so numbers equal across kinds hash
 * alike. Both the class factories and the NSNumberWith functions build through makeNumber.
 */
#include <Foundation/NSNumber.h>
#include <Foundation/NSString.h>
#include <Foundation/instances.h>
#include <objc/NSObject.h>
#include <objc/class_builder.h>
#include <objc/message.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

using Foundation::autoreleased;
using Foundation::makeInstance;

namespace {

objc::Strong<NSNumber> makeNumber(Class cls, NSNumberKind kind, long long integer, double real) {
    objc::Strong<NSNumber> number = makeInstance<NSNumber>(cls);
    number->kind = kind;
    number->integer = integer;
    number->real = real;
    return number;
}

NSNumber* numberWithBool(Class cls, SEL, BOOL value) {
    return autoreleased(makeNumber(cls, NSNumberKind::Boolean, value ? 1 : 0, 0));
}

NSNumber* numberWithInt(Class cls, SEL, int value) {
    return autoreleased(makeNumber(cls, NSNumberKind::Integer, value, 0));
}

NSNumber* numberWithInteger(Class cls, SEL, NSInteger value) {
    return autoreleased(makeNumber(cls, NSNumberKind::Integer, value, 0));
}

// Only values above LLONG_MAX get the Unsigned kind: 5 is stored as Integer 5, while 2^63 is
// stored as Unsigned with bits that read as LLONG_MIN.
objc::Strong<NSNumber> makeUnsigned(Class cls, unsigned long long value) {
    NSNumberKind kind = value > static_cast<unsigned long long>(std::numeric_limits<long long>::max())
                            ? NSNumberKind::Unsigned
                            : NSNumberKind::Integer;
    return makeNumber(cls, kind, static_cast<long long>(value), 0);
}

NSNumber* numberWithUnsignedInteger(Class cls, SEL, NSUInteger value) {
    return autoreleased(makeUnsigned(cls, value));
}

NSNumber* numberWithUnsignedLongLong(Class cls, SEL, unsigned long long value) {
    return autoreleased(makeUnsigned(cls, value));
}

NSNumber* numberWithFloat(Class cls, SEL, float value) {
    // The float is widened to double, so 0.1f is stored, and later described, as
    // 0.10000000149011612.
    return autoreleased(makeNumber(cls, NSNumberKind::Real, 0, value));
}

NSNumber* numberWithDouble(Class cls, SEL, double value) {
    return autoreleased(makeNumber(cls, NSNumberKind::Real, 0, value));
}

bool isReal(const NSNumber* number) {
    return number->kind == NSNumberKind::Real;
}

bool isUnsigned(const NSNumber* number) {
    return number->kind == NSNumberKind::Unsigned;
}

unsigned long long unsignedBits(const NSNumber* number) {
    return static_cast<unsigned long long>(number->integer);
}

double asDouble(const NSNumber* number) {
    if (isReal(number)) return number->real;
    // Unsigned bits are reread as unsigned, so 2^64 - 1 becomes about 1.8e19 rather than -1.
    return isUnsigned(number) ? static_cast<double>(unsignedBits(number)) : static_cast<double>(number->integer);
}

// Reals truncate towards zero; values beyond the range clamp to it.
// An unsigned value above the signed range answers its bits, as on the phone.
long long asInteger(const NSNumber* number) {
    if (!isReal(number)) return number->integer;
    double value = number->real;
    // NaN has no integer value and reads as 0.
    if (std::isnan(value)) return 0;
    // 2^63 is the first double past LLONG_MAX, so it and anything above clamp, while -2^63 itself
    // converts exactly. Examples: 2.9 gives 2, -2.9 gives -2 and 1e30 gives LLONG_MAX.
    if (value >= 0x1p63) return std::numeric_limits<long long>::max();
    if (value < -0x1p63) return std::numeric_limits<long long>::min();
    return static_cast<long long>(value);
}

BOOL boolValue(NSNumber* self, SEL) {
    // Any nonzero payload is true, NaN included, since NaN != 0 holds.
    return isReal(self) ? self->real != 0 : self->integer != 0;
}

int intValue(NSNumber* self, SEL) {
    return static_cast<int>(asInteger(self));
}

NSInteger integerValue(NSNumber* self, SEL) {
    return static_cast<NSInteger>(asInteger(self));
}

long long longLongValue(NSNumber* self, SEL) {
    return asInteger(self);
}

NSUInteger unsignedIntegerValue(NSNumber* self, SEL) {
    return static_cast<NSUInteger>(asInteger(self));
}

unsigned long long unsignedLongLongValue(NSNumber* self, SEL) {
    // Negative values wrap, so -1 reads as 2^64 - 1, and an Unsigned number's bits come back
    // unchanged.
    return static_cast<unsigned long long>(asInteger(self));
}

float floatValue(NSNumber* self, SEL) {
    return static_cast<float>(asDouble(self));
}

double doubleValue(NSNumber* self, SEL) {
    return asDouble(self);
}

BOOL isEqual(NSNumber* self, SEL, id other) {
    if (other == self) return YES;
    if (!objc_isKindOfClass(other, NSNumber::cls())) return NO;
    auto* number = static_cast<NSNumber*>(other);
    // Integer-held kinds compare payloads, so Boolean YES equals integer 1. An Unsigned payload
    // always reads negative, so the sign test keeps it from equalling a signed number with the
    // same bits.
    if (!isReal(self) && !isReal(number))
        return self->integer == number->integer && (isUnsigned(self) == isUnsigned(number) || self->integer >= 0);
    // A real on either side compares as doubles, so integer 3 equals real 3.0.
    return asDouble(self) == asDouble(number);
}

BOOL isEqualToNumber(NSNumber* self, SEL sel, NSNumber* other) {
    return isEqual(self, sel, other);
}

// Equal numbers hash alike: a real with an integral value hashes as that
// integer.
NSUInteger hash(NSNumber* self, SEL) {
    // Unsigned values hash as doubles to match an equal real. Unsigned 2^63 and real 2^63 both
    // reach std::hash<double>, since the real fails the range test below.
    if (isUnsigned(self)) return std::hash<double>()(asDouble(self));
    if (!isReal(self)) return std::hash<long long>()(self->integer);
    double value = self->real;
    // An integral real in range hashes as the long long it equals, so 3.0 and integer 3 hash
    // alike, as isEqual: requires.
    if (value == std::trunc(value) && std::abs(value) < 0x1p63)
        return std::hash<long long>()(static_cast<long long>(value));
    return std::hash<double>()(value);
}

std::string text(const NSNumber* number) {
    // Unsigned bits print as unsigned, e.g. "18446744073709551615".
    if (isUnsigned(number)) return std::to_string(unsignedBits(number));
    if (!isReal(number)) return std::to_string(number->integer);
    char buffer[64];
    // to_chars without a format writes the shortest text that round-trips, so 0.1 prints "0.1"; 64
    // bytes is ample for any double.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, number->real);
    return std::string(buffer, result.ptr);
}

NSString* description(NSNumber* self, SEL) {
    return autoreleased(NSStringFromStd(text(self)));
}

id copy(NSNumber* self, SEL) {
    // Returns the receiver with one more retain instead of a new instance; no shown method changes
    // a number after creation.
    return objc_retain(self);
}

Class registerNSNumber() {
    // numberWithLongLong: shares numberWithInteger:'s implementation, and stringValue shares
    // description's.
    return objc::ClassBuilder<NSNumber>("NSNumber", objc::rootClass())
        .classMethod("numberWithBool:", &numberWithBool)
        .classMethod("numberWithInt:", &numberWithInt)
        .classMethod("numberWithInteger:", &numberWithInteger)
        .classMethod("numberWithLongLong:", &numberWithInteger)
        .classMethod("numberWithUnsignedInteger:", &numberWithUnsignedInteger)
        .classMethod("numberWithUnsignedLongLong:", &numberWithUnsignedLongLong)
        .classMethod("numberWithFloat:", &numberWithFloat)
        .classMethod("numberWithDouble:", &numberWithDouble)
        .method("boolValue", &boolValue)
        .method("intValue", &intValue)
        .method("integerValue", &integerValue)
        .method("longLongValue", &longLongValue)
        .method("unsignedIntegerValue", &unsignedIntegerValue)
        .method("unsignedLongLongValue", &unsignedLongLongValue)
        .method("floatValue", &floatValue)
        .method("doubleValue", &doubleValue)
        .method("isEqual:", &isEqual)
        .method("isEqualToNumber:", &isEqualToNumber)
        .method("hash", &hash)
        .method("description", &description)
        .method("stringValue", &description)
        .method("copy", &copy)
        .registerClass();
}

}  // namespace

Class NSNumber::cls() {
    static const Class registered = registerNSNumber();
    return registered;
}

objc::Strong<NSNumber> NSNumberWithBool(bool value) {
    return makeNumber(NSNumber::cls(), NSNumberKind::Boolean, value ? 1 : 0, 0);
}

objc::Strong<NSNumber> NSNumberWithInteger(long long value) {
    return makeNumber(NSNumber::cls(), NSNumberKind::Integer, value, 0);
}

objc::Strong<NSNumber> NSNumberWithUnsignedInteger(unsigned long long value) {
    return makeUnsigned(NSNumber::cls(), value);
}

objc::Strong<NSNumber> NSNumberWithDouble(double value) {
    return makeNumber(NSNumber::cls(), NSNumberKind::Real, 0, value);
}

std::optional<NSNumberKind> NSNumberKindOf(id object) {
    // Any object that is not an NSNumber yields nullopt, which sets it apart from every kind.
    if (!objc_isKindOfClass(object, NSNumber::cls())) return std::nullopt;
    return static_cast<NSNumber*>(object)->kind;
}
