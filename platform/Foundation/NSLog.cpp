/*
 * Formats the arguments and appends the resulting text to the system log.
 */
#include <Foundation/NSLog.h>
#include <device/system_log.h>

void NSLogv(std::string_view format, std::initializer_list<Foundation::FormatArgument> arguments) {
    device::appendToSystemLog(Foundation::format(format, arguments));
}
