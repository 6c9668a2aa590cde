/*
 * Writes and reads the library's settings property list at its path under the device root, and
 * builds "Alarms" entries in the shape the tests store.
 */
#include "store_fixture.h"

#include <device/device_root.h>

#include <fstream>

namespace testing_support {

void writeRawSettingsFile(const std::string& bytes) {
    // Replaces any existing file with exactly the given bytes.
    std::ofstream(device::resolve(settingsPath), std::ios::binary) << bytes;
}

// Collects each entry's alarmId string in the order the file's "Alarms" array holds them.
std::vector<std::string> storedIds() {
    std::vector<std::string> ids;
    auto settings = settingsFile();
    for (id item : NSArrayElements(msg(settings, "objectForKey:"_sel, "Alarms"_ns)))
        ids.push_back(StdStringFromNSString(msg(item, "objectForKey:"_sel, "alarmId"_ns)));
    return ids;
}

objc::Strong<objc_object> settingsFile() {
    return NSPropertyListFromFile(settingsPath);
}

void writeSettingsFile(id root, NSPropertyListFormat format) {
    auto bytes = NSPropertyListToBytes(root, format);
    // ASSERT_TRUE returns from this void function, so a root that cannot be serialized writes
    // nothing.
    ASSERT_TRUE(bytes);
    writeRawSettingsFile(*bytes);
}

// The volume goes in as a double, and both vibration flags go in as Booleans.
objc::Strong<objc_object> entry(const std::string& alarmId, double volume, bool vibrateRing, bool vibrateSilent) {
    return NSMutableDictionaryWithEntries({{"alarmId"_ns, NSStringFromStd(alarmId).get()},
                                           {"volume"_ns, NSNumberWithDouble(volume).get()},
                                           {"vibrateRing"_ns, NSNumberWithBool(vibrateRing).get()},
                                           {"vibrateSilent"_ns, NSNumberWithBool(vibrateSilent).get()}});
}

}  // namespace testing_support
