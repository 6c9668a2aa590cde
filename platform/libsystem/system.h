// system(3) on the simulated phone: a command line of the phone's shell run
// inside the device. The form understood is
//   <program> <arguments...> [>file | >&descriptor]
// with phone paths; the program is looked up among the device's programs
// (only "/usr/bin/dpkg" is installed). No process of this machine is run and
// nothing outside the device root is touched.
#pragma once

namespace libsystem {

// The command's exit status: 0 on success, 127 for a program the device
// does not have (nothing is written, not even the output file), 2 for a
// line that cannot be parsed or an output file or descriptor that cannot be
// written. A null command answers 1: a shell is present.
int system(const char* command);

}  // namespace libsystem
