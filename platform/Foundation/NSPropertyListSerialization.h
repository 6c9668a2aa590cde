// NSPropertyListSerialization: property lists to and from NSData. Errors are
// not described: the error argument, when given, is set to nil, and a
// failure shows as a nil result.
#pragma once

#include <Foundation/NSPropertyList.h>

struct NSPropertyListSerialization : objc_object {
    static Class cls();
};
