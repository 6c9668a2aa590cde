// Foundation's exceptions. They travel as objc::Exception, whose message
// starts with the exception's name ("NSRangeException: ...").
#pragma once

#include <string_view>

inline constexpr const char* NSInvalidArgumentException = "NSInvalidArgumentException";
inline constexpr const char* NSRangeException = "NSRangeException";
inline constexpr const char* NSUnknownKeyException = "NSUnknownKeyException";

[[noreturn]] void NSExceptionRaise(std::string_view name, std::string_view reason);
