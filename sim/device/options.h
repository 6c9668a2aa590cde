// The device's command line: how the user set up the phone before the
// alarm, and how they answer it.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>

namespace sim {

enum class Answer { Dismiss, Snooze };

struct DeviceOptions {
    // The alarm's stored record.
    double volume = 0.4;
    bool vibrateRing = true;
    bool vibrateSilent = true;
    // The library's master switch.
    bool enabled = true;
    bool ringerMuted = false;
    // None keeps the phone's own.
    std::optional<double> ringtoneVolume;
    Answer answer = Answer::Dismiss;
    // None makes a temporary root.
    std::optional<std::filesystem::path> root;
    bool keepRoot = false;
    bool help = false;
};

// What is wrong with a command line, in words for the user.
struct OptionError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

// Takes "--name value" and "--name=value". Throws OptionError.
DeviceOptions parseOptions(std::span<char* const> arguments);

std::string_view usage();

}  // namespace sim
