// A process stopped (SIGSTOP) at a chosen step of a file's replacement, as
// the scheduler or a debugger may stop any process: the kernel calls that
// the platform makes are interposed here, in the test program, and stop the
// process once when armed. Nothing of the product knows.
#pragma once

namespace testing_support {

enum class StallPoint {
    none,
    // Flushing a new version of a file, before it takes the file's place.
    flushingReplacement,
    // Putting a new version in the file's place.
    replacing,
};

// Stops this process at the next such step; the parent sees it stopped
// (waitpid with WUNTRACED) and lets it go on with SIGCONT.
void stallAt(StallPoint point);

}  // namespace testing_support
