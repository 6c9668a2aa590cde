// The settings store's operations at 10, 100 and 1,000 alarms, each next to
// what libplist itself needs for the same job on the same file
// (store_subjects.h). Each operation and its baseline run in turns inside
// one benchmark, so that both meet the same caches, heap and load of the
// machine; the table at the end gives each operation's CPU time as a
// multiple of its baseline's. Writes include their flushes to the disk.
//
//   build/release/bench/store_bench --benchmark_repetitions=5
#include "store_subjects.h"

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

double threadCPUNanoseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

// Runs `operation` and `baseline` once each per iteration, the order
// swapped every time, and reports the CPU time of each per iteration and
// their ratio.
template <class Baseline, class Operation>
void paired(benchmark::State& state, Baseline baseline, Operation operation) {
    double times[2] = {0, 0};  // baseline, operation
    bool operationFirst = false;
    for (auto _ : state) {
        double start = threadCPUNanoseconds();
        operationFirst ? operation() : baseline();
        double middle = threadCPUNanoseconds();
        operationFirst ? baseline() : operation();
        double end = threadCPUNanoseconds();
        times[operationFirst] += middle - start;
        times[!operationFirst] += end - middle;
        operationFirst = !operationFirst;
    }
    double iterations = static_cast<double>(state.iterations());
    state.counters["operation_us"] = times[1] / iterations / 1000;
    state.counters["baseline_us"] = times[0] / iterations / 1000;
    state.counters["ratio"] = times[1] / times[0];
}

// Keeps every run's counters (the median of repetitions when repeated) for
// the table of ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            Key key{run.run_name.function_name, run.run_name.args};
            if (run.run_type != Run::RT_Aggregate) {
                if (!order_.contains(key)) order_[key] = order_.size();
                singles_[key] = run.counters;
            } else if (run.aggregate_name == "median") {
                medians_[key] = run.counters;
            }
        }
    }

    void printRatios() const {
        std::vector<std::pair<size_t, Key>> keys;
        for (const auto& [key, position] : order_) keys.emplace_back(position, key);
        std::sort(keys.begin(), keys.end());
        std::printf("\n%-22s %8s %16s %16s %8s\n", "operation", "alarms", "CPU time (us)", "baseline (us)", "ratio");
        for (const auto& [position, key] : keys) {
            auto median = medians_.find(key);
            const benchmark::UserCounters& counters = median != medians_.end() ? median->second : singles_.at(key);
            std::printf("%-22s %8s %16.1f %16.1f %8.2f\n", key.first.c_str(), key.second.c_str(),
                        counters.at("operation_us").value, counters.at("baseline_us").value,
                        counters.at("ratio").value);
        }
    }

private:
    using Key = std::pair<std::string, std::string>;

    std::map<Key, size_t> order_;
    std::map<Key, benchmark::UserCounters> singles_;
    std::map<Key, benchmark::UserCounters> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::StoreShell shell;
    for (int count : bench::storeAlarmCounts) {
        for (const bench::StoreOperation& subject : bench::storeOperations(count)) {
            const char* name = subject.name;
            benchmark::RegisterBenchmark(name, [count, name](benchmark::State& state) {
                // Laid out afresh for each benchmark: another size may have run since.
                for (const bench::StoreOperation& operation : bench::storeOperations(count))
                    if (std::string_view(operation.name) == name)
                        paired(state, operation.baseline, operation.operation);
            })->Arg(count);
        }
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
