/*
 * Pairs each operation of the injected settings store with a baseline that does the same job
 * directly with libplist on the same file. StoreShell starts a simulated phone process, injects
 * the library, and publishes the process in shellProcess. storeFunction looks the library's
 * functions up by name there, so a StoreShell must be alive while operations are made and run.
 * storeOperations rewrites the settings file with the requested number of alarms. It then returns
 * closures that capture by value the resolved path, the last alarm's identifier and a prepared
 * alarm record. The writing operations put back the values the file was written with, so every
 * iteration meets the same file.
 */
#include "store_subjects.h"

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

#include <plist/plist.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <memory>

namespace bench {

namespace {

constexpr const char* settingsPath = "/var/mobile/Library/Preferences/net.quillfen.Morrowbell2.plist";

// Set by StoreShell's constructor and cleared by its destructor. storeFunction dereferences it
// directly.
testing_support::PhoneProcess* shellProcess = nullptr;

template <class F>
F* storeFunction(const char* name) {
    return shellProcess->symbol<F>(name);
}

// Index 99 gives "ALARM-99". storeOperations targets index alarms - 1, the last entry.
std::string alarmId(int index) {
    return "ALARM-" + std::to_string(index);
}

// Uses the same four keys that entryNode builds on the libplist side, so entries re-added by
// either side look alike.
objc::Strong<objc_object> entry(const std::string& identifier, double volume) {
    return NSDictionaryWithEntries({{"alarmId"_ns, NSStringFromStd(identifier).get()},
                                    {"volume"_ns, NSNumberWithDouble(volume).get()},
                                    {"vibrateRing"_ns, NSNumberWithBool(true).get()},
                                    {"vibrateSilent"_ns, NSNumberWithBool(true).get()}});
}

// Every alarm is written with volume 0.5 and togglealarms is false. These are the values the write
// operations set again. A failed write aborts.
void writeSettings(int count) {
    objc::AutoreleasePool pool;
    objc::Strong<NSMutableArray> alarms = NSMutableArrayWithObjects({});
    for (int i = 0; i < count; ++i) msg<void>(alarms, "addObject:"_sel, entry(alarmId(i), 0.5).get());
    auto root = NSDictionaryWithEntries({{"enabled"_ns, NSNumberWithBool(true).get()},
                                         {"massedition"_ns, NSNumberWithBool(true).get()},
                                         {"togglealarms"_ns, NSNumberWithBool(false).get()},
                                         {"otherTool"_ns, "kept"_ns},
                                         {"Alarms"_ns, alarms.get()}});
    if (!NSPropertyListWriteToFile(root, settingsPath, true)) std::abort();
}

// libplist's side: the file's bytes, its tree, and the file written back.
std::string readBytes(const std::string& path) {
    std::string contents;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (fd < 0 || ::fstat(fd, &status) != 0) std::abort();
    // The buffer is sized from fstat so a single read fills it; any short read aborts.
    contents.resize(static_cast<size_t>(status.st_size));
    if (::read(fd, contents.data(), contents.size()) != status.st_size) std::abort();
    ::close(fd);
    return contents;
}

struct PlistFree {
    void operator()(void* node) const { plist_free(node); }
};
using Plist = std::unique_ptr<void, PlistFree>;

Plist parse(const std::string& path) {
    std::string bytes = readBytes(path);
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    // A failed parse leaves root null, which aborts instead of timing an empty tree.
    if (!root) std::abort();
    return Plist(root);
}

// The entry for `wanted` (the last one when `last`), walking by iterator.
plist_t find(plist_t root, const std::string& wanted, bool last, uint32_t* index = nullptr) {
    plist_t alarms = plist_dict_get_item(root, "Alarms");
    plist_array_iter iterator = nullptr;
    plist_array_new_iter(alarms, &iterator);
    plist_t found = nullptr;
    // i counts positions in array order. Without last, the walk stops at the first match. With
    // last, it keeps going and overwrites found and *index, ending on the last match. Identifiers
    // are compared by length first, then by bytes.
    for (uint32_t i = 0;; ++i) {
        plist_t item = nullptr;
        plist_array_next_item(alarms, iterator, &item);
        if (!item) break;
        uint64_t length = 0;
        const char* id = plist_get_string_ptr(plist_dict_get_item(item, "alarmId"), &length);
        if (id && length == wanted.size() && std::memcmp(id, wanted.data(), length) == 0) {
            found = item;
            if (index) *index = i;
            if (!last) break;
        }
    }
    // The iterator made by plist_array_new_iter is released with free.
    std::free(iterator);
    return found;
}

void writeBack(plist_t root, const std::string& path) {
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root, &xml, &length);
    // The data is written to a unique temporary file beside the target, flushed, then renamed over
    // it. A reader therefore sees either the old file or the new one, never a partial write.
    std::string temporary = path + ".XXXXXX";
    int fd = ::mkstemp(temporary.data());
    if (fd < 0 || ::write(fd, xml, length) != static_cast<ssize_t>(length) || ::fsync(fd) != 0) std::abort();
    ::close(fd);
    plist_to_xml_free(xml);
    if (::rename(temporary.c_str(), path.c_str()) != 0) std::abort();
    // The rename survives a power cut once the folder is flushed too.
    int folder = ::open(std::filesystem::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0 || ::fsync(folder) != 0) std::abort();
    ::close(folder);
}

void baselineFind(const std::string& path, const std::string& wanted, bool last) {
    Plist root = parse(path);
    // A missing entry aborts.
    if (!find(root.get(), wanted, last)) std::abort();
}

void baselineFlags(const std::string& path, std::initializer_list<const char*> keys) {
    Plist root = parse(path);
    for (const char* key : keys) {
        uint8_t value = 0;
        // The values are read and discarded: the work measured is the parse and the three key
        // lookups.
        plist_get_bool_val(plist_dict_get_item(root.get(), key), &value);
    }
}

plist_t entryNode(const std::string& identifier, double volume) {
    plist_t node = plist_new_dict();
    plist_dict_set_item(node, "alarmId", plist_new_string(identifier.c_str()));
    plist_dict_set_item(node, "volume", plist_new_real(volume));
    plist_dict_set_item(node, "vibrateRing", plist_new_bool(1));
    plist_dict_set_item(node, "vibrateSilent", plist_new_bool(1));
    return node;
}

objc::Strong<objc_object> record(const std::string& identifier, float volume) {
    // alloc and init return an owned reference, which adopt takes over.
    auto alarm = objc::adopt(msg(msg(objc_getClass("MBAlarm"), "alloc"_sel), "initWithDefaultValues"_sel));
    msg<void>(alarm, "setAlarmId:"_sel, NSStringFromStd(identifier).get());
    msg<void>(alarm, "setVolume:"_sel, volume);
    return alarm;
}

}  // namespace

