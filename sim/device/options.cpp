/*
 * Parses the device's command line into DeviceOptions and builds its usage and help text. Each
 * option is a row in a static table: its name, whether it takes a value, and a lambda that checks
 * the value and stores it. parseOptions splits each argument, finds its row, fetches the value and
 * calls the lambda, then records the name in given. help adds the scenarios that ship, found by
 * listing MB_SCENARIO_FOLDER, and the lines of stepList.
 */
#include "device/options.h"

#include "device/step_list.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace sim {

namespace {

// Accepts only text that strtod consumes whole and whose value is finite and within 0 to 1. For
// example, "0.4" gives 0.4, while "0.4x", "", "nan" and "1.5" each throw OptionError.
double volumeValue(const std::string& text) {
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(value) || value < 0 || value > 1)
        throw OptionError("a volume is a number from 0.0 to 1.0, not \"" + text + "\"");
    return value;
}

// Matches exactly and is case sensitive: choice("muted", "muted", "on") is true, and "Muted"
// throws. The first word gives true, so each caller puts first the word that should set its flag.
bool choice(const std::string& text, const char* yes, const char* no) {
    if (text == yes) return true;
    if (text == no) return false;
    throw OptionError(std::string("expected ") + yes + " or " + no + ", not \"" + text + "\"");
}

// One row of the option table. apply receives the value, or an empty string for options that take
// none.
struct Option {
    const char* name;
    bool takesValue;
    std::function<void(DeviceOptions&, const std::string&)> apply;
};

const Option options[] = {
    {"--scenario", true,
     [](DeviceOptions& o, const std::string& v) {
         // An empty value can still arrive here, for example from "--scenario=" or an empty next
         // argument, so it is refused here.
         if (v.empty()) throw OptionError("--scenario needs a file or the name of a scenario");
         o.scenario = v;
     }},
    {"--volume", true, [](DeviceOptions& o, const std::string& v) { o.volume = volumeValue(v); }},
    {"--vibrate-ring", true, [](DeviceOptions& o, const std::string& v) { o.vibrateRing = choice(v, "yes", "no"); }},
    {"--vibrate-silent", true,
     [](DeviceOptions& o, const std::string& v) { o.vibrateSilent = choice(v, "yes", "no"); }},
    {"--ringer", true, [](DeviceOptions& o, const std::string& v) { o.ringerMuted = choice(v, "muted", "on"); }},
    {"--enabled", true, [](DeviceOptions& o, const std::string& v) { o.enabled = choice(v, "yes", "no"); }},
    {"--ringtone-volume", true, [](DeviceOptions& o, const std::string& v) { o.ringtoneVolume = volumeValue(v); }},
    {"--answer", true,
     [](DeviceOptions& o, const std::string& v) {
         // "snooze" gives Snooze and "dismiss" gives Dismiss. Any other word throws inside choice.
         o.answer = choice(v, "snooze", "dismiss") ? Answer::Snooze : Answer::Dismiss;
     }},
    {"--root", true,
     [](DeviceOptions& o, const std::string& v) {
         if (v.empty()) throw OptionError("--root needs a folder");
         o.root = v;
     }},
    {"--keep-root", false, [](DeviceOptions& o, const std::string&) { o.keepRoot = true; }},
    {"--help", false, [](DeviceOptions& o, const std::string&) { o.help = true; }},
    {"-h", false, [](DeviceOptions& o, const std::string&) { o.help = true; }},
};

// Lists the stems of the .txt files in the scenario folder, sorted. Because the iterator is built
// with an error_code, a folder that cannot be opened gives an empty list rather than an exception.
std::vector<std::string> shippedScenarios() {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(MB_SCENARIO_FOLDER, error))
        if (entry.path().extension() == ".txt") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Linear search by exact name, so "-h" and "--help" need rows of their own.
const Option& optionNamed(const std::string& name) {
    for (const Option& option : options)
        if (name == option.name) return option;
    throw OptionError("unknown option \"" + name + "\"");
}

}  // namespace

DeviceOptions parseOptions(std::span<char* const> arguments) {
    DeviceOptions parsed;
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string argument = arguments[i];
        std::optional<std::string> value;
        // Only arguments that start with "--" are split, at the first '='. "--volume=0.5" becomes
        // the name "--volume" and the value "0.5", while "-h=x" stays whole and is then an unknown
        // option.
        if (size_t equals = argument.find('='); argument.starts_with("--") && equals != std::string::npos) {
            value = argument.substr(equals + 1);
            argument.resize(equals);
        }
        const Option& option = optionNamed(argument);
        // A flag cannot carry a value, so "--keep-root=yes" throws.
        if (!option.takesValue && value) throw OptionError(argument + " takes no value");
        if (option.takesValue && !value) {
            // Otherwise the next argument is taken as the value whatever it looks like: "--volume
            // --root" tries "--root" as a volume and throws there.
            if (i + 1 == arguments.size()) throw OptionError(argument + " needs a value");
            value = arguments[++i];
        }
        // Options without a value get an empty string, which their lambdas ignore.
        option.apply(parsed, value.value_or(""));
        // A repeated option lets the last value win, and given holds its name once.
        parsed.given.insert(option.name);
    }
    return parsed;
}

std::string usage() {
    // The defaults quoted in parentheses match the member initialisers of DeviceOptions and have
    // to change with them.
    std::string text = R"(usage: device [options]

Lays out a fresh phone with Morrowbell 2 Lite installed, starts the system
shell, and plays a scenario: steps in the Clock app, the Settings app and
the shell, each app a process of its own. The default is the road of one
alarm: the user sets its volume and vibration in the Clock's editor, it
goes off, rings, and the user answers it.

  --scenario FILE|NAME    the scenario to play: a file, or the name of one
                          that ships in sim/scenarios (below)
  --volume V              the volume set in the editor, 0.0 to 1.0 (0.4)
  --vibrate-ring yes|no   vibrate with the ringer on, set in the editor (yes)
  --vibrate-silent yes|no vibrate when muted, set in the editor (yes)
  --answer dismiss|snooze how the user answers the alarm (dismiss)
  --ringer on|muted       the phone's ringer switch before the play (on)
  --enabled yes|no        Morrowbell 2's master switch before the play
                          (a fresh install's: on)
  --ringtone-volume V     the ringtone volume before the play (the phone's own)
  --root DIR              lay the phone out in DIR, which stays, instead of a
                          temporary folder; DIR is new or empty, or a phone
                          that the device laid out before, which it lays out
                          afresh
  --keep-root             keep the temporary folder and say where it is
  -h, --help              show this help, the scenarios and their steps
)";
    return text;
}

std::string help() {
    std::string text = usage() + "\nScenarios that ship:\n";
    for (const std::string& name : shippedScenarios()) text += "  " + name + "\n";
    text += R"(
A scenario is a text file of steps, one a line, each addressed to the device
or to an app of the phone; "#" starts a comment, and ${volume}, ${answer} and
the like stand for the values of the options of those names. The steps:

)";
    // One line per entry of stepList, after the scenario names.
    for (const std::string& line : stepList()) text += line + "\n";
    return text;
}

}  // namespace sim
