// NSString: immutable text, stored as UTF-8.
#pragma once

#include <objc/handles.h>
#include <objc/objc.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

struct NSString : objc_object {
    std::string utf8;

    // The NSString class; registered on first use.
    static Class cls();
};

// A new string holding `text`.
objc::Strong<NSString> NSStringFromStd(std::string_view text);

// The text of a string; empty for nil or for an object that is no string.
std::string StdStringFromNSString(id string);

// Whether `object` is a string holding exactly `text`.
bool NSStringEquals(id object, std::string_view text);

// Whether `object` is a string.
bool NSIsString(id object);

// A string that lives as long as the process and ignores retain and
// release, like the constant strings a compiler lays out.
NSString* NSStringMakeConstant(std::string_view text);

template <size_t N>
struct NSStringLiteral {
    char chars[N];
    constexpr NSStringLiteral(const char (&s)[N]) { std::copy_n(s, N, chars); }
};

// "text"_ns: a constant string, made once per distinct text.
template <NSStringLiteral S>
inline NSString* operator""_ns() {
    static NSString* const constant = NSStringMakeConstant(std::string_view(S.chars, sizeof(S.chars) - 1));
    return constant;
}
