// Follows the device's commands (shell_commands.h), one a line, until the
// input ends, answering each with "@done" or "@refused <what it needs>".
// Answers the process's exit status: 0, or 1 after telling standard error
// about a command it does not know.
#pragma once

#include "app/narrator.h"

#include <SpringBoard/Shell.h>

#include <istream>

namespace sim {

int followCommands(std::istream& in, SpringBoard::Shell& shell, Narrator& narrator);

}  // namespace sim
