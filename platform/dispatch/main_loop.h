// The process's main run loop: everything deferred runs here, on the main
// thread, in time order, on a clock of the process's own. Nothing advances
// the clock but runFor (the device, or a test, decides how time passes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace dispatch {

// Seconds on the process clock, which starts at 0.
double now();

// Queues `work` to run `delaySeconds` from now (a negative delay counts as
// none). Tasks due at the same moment run in the order they were queued.
// The token cancels the task until it starts.
uint64_t schedule(double delaySeconds, std::function<void()> work);

// Drops a task that has not started yet; unknown or finished tokens are
// ignored.
void cancel(uint64_t token);

// Runs every task due up to now + seconds in time order, including tasks
// queued meanwhile that fall inside the window, then leaves the clock at the
// window's end. A task that throws ends the run early: the exception reaches
// the caller, the clock stays at that task's time, and the rest stay queued.
void runFor(double seconds);

// Runs what is due now, including what that work queues for now.
void runUntilIdle();

// Tasks queued and not yet started.
size_t pendingCount();

// Something outside the process that the loop checks at every turn, before
// it picks the next task (what other processes of the device sent, say).
// A check may run work at once or queue it. Sources are not tasks: they
// keep no run going and do not count as pending.
uint64_t addInputSource(std::function<void()> check);
void removeInputSource(uint64_t token);

}  // namespace dispatch
