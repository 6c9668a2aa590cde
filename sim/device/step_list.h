// The steps that a scenario may name, as the device's help and the README
// list them: from the table of steps (steps/steps.h), with each step's
// arguments and what it tells.
#pragma once

#include <string>
#include <vector>

namespace sim {

// One line each, at most 79 columns: "  clock volume VOLUME    moves the
// editor's volume slider", a long description going on in the lines below.
std::vector<std::string> stepList();

}  // namespace sim
