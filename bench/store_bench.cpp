// The settings store's operations at 10, 100 and 1,000 alarms, each next to
// what libplist itself needs to answer the same question from the same file:
// read it, parse it, find the entry. Each operation and its baseline run in
// turns inside one benchmark, so that both meet the same caches, heap and
// load of the machine; the table at the end gives each operation's CPU time
// as a multiple of its baseline's.
//
//   build/release/bench/store_bench --benchmark_repetitions=5
#include "phone_process.h"

#include <CoreFoundation/darwin_transport.h>
#include <Foundation/NSArray.h>
#include <Foundation/NSDictionary.h>
#include <Foundation/NSNumber.h>
#include <Foundation/NSPropertyList.h>
#include <Foundation/NSString.h>
#include <device/device_root.h>
#include <objc/message.h>
#include <objc/refcount.h>

#include <benchmark/benchmark.h>
#include <plist/plist.h>

#include <fcntl.h>
#include <time.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* settingsPath = "/var/mobile/Library/Preferences/net.quillfen.Morrowbell2.plist";
constexpr int alarmCounts[] = {10, 100, 1000};

// The shell process the store runs in, made by main for the whole run (its
// device root goes with it).
testing_support::PhoneProcess* shellProcess = nullptr;

testing_support::PhoneProcess& phone() {
    return *shellProcess;
}

template <class F>
F* storeFunction(const char* name) {
    return phone().symbol<F>(name);
}

std::string alarmId(int index) {
    return "ALARM-" + std::to_string(index);
}

// A file as the store writes it: the three flags, another tool's key, and
// `count` entries; the alarm looked for is the last one.
void writeSettings(int count) {
    objc::AutoreleasePool pool;
    objc::Strong<NSMutableArray> alarms = NSMutableArrayWithObjects({});
    for (int i = 0; i < count; ++i)
        msg<void>(alarms, "addObject:"_sel,
                  NSDictionaryWithEntries({{"alarmId"_ns, NSStringFromStd(alarmId(i)).get()},
                                           {"volume"_ns, NSNumberWithDouble(0.5).get()},
                                           {"vibrateRing"_ns, NSNumberWithBool(true).get()},
                                           {"vibrateSilent"_ns, NSNumberWithBool(false).get()}})
                      .get());
    auto root = NSDictionaryWithEntries({{"enabled"_ns, NSNumberWithBool(true).get()},
                                         {"massedition"_ns, NSNumberWithBool(true).get()},
                                         {"togglealarms"_ns, NSNumberWithBool(false).get()},
                                         {"otherTool"_ns, "kept"_ns},
                                         {"Alarms"_ns, alarms.get()}});
    NSPropertyListWriteToFile(root, settingsPath, true);
}

// The baseline: the file's bytes, libplist's tree, the entry.
std::string readBytes(const char* path) {
    std::string contents;
    int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (fd < 0 || ::fstat(fd, &status) != 0) std::abort();
    contents.resize(static_cast<size_t>(status.st_size));
    if (::read(fd, contents.data(), contents.size()) != status.st_size) std::abort();
    ::close(fd);
    return contents;
}

void baselineFind(const char* path, const std::string& wanted, bool wholeList) {
    std::string bytes = readBytes(path);
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    plist_t alarms = plist_dict_get_item(root, "Alarms");
    plist_array_iter iterator = nullptr;
    plist_array_new_iter(alarms, &iterator);
    plist_t found = nullptr;
    for (;;) {
        plist_t item = nullptr;
        plist_array_next_item(alarms, iterator, &item);
        if (!item) break;
        uint64_t length = 0;
        const char* id = plist_get_string_ptr(plist_dict_get_item(item, "alarmId"), &length);
        if (id && length == wanted.size() && std::memcmp(id, wanted.data(), length) == 0) {
            found = item;
            if (!wholeList) break;
        }
    }
    std::free(iterator);
    benchmark::DoNotOptimize(found);
    plist_free(root);
}

void baselineFlags(const char* path, std::initializer_list<const char*> keys) {
    std::string bytes = readBytes(path);
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    for (const char* key : keys) {
        uint8_t value = 0;
        plist_get_bool_val(plist_dict_get_item(root, key), &value);
        benchmark::DoNotOptimize(value);
    }
    plist_free(root);
}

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

struct Subject {
    int count;
    std::string path;  // the settings file on this machine
    std::string lastId;
};

Subject prepare(const benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    writeSettings(count);
    return {count, device::resolve(settingsPath).string(), alarmId(count - 1)};
}

