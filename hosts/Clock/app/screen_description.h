// What the Clock's screen in front shows, in lines a user would read: the
// alarm list's rows, bar buttons and toolbar, or the editor's cells with
// their slider and switches, and any alert on top.
#pragma once

#include <Clock/App.h>

#include <string>
#include <vector>

namespace Clock::app {

std::vector<std::string> describeClockScreen(const App& app);

// The toolbar shown inside the list's view (the mass-edition toolbar), or nil.
id shownToolbar(const App& app);

}  // namespace Clock::app
