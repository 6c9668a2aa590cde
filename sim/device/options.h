// The device's command line: the scenario to play, how the user set up the
// phone before it, and the values the default road's steps take (the
// alarm's volume and vibration in the Clock's editor, the answer to the
// alarm).
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>

namespace sim {

enum class Answer { Dismiss, Snooze };

struct DeviceOptions {
    // A file, or the name of a scenario that ships (sim/scenarios/NAME.txt);
    // none plays the default road.
    std::optional<std::string> scenario;
    // What the user sets in the Clock's editor on the default road.
    double volume = 0.4;
    bool vibrateRing = true;
    bool vibrateSilent = true;
    // The library's master switch; none leaves the settings file as a
    // fresh install has it.
    std::optional<bool> enabled;
    bool ringerMuted = false;
    // None keeps the phone's own.
    std::optional<double> ringtoneVolume;
    Answer answer = Answer::Dismiss;
    // None makes a temporary root.
    std::optional<std::filesystem::path> root;
    bool keepRoot = false;
    bool help = false;
    // The options that the command line gave, by name ("--volume").
    std::set<std::string> given;
};

// What is wrong with a command line, in words for the user.
struct OptionError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

// Takes "--name value" and "--name=value". Throws OptionError.
DeviceOptions parseOptions(std::span<char* const> arguments);

// The options.
std::string usage();
// The options, the scenarios that ship and the steps a scenario may name.
std::string help();

}  // namespace sim
