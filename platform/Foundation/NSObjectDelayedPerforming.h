// What the run loop adds to every object: performing a selector after a
// delay, and taking such requests back.
//   -performSelector:withObject:afterDelay:
//   +cancelPreviousPerformRequestsWithTarget:
//   +cancelPreviousPerformRequestsWithTarget:selector:object:
// A request owns its target and argument until it runs or is cancelled.
#pragma once

namespace Foundation {

// Adds the methods to the root class; done when Foundation is loaded, and
// harmless to repeat.
void addDelayedPerforming();

}  // namespace Foundation
