// The Settings app's side of the device's commands: one command a line on
// `in`, each answered on `out`.
//
//   open <label>           opens a bundle's page from the root list
//   tap <text>             taps the row with that text
//   switch <text> on|off   flips the row's switch
//   back                   the navigation bar's back button
//   button <index>         the navigation bar's right button
//   run <seconds>          advances the main run loop
//   show                   tells the page in front
//   quit
#pragma once

#include <iosfwd>

namespace Settings {
class App;
}

namespace sim {

// Answers the process's exit status.
int followSettingsCommands(std::istream& in, std::ostream& out, Settings::App& app);

}  // namespace sim
