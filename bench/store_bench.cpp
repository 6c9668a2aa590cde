// The settings store's operations at 10, 100 and 1,000 alarms, each next to
// what libplist itself needs to answer the same question from the same file:
// read it, parse it, find the entry. The table at the end gives each
// operation's time as a multiple of that baseline.
//
//   build/release/bench/store_bench --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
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
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

void baselineFlags(const char* path) {
    std::string bytes = readBytes(path);
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    for (const char* key : {"enabled", "massedition", "togglealarms"}) {
        uint8_t value = 0;
        plist_get_bool_val(plist_dict_get_item(root, key), &value);
        benchmark::DoNotOptimize(value);
    }
    plist_free(root);
}

void Baseline(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    writeSettings(count);
    std::string path = device::resolve(settingsPath).string();
    std::string wanted = alarmId(count - 1);
    for (auto _ : state) baselineFind(path.c_str(), wanted, false);
}

void BaselineWholeList(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    writeSettings(count);
    std::string path = device::resolve(settingsPath).string();
    std::string wanted = alarmId(count - 1);
    for (auto _ : state) baselineFind(path.c_str(), wanted, true);
}

void BaselineFlags(benchmark::State& state) {
    writeSettings(static_cast<int>(state.range(0)));
    std::string path = device::resolve(settingsPath).string();
    for (auto _ : state) baselineFlags(path.c_str());
}

void GetAlarm(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    writeSettings(count);
    auto get = storeFunction<id(id)>("MorrowbellGetAlarm");
    auto wanted = NSStringFromStd(alarmId(count - 1));
    for (auto _ : state) {
        objc::Strong<objc_object> record = objc::adopt(get(wanted.get()));
        if (!record) std::abort();
    }
}

void GetPref(benchmark::State& state) {
    writeSettings(static_cast<int>(state.range(0)));
    auto get = storeFunction<id(id)>("MorrowbellGetPref");
    for (auto _ : state) {
        objc::AutoreleasePool pool;
        benchmark::DoNotOptimize(get("togglealarms"_ns));
    }
}

// The flag reload, as the settings-changed notification runs it.
void ReloadPrefs(benchmark::State& state) {
    writeSettings(static_cast<int>(state.range(0)));
    for (auto _ : state) CoreFoundation::deliverDarwinNotificationFromOtherProcess("net.quillfen.Morrowbell2/prefsChanged");
}

// The ringing alarm's record, as the shell loads it.
void LoadRingingRecord(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    writeSettings(count);
    Class current = objc_getClass("MBAlarmCurrent");
    auto wanted = NSStringFromStd(alarmId(count - 1));
    for (auto _ : state) benchmark::DoNotOptimize(msg(current, "sharedInstance:"_sel, wanted.get()));
}

objc::Strong<objc_object> record(const std::string& identifier, float volume) {
    auto alarm = objc::adopt(msg(msg(objc_getClass("MBAlarm"), "alloc"_sel), "initWithDefaultValues"_sel));
    msg<void>(alarm, "setAlarmId:"_sel, NSStringFromStd(identifier).get());
    msg<void>(alarm, "setVolume:"_sel, volume);
    return alarm;
}

void SetAlarmReplacing(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    writeSettings(count);
    auto set = storeFunction<void(id)>("MorrowbellSetAlarm");
    auto alarm = record(alarmId(count - 1), 0.3f);
    for (auto _ : state) {
        objc::AutoreleasePool pool;
        set(alarm.get());
    }
}

// Removes the last entry and stores it again: the file is the same after
// every iteration.
void RemoveAndAppendAlarm(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    writeSettings(count);
    auto set = storeFunction<void(id)>("MorrowbellSetAlarm");
    auto remove = storeFunction<void(id)>("MorrowbellRemoveAlarm");
    auto alarm = record(alarmId(count - 1), 0.5f);
    auto identifier = NSStringFromStd(alarmId(count - 1));
    for (auto _ : state) {
        objc::AutoreleasePool pool;
        remove(identifier.get());
        set(alarm.get());
    }
}

void SetPref(benchmark::State& state) {
    writeSettings(static_cast<int>(state.range(0)));
    auto set = storeFunction<void(id, id)>("MorrowbellSetPref");
    for (auto _ : state) {
        objc::AutoreleasePool pool;
        set("togglealarms"_ns, NSNumberWithBool(false).get());
    }
}

// Which baseline each operation is measured against.
const std::map<std::string, std::string> baselineOf = {
    {"GetAlarm", "Baseline"},           {"GetPref", "Baseline"},
    {"ReloadPrefs", "BaselineFlags"},   {"LoadRingingRecord", "BaselineWholeList"},
    {"SetAlarmReplacing", "Baseline"},  {"RemoveAndAppendAlarm", "Baseline"},
    {"SetPref", "Baseline"},
};

// Keeps every run's CPU time per iteration (the median of repetitions when
// repeated) for the table of ratios: on a shared machine the wall clock
// also counts other processes' turns.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            Key key{run.run_name.function_name, run.run_name.args};
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") medians_[key] = run.GetAdjustedCPUTime();
            } else {
                singles_[key] = run.GetAdjustedCPUTime();
            }
        }
    }

    void printRatios() const {
        std::printf("\n%-22s %8s %16s %16s %8s\n", "operation", "alarms", "CPU time (us)", "baseline (us)", "ratio");
        for (const auto& [key, time] : singles_) {
            auto baseline = baselineOf.find(key.first);
            if (baseline == baselineOf.end()) continue;
            Key referenceKey{baseline->second, key.second};
            if (!singles_.contains(referenceKey)) continue;
            double ours = timeOf(key), reference = timeOf(referenceKey);
            std::printf("%-22s %8s %16.1f %16.1f %8.2f\n", key.first.c_str(), key.second.c_str(), ours / 1000.0,
                        reference / 1000.0, ours / reference);
        }
    }

private:
    using Key = std::pair<std::string, std::string>;

    double timeOf(const Key& key) const {
        auto median = medians_.find(key);
        return median != medians_.end() ? median->second : singles_.at(key);
    }

    std::map<Key, double> singles_;
    std::map<Key, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    testing_support::PhoneOptions options;
    options.withBackBoardServices = false;  // a settings change then only reloads the flags
    testing_support::PhoneProcess process(options);
    process.inject();
    shellProcess = &process;
    for (int count : alarmCounts) {
        // Each operation right after its baseline, on the same file size.
        benchmark::RegisterBenchmark("Baseline", Baseline)->Arg(count);
        benchmark::RegisterBenchmark("GetAlarm", GetAlarm)->Arg(count);
        benchmark::RegisterBenchmark("GetPref", GetPref)->Arg(count);
        benchmark::RegisterBenchmark("BaselineFlags", BaselineFlags)->Arg(count);
        benchmark::RegisterBenchmark("ReloadPrefs", ReloadPrefs)->Arg(count);
        benchmark::RegisterBenchmark("BaselineWholeList", BaselineWholeList)->Arg(count);
        benchmark::RegisterBenchmark("LoadRingingRecord", LoadRingingRecord)->Arg(count);
        benchmark::RegisterBenchmark("SetAlarmReplacing", SetAlarmReplacing)->Arg(count);
        benchmark::RegisterBenchmark("RemoveAndAppendAlarm", RemoveAndAppendAlarm)->Arg(count);
        benchmark::RegisterBenchmark("SetPref", SetPref)->Arg(count);
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
