// Foundation's basic constants.
#pragma once

#include <objc/objc.h>

#include <climits>

inline constexpr NSInteger NSIntegerMax = LONG_MAX;
inline constexpr NSInteger NSIntegerMin = LONG_MIN;
inline constexpr NSUInteger NSUIntegerMax = ULONG_MAX;

// What searches answer when they find nothing.
inline constexpr NSInteger NSNotFound = NSIntegerMax;
