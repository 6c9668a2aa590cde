// NSURL: a URL kept as the string it was made from.
#pragma once

#include <objc/handles.h>
#include <objc/objc.h>

struct NSString;

struct NSURL : objc_object {
    objc::Strong<NSString> absoluteString;

    static Class cls();
};
