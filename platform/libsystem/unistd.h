// Removing files by their phone paths.
#pragma once

namespace libsystem {

// unlink(2) on the name at a phone path (a symlink itself, not its target).
int unlink(const char* phonePath);

}  // namespace libsystem
