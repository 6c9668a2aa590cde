// Time per message send, each kind next to a plain call and a virtual call
// measured in the same run, with the ratios printed at the end.
#include "send_subjects.h"

#include <objc/message.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using bench::sendSubjects;

// Baseline of a plain function call, given the same receiver and selector as the sends. Its time
// is the divisor of the "/ direct" column that main prints.
void Direct(benchmark::State& state) {
    id receiver = sendSubjects().own;
    SEL sel = sendSubjects().value;
    for (auto _ : state) benchmark::DoNotOptimize(bench::directValue(receiver, sel));
}

// Baseline of a virtual call through a reference fetched once, outside the loop. Its time is the
// divisor of the "/ virtual" column.
void Virtual(benchmark::State& state) {
    const bench::VirtualValue& object = bench::virtualValue();
    SEL sel = sendSubjects().value;
    for (auto _ : state) benchmark::DoNotOptimize(object.value(sel));
}

// The member pointer picks which SendSubjects receiver is read, so all five send benchmarks below
// share this one body.
template <id bench::SendSubjects::*Receiver>
void Send(benchmark::State& state) {
    id receiver = sendSubjects().*Receiver;
    SEL sel = sendSubjects().value;
    for (auto _ : state) {
        // Passing the receiver through DoNotOptimize each iteration makes the compiler treat it as
        // possibly changed. The lookup, and the nil test for SendNil, therefore cannot be hoisted
        // out of the loop.
        benchmark::DoNotOptimize(receiver);
        benchmark::DoNotOptimize(msg<NSInteger>(receiver, sel));
    }
}

BENCHMARK(Direct);
BENCHMARK(Virtual);
BENCHMARK(Send<&bench::SendSubjects::own>)->Name("SendOwn");
BENCHMARK(Send<&bench::SendSubjects::inherited>)->Name("SendInherited");
BENCHMARK(Send<&bench::SendSubjects::nothing>)->Name("SendNil");
BENCHMARK(Send<&bench::SendSubjects::hooked>)->Name("SendHooked");
BENCHMARK(Send<&bench::SendSubjects::hookedInherited>)->Name("SendHookedInherited");

// Keeps every run's time per iteration as it prints it.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Only iteration runs are stored; aggregate runs are skipped. A later run with the same
    // benchmark name overwrites the earlier entry.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) nanoseconds[run.benchmark_name()] = run.GetAdjustedCPUTime();
    }
    // Adjusted CPU time per iteration, keyed by the names set with Name(), such as "SendOwn",
    // which main reads back.
    std::map<std::string, double> nanoseconds;
};

}  // namespace

int main(int argc, char** argv) {
    // Classes are registered and hooks installed before any timing, so none of that lands in the
    // first benchmark's time.
    sendSubjects();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    auto& times = reporter.nanoseconds;
    // If a filter leaves out either baseline, there is nothing to divide by, so no table is
    // printed.
    if (!times.count("Direct") || !times.count("Virtual")) return 0;
    std::printf("\n%-20s %12s %12s\n", "send", "/ direct", "/ virtual");
    for (const char* name : {"SendOwn", "SendInherited", "SendNil", "SendHooked", "SendHookedInherited"}) {
        if (!times.count(name)) continue;
        // Example: SendOwn at 3.0 ns over Direct at 1.5 ns prints 2.00 in the "/ direct" column.
        std::printf("%-20s %12.2f %12.2f\n", name, times[name] / times["Direct"], times[name] / times["Virtual"]);
    }
    return 0;
}
