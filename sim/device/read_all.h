// Everything a descriptor gives until its end.
#pragma once

#include <string>

namespace sim {

// Reads on after a short or interrupted read; stops at the end or at an
// error, which `failed` tells when given.
std::string readAll(int fd, bool* failed = nullptr);

}  // namespace sim
