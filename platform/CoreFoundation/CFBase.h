// Core Foundation's basic types. Strings and dictionaries are toll-free
// bridged: a CFStringRef is Foundation's NSString, a CFDictionaryRef its
// NSDictionary.
#pragma once

#include <Foundation/NSString.h>

#include <cstdint>

struct NSDictionary;

using Boolean = unsigned char;
using CFIndex = long;
using CFTypeRef = const void*;
using CFStringRef = NSString*;
using CFDictionaryRef = NSDictionary*;

// CFSTR("text"): a constant string.
#define CFSTR(text) (text##_ns)

// The version of Core Foundation that the device runs, read from the
// device's "CoreFoundationVersion" setting as the framework loads.
extern "C" double kCFCoreFoundationVersionNumber;

inline constexpr double kCFCoreFoundationVersionNumber_iOS_9_0 = 1240.1;
