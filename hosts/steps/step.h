// A step as written ("open-alarm 1"), read against the table (steps.h):
// the device reads its scenario's lines this way, and each app the lines
// that the device sends it, so that a step's arguments are checked in one
// place.
#pragma once

#include "steps.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace steps {

struct Step {
    const Definition* definition = nullptr;
    std::vector<std::string> arguments;  // one per kind of the row, as written
    std::string text;                    // the step as written: its name and its arguments

    const std::string& argument(size_t index) const { return arguments.at(index); }
};

// What is wrong with a step as written, and what was expected there:
// "clock volume: expected a volume from 0.0 to 1.0, not \"loud\"".
struct StepError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

// Thrown by a step that the screen in front (or the device) does not
// offer now; nothing happened then. `needs` says what the step needs.
struct StepRefused {
    std::string needs;
};

// Reads `line` (the step's name, then its arguments, separated by white
// space) as a step of `addressee` that `reach` names: Scenario, a step of a
// scenario; Device, any step; Condition, a condition. Throws StepError.
Step readStep(Addressee addressee, const std::string& line, Reach reach);

}  // namespace steps
