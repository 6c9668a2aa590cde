// SIGINT and SIGTERM end a play in order: the device notes the signal,
// stops at the next step (or at once when it waits for an app), lets the
// apps end and removes its temporary phone, then ends by that signal. A
// second signal ends it at once.
#pragma once

namespace sim {

struct Interrupted {};

// Installs the handlers.
void noteInterruptions();

// Throws Interrupted once a signal came.
void stopIfInterrupted();

// Ends the process by the signal that came, as its default action would.
[[noreturn]] void endByInterruption();

}  // namespace sim
