#include "store_fixture.h"

#include <device/device_root.h>

#include <fstream>

namespace testing_support {

void StoreTest::writeRawSettingsFile(const std::string& bytes) {
    std::ofstream(device::resolve(settingsPath), std::ios::binary) << bytes;
}

std::vector<std::string> StoreTest::storedIds() {
    std::vector<std::string> ids;
    auto settings = settingsFile();
    for (id item : NSArrayElements(msg(settings, "objectForKey:"_sel, "Alarms"_ns)))
        ids.push_back(StdStringFromNSString(msg(item, "objectForKey:"_sel, "alarmId"_ns)));
    return ids;
}

objc::Strong<objc_object> StoreTest::entry(const std::string& alarmId, double volume) {
    return NSMutableDictionaryWithEntries({{"alarmId"_ns, NSStringFromStd(alarmId).get()},
                                           {"volume"_ns, NSNumberWithDouble(volume).get()},
                                           {"vibrateRing"_ns, NSNumberWithBool(true).get()},
                                           {"vibrateSilent"_ns, NSNumberWithBool(false).get()}});
}

}  // namespace testing_support
