// What the Clock's screen in front shows, in lines a user would read: the
// alarm list's rows, bar buttons and toolbar, or the editor's cells with
// their slider and switches, and any alert on top.
#pragma once

#include <Clock/App.h>

#include <string>
#include <vector>

namespace sim {

std::vector<std::string> describeClockScreen(const Clock::App& app);

}  // namespace sim