StoreShell::StoreShell() {
    testing_support::PhoneOptions options;
    options.withBackBoardServices = false;  // a settings change then only reloads the flags
    process_ = std::make_unique<testing_support::PhoneProcess>(options);
    process_->inject();
    // Published only after injection, so storeFunction's lookups find the injected library's
    // symbols.
    shellProcess = process_.get();
}

StoreShell::~StoreShell() {
    shellProcess = nullptr;
}

std::vector<StoreOperation> storeOperations(int alarms) {
    writeSettings(alarms);
    // The baselines read and write the file at this resolved path, while writeSettings and the
    // store use settingsPath itself.
    const std::string path = device::resolve(settingsPath).string();
    // With 10 alarms this is "ALARM-9", the entry at the end of the list.
    const std::string last = alarmId(alarms - 1);
    auto identifier = NSStringFromStd(last);
    auto alarm = record(last, 0.5f);
    // Functions are looked up once here, not on every iteration.
    auto getAlarm = storeFunction<id(id)>("MorrowbellGetAlarm");
    auto getPref = storeFunction<id(id)>("MorrowbellGetPref");
    auto setAlarm = storeFunction<void(id)>("MorrowbellSetAlarm");
    auto removeAlarm = storeFunction<void(id)>("MorrowbellRemoveAlarm");
    auto setPref = storeFunction<void(id, id)>("MorrowbellSetPref");
    Class current = objc_getClass("MBAlarmCurrent");

    return {
        {"GetAlarm",
         [=] {
             objc::AutoreleasePool pool;
             // The returned reference is adopted; a null result aborts.
             if (!objc::adopt(getAlarm(identifier.get()))) std::abort();
         },
         [=] { baselineFind(path, last, false); }},
        {"GetPref",
         [=] {
             objc::AutoreleasePool pool;
             if (!getPref("togglealarms"_ns)) std::abort();
         },
         [=] { baselineFlags(path, {"togglealarms"}); }},
        // As the settings-changed notification runs it.
        {"ReloadPrefs",
         [] { CoreFoundation::deliverDarwinNotificationFromOtherProcess("net.quillfen.Morrowbell2/prefsChanged"); },
         [=] {
             // Reads the three flags that writeSettings stored.
             baselineFlags(path, {"enabled", "massedition", "togglealarms"});
         }},
        // The last matching entry, so the whole list is looked through.
        {"LoadRingingRecord",
         [=] {
             objc::AutoreleasePool pool;
             // A null result aborts.
             if (!msg(current, "sharedInstance:"_sel, identifier.get())) std::abort();
         },
         [=] { baselineFind(path, last, true); }},
        {"SetAlarm",
         [=] {
             objc::AutoreleasePool pool;
             // The record carries volume 0.5, the value the file already holds for this alarm.
             setAlarm(alarm.get());
         },
         [=] {
             Plist root = parse(path);
             plist_t found = find(root.get(), last, false);
             // Writing 0.5 again leaves the content the same for the next iteration.
             plist_dict_set_item(found, "volume", plist_new_real(0.5));
             writeBack(root.get(), path);
         }},
        {"RemoveAlarm",
         [=] {
             objc::AutoreleasePool pool;
             removeAlarm(identifier.get());
             // Adding the alarm back straight away keeps the list at the same length for every
             // iteration.
             setAlarm(alarm.get());
         },
         [=] {
             Plist root = parse(path);
             uint32_t index = 0;
             // find's index lets the entry be removed by position.
             if (!find(root.get(), last, false, &index)) std::abort();
             plist_array_remove_item(plist_dict_get_item(root.get(), "Alarms"), index);
             writeBack(root.get(), path);
             // The written file is parsed again rather than reusing the tree, so the baseline
             // makes two full read-and-write cycles.
             Plist again = parse(path);
             plist_array_append_item(plist_dict_get_item(again.get(), "Alarms"), entryNode(last, 0.5));
             writeBack(again.get(), path);
         }},
        {"SetPref",
         [=] {
             objc::AutoreleasePool pool;
             // false is the value writeSettings stored, so the file's content stays the same.
             setPref("togglealarms"_ns, NSNumberWithBool(false).get());
         },
         [=] {
             Plist root = parse(path);
             plist_dict_set_item(root.get(), "togglealarms", plist_new_bool(0));
             writeBack(root.get(), path);
         }},
    };
}

}  // namespace bench
