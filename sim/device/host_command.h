// A program of the machine the phone is simulated on (dpkg-deb), run
// without a shell: what it prints is answered, a failure throws.
#pragma once

#include <string>
#include <vector>

namespace sim {

// Runs `arguments` (the program first, found on PATH) and answers what it
// wrote on its standard output. Throws std::runtime_error, with what it
// wrote on its standard error, when it cannot start or ends unsuccessfully.
std::string runHostCommand(const std::vector<std::string>& arguments);

}  // namespace sim
