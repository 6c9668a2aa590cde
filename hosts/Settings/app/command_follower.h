// The Settings app's side of the device's commands: one command a line on
// `in`. The app tells on `out` what the user did and what the screen shows
// then, stamped with the device's time of day; every command ends with a
// line "@done", or "@refused <what the step needs>" when the screen does
// not offer it (nothing happened then).
//
//   time <seconds>         the device's time of day; the app's clock runs on to it
//   show                   the user looks at the screen
//   open <label>           opens a bundle's page from the root list
//   tap <text>             taps the row with that text
//   switch <text> on|off   flips the row's switch
//   back                   the navigation bar's back button
//   mail send|cancel       the user's Send or Cancel on the mail sheet
#pragma once

#include <iosfwd>
#include <string>

namespace Settings {
class App;
}

namespace sim {

// `dayStart`: the device's time of day (seconds) as the app starts; it
// tells `startLine` and the root list first. Answers the process's exit
// status: 0, or 1 after telling standard error about a command it does
// not know.
int followSettingsCommands(std::istream& in, std::ostream& out, Settings::App& app, double dayStart,
                           const std::string& startLine);

}  // namespace sim