void GetAlarm(benchmark::State& state) {
    Subject subject = prepare(state);
    auto get = storeFunction<id(id)>("MorrowbellGetAlarm");
    auto wanted = NSStringFromStd(subject.lastId);
    paired(
        state, [&] { baselineFind(subject.path.c_str(), subject.lastId, false); },
        [&] {
            objc::Strong<objc_object> record = objc::adopt(get(wanted.get()));
            if (!record) std::abort();
        });
}

void GetPref(benchmark::State& state) {
    Subject subject = prepare(state);
    auto get = storeFunction<id(id)>("MorrowbellGetPref");
    paired(
        state, [&] { baselineFlags(subject.path.c_str(), {"togglealarms"}); },
        [&] {
            objc::AutoreleasePool pool;
            benchmark::DoNotOptimize(get("togglealarms"_ns));
        });
}

// The flag reload, as the settings-changed notification runs it.
void ReloadPrefs(benchmark::State& state) {
    Subject subject = prepare(state);
    paired(
        state, [&] { baselineFlags(subject.path.c_str(), {"enabled", "massedition", "togglealarms"}); },
        [] { CoreFoundation::deliverDarwinNotificationFromOtherProcess("net.quillfen.Morrowbell2/prefsChanged"); });
}

// The ringing alarm's record, as the shell loads it: the last matching
// entry, so the whole list is looked through.
void LoadRingingRecord(benchmark::State& state) {
    Subject subject = prepare(state);
    Class current = objc_getClass("MBAlarmCurrent");
    auto wanted = NSStringFromStd(subject.lastId);
    paired(
        state, [&] { baselineFind(subject.path.c_str(), subject.lastId, true); },
        [&] { benchmark::DoNotOptimize(msg(current, "sharedInstance:"_sel, wanted.get())); });
}

objc::Strong<objc_object> record(const std::string& identifier, float volume) {
    auto alarm = objc::adopt(msg(msg(objc_getClass("MBAlarm"), "alloc"_sel), "initWithDefaultValues"_sel));
    msg<void>(alarm, "setAlarmId:"_sel, NSStringFromStd(identifier).get());
    msg<void>(alarm, "setVolume:"_sel, volume);
    return alarm;
}

// Writes, against the same read baseline: each writes the file back as it
// found it.
void SetAlarmReplacing(benchmark::State& state) {
    Subject subject = prepare(state);
    auto set = storeFunction<void(id)>("MorrowbellSetAlarm");
    auto alarm = record(subject.lastId, 0.5f);
    paired(
        state, [&] { baselineFind(subject.path.c_str(), subject.lastId, false); },
        [&] {
            objc::AutoreleasePool pool;
            set(alarm.get());
        });
}

void RemoveAndAppendAlarm(benchmark::State& state) {
    Subject subject = prepare(state);
    auto set = storeFunction<void(id)>("MorrowbellSetAlarm");
    auto remove = storeFunction<void(id)>("MorrowbellRemoveAlarm");
    auto alarm = record(subject.lastId, 0.5f);
    auto identifier = NSStringFromStd(subject.lastId);
    paired(
        state, [&] { baselineFind(subject.path.c_str(), subject.lastId, false); },
        [&] {
            objc::AutoreleasePool pool;
            remove(identifier.get());
            set(alarm.get());
        });
}

void SetPref(benchmark::State& state) {
    Subject subject = prepare(state);
    auto set = storeFunction<void(id, id)>("MorrowbellSetPref");
    paired(
        state, [&] { baselineFind(subject.path.c_str(), subject.lastId, false); },
        [&] {
            objc::AutoreleasePool pool;
            set("togglealarms"_ns, NSNumberWithBool(false).get());
        });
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
    testing_support::PhoneOptions options;
    options.withBackBoardServices = false;  // a settings change then only reloads the flags
    testing_support::PhoneProcess process(options);
    process.inject();
    shellProcess = &process;
    using Operation = void (*)(benchmark::State&);
    const std::pair<const char*, Operation> operations[] = {
        {"GetAlarm", GetAlarm},
        {"GetPref", GetPref},
        {"ReloadPrefs", ReloadPrefs},
        {"LoadRingingRecord", LoadRingingRecord},
        {"SetAlarmReplacing", SetAlarmReplacing},
        {"RemoveAndAppendAlarm", RemoveAndAppendAlarm},
        {"SetPref", SetPref},
    };
    for (int count : alarmCounts)
        for (auto [name, operation] : operations) benchmark::RegisterBenchmark(name, operation)->Arg(count);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
