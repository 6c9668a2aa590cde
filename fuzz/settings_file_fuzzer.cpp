// The settings file as the injected library reads and rewrites it: the
// system shell with the library injected, and a device root whose settings
// file holds the input. A file the store reads keeps every value it holds
// through the store's writes; what the store wrote reads again.
#include "phone_process.h"

#include <Foundation/NSDictionary.h>
#include <Foundation/NSPropertyList.h>
#include <Foundation/NSString.h>
#include <device/device_root.h>
#include <objc/message.h>
#include <objc/refcount.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

constexpr const char* settingsPath = "/var/mobile/Library/Preferences/net.quillfen.Morrowbell2.plist";

// Made once and kept for the life of the process: the runtime's own
// process-wide state goes away at exit before any static object would. Its
// device root goes at exit all the same.
testing_support::PhoneProcess& shell() {
    static testing_support::PhoneProcess* const phone = [] {
        auto* process = new testing_support::PhoneProcess();
        objc::AutoreleasePool pool;
        if (process->inject().empty()) std::abort();
        static const std::filesystem::path root = process->root();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(root, ignored);
        });
        return process;
    }();
    return *phone;
}

// Every root key but "Alarms", as written: what the store must keep.
std::string othersOf(id settings) {
    objc::Strong<NSMutableDictionary> others = NSMutableDictionaryWithEntries();
    for (const auto& [key, value] : NSDictionaryEntries(settings))
        if (!NSStringEquals(key, "Alarms")) others->set(key, value);
    return NSPropertyListToBytes(others, NSPropertyListBinaryFormat_v1_0).value_or("unwritable");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    testing_support::PhoneProcess& phone = shell();
    objc::AutoreleasePool pool;
    std::ofstream(device::resolve(settingsPath), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    objc::Strong<objc_object> before = NSPropertyListFromFile(settingsPath);

    auto getAlarm = phone.symbol<id(id)>("MorrowbellGetAlarm");
    auto setAlarm = phone.symbol<void(id)>("MorrowbellSetAlarm");
    auto removeAlarm = phone.symbol<void(id)>("MorrowbellRemoveAlarm");
    auto getPref = phone.symbol<id(id)>("MorrowbellGetPref");

    getPref("enabled"_ns);
    objc::Strong<objc_object> found = objc::adopt(getAlarm("A1"_ns));
    objc::Strong<objc_object> record = objc::adopt(msg(msg(objc_getClass("MBAlarm"), "alloc"_sel), "init"_sel));
    msg<void>(record, "setAlarmId:"_sel, "A2"_ns);
    msg<void>(record, "setVolume:"_sel, 0.5f);
    setAlarm(record);
    removeAlarm("A1"_ns);
    // What the store wrote must read again, with everything else it held.
    if (!objc::adopt(getAlarm("A2"_ns))) std::abort();
    if (NSIsDictionary(before) && othersOf(before) != othersOf(NSPropertyListFromFile(settingsPath))) std::abort();
    return 0;
}
