// Follows the device's commands (clock_commands.h), one a line, until the
// input ends, and tells on `out` what the user did and what the Clock
// shows, stamped with the device's time of day. Answers the process's exit
// status: 0, or 1 after telling standard error about a command it does not
// know.
#pragma once

#include <Clock/App.h>

#include <istream>
#include <ostream>
#include <string>

namespace sim {

// `dayStart`: the device's time of day (seconds) as the app starts; it
// tells `startLine` and the list first.
int followClockCommands(std::istream& in, std::ostream& out, Clock::App& app, double dayStart,
                        const std::string& startLine);

}  // namespace sim
