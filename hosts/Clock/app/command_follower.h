// Follows the device's commands (clock_commands.h), one a line, until the
// input ends or asks the app to quit, and tells on `out` what the Clock
// shows. Answers the process's exit status: 0, or 1 after telling standard
// error about a command it does not know or cannot carry out.
#pragma once

#include <Clock/App.h>

#include <istream>
#include <ostream>

namespace sim {

int followClockCommands(std::istream& in, std::ostream& out, Clock::App& app);

}  // namespace sim
