/*
 * Implements the NSString class over a UTF-8 std::string. Each method is a plain function
 * registered with ClassBuilder that reads or builds the utf8 field directly. textOf lets methods
 * treat a nil or non-string argument as empty text. New strings come back autoreleased, while
 * -init... methods hand back their receiver. The C++ helpers at the end let other Foundation code
 * make, read and compare strings without sending messages.
 */
#include <Foundation/NSException.h>
#include <Foundation/NSString.h>
#include <Foundation/instances.h>
#include <objc/NSObject.h>
#include <objc/class_builder.h>
#include <objc/message.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <functional>

using Foundation::autoreleased;
using Foundation::makeInstance;

namespace {

std::string_view textOf(id string) {
    // The view points into the string's own storage and is valid only while that string lives.
    return NSIsString(string) ? std::string_view(static_cast<NSString*>(string)->utf8) : std::string_view();
}

NSString* autoreleasedString(std::string text) {
    objc::Strong<NSString> string = makeInstance<NSString>(NSString::cls());
    string->utf8 = std::move(text);
    return autoreleased(std::move(string));
}

NSString* stringWithUTF8String(Class cls, SEL, const char* text) {
    if (!text) return nil;
    // Made as an instance of cls rather than NSString, so a subclass receiving the message gets
    // its own class.
    objc::Strong<NSString> string = makeInstance<NSString>(cls);
    string->utf8 = text;
    return autoreleased(std::move(string));
}

NSString* emptyString(Class cls, SEL) {
    return autoreleased(makeInstance<NSString>(cls));
}

NSString* stringWithString(Class cls, SEL sel, NSString* other) {
    // methodName builds the message prefix from the class and the selector.
    if (!other) NSExceptionRaise(NSInvalidArgumentException, Foundation::methodName(cls, sel) + ": nil argument");
    objc::Strong<NSString> string = makeInstance<NSString>(cls);
    string->utf8 = textOf(other);
    return autoreleased(std::move(string));
}

// -init... methods consume the receiver and answer +1, or nil after
// releasing it.
NSString* initWithUTF8String(NSString* self, SEL, const char* text) {
    if (!text) {
        // The receiver is released before nil is answered, since the caller gave up its reference
        // to it.
        objc_release(self);
        return nil;
    }
    self->utf8 = text;
    return self;
}

NSString* initWithString(NSString* self, SEL sel, NSString* other) {
    if (!other) {
        // Released before raising, since the exception skips whatever the caller would do with the
        // result.
        objc_release(self);
        NSExceptionRaise(NSInvalidArgumentException, Foundation::methodName(self, sel) + ": nil argument");
    }
    self->utf8 = textOf(other);
    return self;
}

// In UTF-16 code units, as on the phone.
NSUInteger length(NSString* self, SEL) {
    // Counts each byte whose top bits are not 10 (one per code point), plus one more for a
    // four-byte lead (F0 and up). For example, "é" (C3 A9) counts 1 and a four-byte emoji counts
    // 2.
    NSUInteger units = 0;
    for (unsigned char byte : self->utf8) {
        if ((byte & 0xC0) != 0x80) ++units;
        if (byte >= 0xF0) ++units;  // outside the basic plane: a surrogate pair
    }
    return units;
}

const char* UTF8String(NSString* self, SEL) {
    // The pointer lies inside the string and is valid only as long as the string lives.
    return self->utf8.c_str();
}

BOOL isEqual(NSString* self, SEL, id other) {
    // Same object or same bytes; a nil or non-string other answers NO.
    return other == self || (NSIsString(other) && static_cast<NSString*>(other)->utf8 == self->utf8);
}

BOOL isEqualToString(NSString* self, SEL sel, NSString* other) {
    return isEqual(self, sel, other);
}

NSUInteger hash(NSString* self, SEL) {
    // Hashes the same bytes that isEqual compares, so equal strings hash alike.
    return std::hash<std::string_view>()(self->utf8);
}

NSString* description(NSString* self, SEL) {
    return self;
}

id copy(NSString* self, SEL) {
    // The text never changes, so a copy is the same object with one more reference.
    return objc_retain(self);
}

NSString* stringByAppendingString(NSString* self, SEL sel, NSString* other) {
    if (!other) NSExceptionRaise(NSInvalidArgumentException, Foundation::methodName(self, sel) + ": nil argument");
    return autoreleasedString(self->utf8 + std::string(textOf(other)));
}

NSString* stringByAppendingPathComponent(NSString* self, SEL, NSString* component) {
    std::string path = self->utf8;
    // Slashes are trimmed from the component's front and from the path's end, except for a lone
    // "/". For example, "/a/" with "/b" gives "/a/b", "/" with "b" gives "/b", and "" with "b"
    // gives "b".
    std::string_view tail = textOf(component);
    while (!tail.empty() && tail.front() == '/') tail.remove_prefix(1);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    if (!path.empty() && path.back() != '/' && !tail.empty()) path += '/';
    path += tail;
    return autoreleasedString(std::move(path));
}

NSString* lastPathComponent(NSString* self, SEL) {
    std::string_view path = self->utf8;
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    size_t slash = path.rfind('/');
    // For example, "/a/b/" trims to "/a/b" and answers "b". "/" stays "/", and text with no slash
    // answers itself.
    if (slash != std::string_view::npos && path.size() > 1) path.remove_prefix(slash + 1);
    return autoreleasedString(std::string(path));
}

NSString* stringByDeletingLastPathComponent(NSString* self, SEL) {
    std::string_view path = self->utf8;
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    size_t slash = path.rfind('/');
    // For example, "a/b" gives "a", both "/a" and "/" give "/", and "a" gives "".
    if (slash == std::string_view::npos) return autoreleasedString({});
    return autoreleasedString(std::string(path.substr(0, slash == 0 ? 1 : slash)));
}

BOOL hasPrefix(NSString* self, SEL, NSString* prefix) {
    std::string_view text = textOf(prefix);
    // An empty or non-string prefix always answers NO.
    return NSIsString(prefix) && !text.empty() && std::string_view(self->utf8).starts_with(text);
}

BOOL hasSuffix(NSString* self, SEL, NSString* suffix) {
    std::string_view text = textOf(suffix);
    return NSIsString(suffix) && !text.empty() && std::string_view(self->utf8).ends_with(text);
}

BOOL containsString(NSString* self, SEL, NSString* other) {
    std::string_view text = textOf(other);
    // Empty text is never contained.
    return !text.empty() && self->utf8.find(text) != std::string::npos;
}

// Leading white space, an optional sign and decimal digits; anything after
// them is ignored, and values beyond the range clamp to it.
long long leadingInteger(const std::string& text) {
    const char* p = text.c_str();
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    const char* digits = (*p == '+' || *p == '-') ? p + 1 : p;
    // Without a digit after the optional sign the answer is 0, as for "+x" or "abc"; "  -12abc"
    // reads as -12.
    if (!std::isdigit(static_cast<unsigned char>(*digits))) return 0;
    return std::strtoll(p, nullptr, 10);  // clamps to LLONG_MIN/LLONG_MAX
}

NSInteger integerValue(NSString* self, SEL) {
    return static_cast<NSInteger>(leadingInteger(self->utf8));
}

long long longLongValue(NSString* self, SEL) {
    return leadingInteger(self->utf8);
}

int intValue(NSString* self, SEL) {
    long long value = leadingInteger(self->utf8);
    // For example, "3000000000" reads as 3000000000 and clamps to INT_MAX.
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

double doubleValue(NSString* self, SEL) {
    // strtod stops at the first character it cannot read and answers 0 when nothing reads.
    return std::strtod(self->utf8.c_str(), nullptr);
}

float floatValue(NSString* self, SEL) {
    return static_cast<float>(std::strtod(self->utf8.c_str(), nullptr));
}

// YES for text that starts (after white space, a sign and zeros) with
// Y, y, T, t or a digit 1-9.
BOOL boolValue(NSString* self, SEL) {
    const char* p = self->utf8.c_str();
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    if (*p == '+' || *p == '-') ++p;
    while (*p == '0') ++p;
    // For example, "  -007" and "yes" answer YES, while "0", "no" and "" answer NO.
    return *p && std::string_view("YyTt123456789").find(*p) != std::string_view::npos;
}

Class registerNSString() {
    return objc::ClassBuilder<NSString>("NSString", objc::rootClass())
        .classMethod("string", &emptyString)
        .classMethod("stringWithUTF8String:", &stringWithUTF8String)
        .classMethod("stringWithString:", &stringWithString)
        .method("initWithUTF8String:", &initWithUTF8String)
        .method("initWithString:", &initWithString)
        .method("length", &length)
        .method("UTF8String", &UTF8String)
        .method("isEqual:", &isEqual)
        .method("isEqualToString:", &isEqualToString)
        .method("hash", &hash)
        .method("description", &description)
        .method("copy", &copy)
        .method("stringByAppendingString:", &stringByAppendingString)
        .method("stringByAppendingPathComponent:", &stringByAppendingPathComponent)
        .method("lastPathComponent", &lastPathComponent)
        .method("stringByDeletingLastPathComponent", &stringByDeletingLastPathComponent)
        .method("hasPrefix:", &hasPrefix)
        .method("hasSuffix:", &hasSuffix)
        .method("containsString:", &containsString)
        .method("integerValue", &integerValue)
        .method("longLongValue", &longLongValue)
        .method("intValue", &intValue)
        .method("doubleValue", &doubleValue)
        .method("floatValue", &floatValue)
        .method("boolValue", &boolValue)
        .registerClass();
}

}  // namespace

Class NSString::cls() {
    static const Class registered = registerNSString();
    return registered;
}

objc::Strong<NSString> NSStringFromStd(std::string_view text) {
    objc::Strong<NSString> string = makeInstance<NSString>(NSString::cls());
    string->utf8 = text;
    return string;
}

std::string StdStringFromNSString(id string) {
    return std::string(textOf(string));
}

bool NSStringEquals(id object, std::string_view text) {
    return NSIsString(object) && static_cast<NSString*>(object)->utf8 == text;
}

bool NSIsString(id object) {
    return objc_isKindOfClass(object, NSString::cls());
}

NSString* NSStringMakeConstant(std::string_view text) {
    NSString* string = NSStringFromStd(text).leak();
    string->retainCount_ = objc::immortal;
    return string;
}
