// The library's lines in the system log: "[Morrowbell2] " and the message,
// framed by the bold-magenta and reset escapes, which go in as the format's
// first and last string arguments, as the product has always written them.
#pragma once

#include <Foundation/NSLog.h>

#include <string>
#include <string_view>

namespace mb {

// `message` is a format of its own (NSFormat.h) for `arguments`.
template <class... A>
void MorrowbellLog(std::string_view message, const A&... arguments) {
    std::string format = "%s[Morrowbell2] ";
    format += message;
    format += "%s";
    NSLogv(format, {Foundation::FormatArgument("\e[1;35m"), Foundation::FormatArgument(arguments)...,
                    Foundation::FormatArgument("\e[0m")});
}

}  // namespace mb
