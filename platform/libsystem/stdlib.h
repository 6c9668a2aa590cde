// Temporary files at phone paths.
#pragma once

namespace libsystem {

// mkstemp(3) on the device: `phoneTemplate` is a phone path ending in
// "XXXXXX", which is replaced by the name chosen. The file is new (never an
// existing name or a symlink), readable and writable by its owner only, and
// open for reading and writing; -1 when none can be made.
int mkstemp(char* phoneTemplate);

}  // namespace libsystem
