/*
 * Reads and rewrites the Morrowbell 2 property list at morrowbellSettingsPath through Foundation
 * calls. writeMorrowbellEnabled copies whatever dictionary the file held into a new mutable
 * dictionary, sets only the enabled key and writes it back, so the other keys survive.
 * describeMorrowbellSettings turns the file into lines for the user. Its helpers print a missing
 * or wrongly typed value with a fallback, and it asks describeClockAlarm about each alarm. Both
 * functions open an autorelease pool for the objects they make.
 */
#include "device/morrowbell_settings.h"

#include "device/clock_alarm.h"

#include <Foundation/NSArray.h>
#include <Foundation/NSDictionary.h>
#include <Foundation/NSNumber.h>
#include <Foundation/NSPropertyList.h>
#include <Foundation/NSString.h>
#include <objc/message.h>
#include <objc/refcount.h>

#include <cstdio>
#include <stdexcept>

namespace sim {

namespace {

// Anything that is not an NSNumber, a missing key included, prints as "not set" with the fallback
// in parentheses, e.g. "not set (yes)". A number prints by its boolValue.
std::string flagText(id value, const char* fallback) {
    if (!NSNumberKindOf(value)) return std::string("not set (") + fallback + ")";
    return msg<BOOL>(value, "boolValue"_sel) ? "yes" : "no";
}

std::string volumeText(id value) {
    if (!NSNumberKindOf(value)) return "not set";
    char text[32];
    // Two decimals: a stored 0.4 prints as "0.40".
    std::snprintf(text, sizeof text, "%.2f", msg<double>(value, "doubleValue"_sel));
    return text;
}

id valueFor(id dictionary, std::string_view key) {
    return msg(dictionary, "objectForKey:"_sel, NSStringFromStd(key).get());
}

}  // namespace

void writeMorrowbellEnabled(bool enabled) {
    objc::AutoreleasePool pool;
    objc::Strong<objc_object> read = NSPropertyListFromFile(morrowbellSettingsPath);
    objc::Strong<NSMutableDictionary> file = NSMutableDictionaryWithEntries();
    // A file that is missing or holds something other than a dictionary is ignored, and the write
    // starts from a dictionary holding only enabled.
    if (NSIsDictionary(read)) msg<void>(file, "addEntriesFromDictionary:"_sel, read.get());
    msg<void>(file, "setObject:forKey:"_sel, NSNumberWithBool(enabled).get(), NSStringFromStd("enabled").get());
    if (!NSPropertyListWriteToFile(file, morrowbellSettingsPath, true))
        throw std::runtime_error(std::string("cannot write ") + morrowbellSettingsPath);
}

std::vector<std::string> describeMorrowbellSettings() {
    objc::AutoreleasePool pool;
    objc::Strong<objc_object> file = NSPropertyListFromFile(morrowbellSettingsPath);
    // Nothing else is reported unless the top level is a dictionary.
    if (!NSIsDictionary(file)) return {"no settings file"};
    // The fallbacks are what each switch shows when it is absent: yes, yes and no.
    std::vector<std::string> lines{"enabled: " + flagText(valueFor(file, "enabled"), "yes"),
                                   "massedition: " + flagText(valueFor(file, "massedition"), "yes"),
                                   "togglealarms: " + flagText(valueFor(file, "togglealarms"), "no")};
    size_t entries = 0;
    // Entries that are not dictionaries are skipped and not counted, so an Alarms list holding
    // only such entries reports "no alarm entries".
    for (id entry : NSArrayElements(valueFor(file, "Alarms"))) {
        if (!NSIsDictionary(entry)) continue;
        ++entries;
        std::string alarmId = StdStringFromNSString(valueFor(entry, "alarmId"));
        // An empty description means the Clock has no alarm with that id.
        std::string clockAlarm = describeClockAlarm(alarmId);
        lines.push_back("alarm " + alarmId + (clockAlarm.empty() ? " (gone from the Clock)" : " (" + clockAlarm + ")") +
                        ": volume " + volumeText(valueFor(entry, "volume")) +
                        ", vibrate with the ringer on: " + flagText(valueFor(entry, "vibrateRing"), "?") +
                        ", vibrate when muted: " + flagText(valueFor(entry, "vibrateSilent"), "?"));
    }
    if (entries == 0) lines.push_back("no alarm entries");
    return lines;
}

}  // namespace sim
