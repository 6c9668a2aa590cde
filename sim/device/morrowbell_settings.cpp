#include "device/morrowbell_settings.h"

#include <Foundation/NSArray.h>
#include <Foundation/NSDictionary.h>
#include <Foundation/NSNumber.h>
#include <Foundation/NSPropertyList.h>
#include <Foundation/NSString.h>
#include <objc/message.h>

#include <cstdio>
#include <stdexcept>

namespace sim {

namespace {

std::string flagText(id value) {
    if (!NSNumberKindOf(value)) return "not set";
    return msg<BOOL>(value, "boolValue"_sel) ? "yes" : "no";
}

std::string volumeText(id value) {
    if (!NSNumberKindOf(value)) return "not set";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", msg<double>(value, "doubleValue"_sel));
    return text;
}

id valueFor(id dictionary, std::string_view key) {
    return msg(dictionary, "objectForKey:"_sel, NSStringFromStd(key).get());
}

}  // namespace

void writeMorrowbellSettings(bool enabled, const StoredAlarm& alarm) {
    objc::Strong<NSDictionary> entry = NSDictionaryWithEntries({
        {"alarmId"_ns, NSStringFromStd(alarm.alarmId)},
        {"volume"_ns, NSNumberWithDouble(alarm.volume)},
        {"vibrateRing"_ns, NSNumberWithBool(alarm.vibrateRing)},
        {"vibrateSilent"_ns, NSNumberWithBool(alarm.vibrateSilent)},
    });
    objc::Strong<NSDictionary> file = NSDictionaryWithEntries({
        {"enabled"_ns, NSNumberWithBool(enabled)},
        {"Alarms"_ns, NSArrayWithObjects({entry})},
    });
    if (!NSPropertyListWriteToFile(file, morrowbellSettingsPath, true))
        throw std::runtime_error(std::string("cannot write ") + morrowbellSettingsPath);
}

std::vector<std::string> describeMorrowbellSettings(std::string_view alarmId) {
    objc::Strong<objc_object> file = NSPropertyListFromFile(morrowbellSettingsPath);
    if (!NSIsDictionary(file)) return {"no settings"};
    std::vector<std::string> lines{"enabled: " + flagText(valueFor(file, "enabled"))};
    for (id entry : NSArrayElements(valueFor(file, "Alarms"))) {
        if (!NSIsDictionary(entry) || !NSStringEquals(valueFor(entry, "alarmId"), alarmId)) continue;
        lines.push_back("alarm " + std::string(alarmId) + ": volume " + volumeText(valueFor(entry, "volume")) +
                        ", vibrate with the ringer on: " + flagText(valueFor(entry, "vibrateRing")) +
                        ", vibrate when muted: " + flagText(valueFor(entry, "vibrateSilent")));
    }
    if (lines.size() == 1) lines.push_back("no entry for alarm " + std::string(alarmId));
    return lines;
}

}  // namespace sim
