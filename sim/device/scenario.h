// A scenario: a small text file of steps, one a line, each addressed to an
// app of the phone or to the device:
//
//   # the user sets the alarm's volume in the Clock
//   device alarm 07:30 Wake up
//   clock  open-alarm 1
//   clock  volume ${volume}
//   shell  alarm-fires 07:30
//   device time-passes 5s
//
// Lines that start with '#' and blank lines are left out. "${name}" stands
// for a value the device's options give (scenario_values.h).
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace sim {

enum class Addressee { Device, Shell, Clock, Settings };

struct Step {
    int line = 0;
    Addressee to = Addressee::Device;
    std::string command;
    std::vector<std::string> arguments;  // the words after the command
    std::string text;                    // the step as written, after its addressee
};

// What is wrong with a line, where, and what was expected there.
struct ScenarioError : std::runtime_error {
    ScenarioError(const std::string& file, int line, const std::string& message)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + message) {}
};

// The file's lines, read once. Throws std::runtime_error when it cannot be
// read or is not a regular file (a pipe, a device or a folder would give a
// different story each time, or none).
std::vector<std::string> readScenarioLines(const std::filesystem::path& file);

// The step on line `number`, or none for a comment or a blank line. The
// values fill "${name}". Throws ScenarioError for an unknown addressee or
// command, or a missing, extra or malformed argument.
std::optional<Step> parseStep(const std::string& file, int number, const std::string& line,
                              const std::map<std::string, std::string>& values);

// "clock", "shell", ... as a scenario names it.
std::string addresseeName(Addressee to);

}  // namespace sim
