// NSData: an immutable run of bytes.
#pragma once

#include <objc/handles.h>
#include <objc/objc.h>

#include <string>
#include <string_view>

struct NSData : objc_object {
    std::string bytes;

    static Class cls();
};

objc::Strong<NSData> NSDataFromBytes(std::string_view bytes);

// The bytes of `data`, valid while it lives; empty for nil or an object that
// is no data.
std::string_view NSDataBytes(id data);

bool NSIsData(id object);
