/*
 * Checks Foundation::format, the printf-style conversion behind NSLog and NSStringWithFormat, by
 * comparing its output with exact strings. It also checks that NSLog appends lines, prefixed with
 * the process name, to the device's system log. An argument of the wrong kind, or none at all,
 * turns its directive into a %!verb(kind) marker instead of being converted.
 */
#include "foundation_test.h"

#include <Foundation/NSArray.h>
#include <Foundation/NSLog.h>
#include <Foundation/NSNumber.h>
#include <Foundation/NSObjCRuntime.h>
#include <device/process_identity.h>
#include <device/system_log.h>

#include <cstdio>

namespace {

using Formatting = FoundationTest;
using Logging = FoundationTest;

// Lets the table below pass arguments as braced lists of FormatArgument.
std::string format(std::string_view text, std::initializer_list<Foundation::FormatArgument> arguments) {
    return Foundation::format(text, arguments);
}

TEST_F(Formatting, ConvertsEachArgumentByItsKind) {
    int local = 0;
    char address[32];
    // The expected %p text comes from the C library, so the test follows the platform's own
    // pointer spelling.
    std::snprintf(address, sizeof address, "%p", static_cast<void*>(&local));
    const std::string text = "std";
    // Traces: %u of -1 wraps to 4294967295; %hhd of 300 keeps the low byte, 44; %*d takes 4 as the
    // width for 7; %c of 75 is K; an unknown %y and a trailing % stay as written.
    const struct {
        std::string actual;
        std::string expected;
    } cases[] = {
        {format("%@|%@|%@", {"text"_ns, nil, NSNumberWithDouble(0.5)}), "text|(null)|0.5"},
        {format("%@", {NSArrayWithObjects({"a b"_ns})}), "(\n    \"a b\"\n)"},
        {format("%s|%s|%s", {"abc", static_cast<const char*>(nullptr), text}), "abc|(null)|std"},
        {format("%d %i %ld %lld", {-5, 7, NSIntegerMax, -1LL}), "-5 7 9223372036854775807 -1"},
        {format("%u %lu %hhd %x %X %#o", {-1, NSUInteger{3}, 300, 255, 255, 8}), "4294967295 3 44 ff FF 010"},
        {format("[%5d|%-5d|%05d|%*d|%+d]", {42, 42, 42, 4, 7, 3}), "[   42|42   |00042|   7|+3]"},
        {format("%f %.2f %g %e", {1.5, 3.14159, 0.0001f, 1e10}), "1.500000 3.14 0.0001 1.000000e+10"},
        {format("[%8@|%-6s|%.2s]", {"right"_ns, "left", "cut"}), "[   right|left  |cu]"},
        {format("%c%c %% 100%", {'O', 75}), "OK % 100%"},
        {format("%p %p", {static_cast<void*>(&local), nil}), std::string(address) + " 0x0"},
        {format("%d %@ %f %s %y", {"x"_ns, 1, 2, 2.5}), "%!d(object) %!@(integer) %!f(integer) %!s(real) %y"},
        {format("%d and %@", {1}), "1 and %!@(missing)"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
    EXPECT_TRUE(NSStringEquals(NSStringWithFormat("%@ %d", "Alarm"_ns, 2), "Alarm 2"));
}

TEST_F(Logging, AppendsFormattedLinesToTheSystemLog) {
    // Before an identity is set the prefix is Foundation_tests; %02d pads 5 to 05.
    NSLog("Alarm %@ fires at %d:%02d", "Wake"_ns, 7, 5);
    // From here lines carry the display name given, SpringBoard.
    device::setProcessIdentity("com.apple.springboard", "SpringBoard");
    NSLog("%@"_ns, nil);
    // A directive with no argument becomes %!d(missing).
    NSLog("no arguments: %d");
    EXPECT_EQ(device::systemLogLines(),
              (std::vector<std::string>{"Foundation_tests: Alarm Wake fires at 7:05", "SpringBoard: (null)",
                                        "SpringBoard: no arguments: %!d(missing)"}));
}

}  // namespace
