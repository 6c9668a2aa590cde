// The settings store's operations at a given number of alarms, each with
// what libplist itself needs for the same job on the same file: for a read,
// read + parse + find; for a write, read + parse + modify + write (a
// temporary file, flushed, renamed over the file, the folder flushed, as
// the store writes).
// Shared by store_bench (CPU time) and store_count (instructions under
// callgrind).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {
class PhoneProcess;
}

namespace bench {

struct StoreOperation {
    const char* name;
    std::function<void()> operation;
    std::function<void()> baseline;
};

inline constexpr int storeAlarmCounts[] = {10, 100, 1000};

// The shell process the store runs in, with the library injected, for as
// long as the object lives; one at a time.
class StoreShell {
public:
    StoreShell();
    ~StoreShell();
    StoreShell(const StoreShell&) = delete;
    StoreShell& operator=(const StoreShell&) = delete;

private:
    std::unique_ptr<testing_support::PhoneProcess> process_;
};

// Lays out the settings file as the store writes it, with `alarms` entries
// (the three flags, another tool's key; the alarm looked for is the last),
// and gives each operation on it with its baseline. Every write leaves the
// file as it found it, so that an operation may run any number of times.
std::vector<StoreOperation> storeOperations(int alarms);

}  // namespace bench
