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
// for a value that the device's options give (main.cpp). The steps, their
// arguments and what they tell are the table of steps/steps.h.
#pragma once

#include <steps/step.h>

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace sim {

using steps::Addressee;

struct ScenarioStep {
    int line = 0;
    Addressee to = Addressee::Device;
    steps::Step step;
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
// step, or a missing, extra or malformed argument.
std::optional<ScenarioStep> parseStep(const std::string& file, int number, const std::string& line,
                                      const std::map<std::string, std::string>& values);

}  // namespace sim
