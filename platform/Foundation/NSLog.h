// NSLog: formats a line (see NSFormat.h) and appends it to the device's
// system log, prefixed with this process's executable name.
#pragma once

#include <Foundation/NSFormat.h>

#include <string_view>

void NSLogv(std::string_view format, std::initializer_list<Foundation::FormatArgument> arguments);

template <class... A>
void NSLog(const char* format, const A&... arguments) {
    NSLogv(format, {Foundation::FormatArgument(arguments)...});
}

template <class... A>
void NSLog(NSString* format, const A&... arguments) {
    NSLogv(StdStringFromNSString(format), {Foundation::FormatArgument(arguments)...});
}
