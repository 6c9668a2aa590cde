// Opening files by their phone paths.
#pragma once

#include <fcntl.h>
#include <sys/types.h>

namespace libsystem {

// open(2) on the file at a phone path; -1 when the device has no such place.
int open(const char* phonePath, int flags, mode_t mode = 0);

}  // namespace libsystem
