/*
 * Implements the exported calls over the settings file. Reads go through readSettingsFile, and
 * each write passes a lambda to changeSettingsFile. The lambda edits the tree through the
 * PropertyListEditor and returns whether anything is to be written. storeRecord holds
 * MorrowbellSetAlarm's edit, with a choice to keep an existing entry.
 */
#include "settings/settings_store.h"

#include "records/MBAlarm.h"
#include "settings/settings_file.h"

#include <Foundation/NSArray.h>
#include <Foundation/NSDictionary.h>
#include <Foundation/NSString.h>
#include <objc/message.h>

using Foundation::PropertyListEditor;
using Foundation::PropertyListNode;
using Foundation::PropertyListTree;
using mb::alarmsOf;
using mb::firstEntryFor;
using mb::readSettingsFile;

id MorrowbellGetPref(id key) {
    if (!NSIsString(key)) return nil;
    PropertyListTree settings = readSettingsFile();
    // The value is held strongly, then handed to objc_autorelease by leak, so the caller gets an
    // autoreleased object after the tree is gone.
    objc::Strong<objc_object> value = settings.root().objectForKey(static_cast<NSString*>(key)->utf8).object();
    return objc_autorelease(value.leak());
}

void MorrowbellSetPref(id key, id value) {
    if (!NSIsString(key) || !value) return;
    mb::changeSettingsFile([&](const PropertyListTree& settings, PropertyListEditor& editor) {
        return editor.setValue(settings.root(), static_cast<NSString*>(key)->utf8, value);
    });
}

id MorrowbellGetAlarm(id alarmId) {
    PropertyListTree settings = readSettingsFile();
    PropertyListNode entry = firstEntryFor(alarmsOf(settings.root()), alarmId);
    return entry ? msg(msg(mb::MBAlarmClass(), "alloc"_sel), "initWithData:"_sel, entry.object().get()) : nil;
}

void MorrowbellSetAlarm(id alarm) {
    // The identifier is checked here as well, so a record without one takes no file lock.
    if (!msg(alarm, "alarmId"_sel)) return;
    mb::changeSettingsFile([&](const PropertyListTree& settings, PropertyListEditor& editor) {
        return mb::storeRecord(settings, editor, alarm, mb::ExistingEntry::replace);
    });
}

void MorrowbellRemoveAlarm(id alarmId) {
    if (!NSIsString(alarmId)) return;
    mb::changeSettingsFile([&](const PropertyListTree& settings, PropertyListEditor& editor) {
        PropertyListNode alarms = alarmsOf(settings.root());
        PropertyListNode entry = firstEntryFor(alarms, alarmId);
        // Returning false tells changeSettingsFile there is nothing to write.
        if (!entry) return false;
        editor.remove(alarms, entry);
        return true;
    });
}

namespace mb {

bool storeRecord(const PropertyListTree& settings, PropertyListEditor& editor, id alarm, ExistingEntry existing) {
    id alarmId = msg(alarm, "alarmId"_sel);
    if (!alarmId) return false;
    objc::Strong<objc_object> entry = objc::adopt(msg(alarm, "data"_sel));
    PropertyListNode alarms = alarmsOf(settings.root());
    // When "Alarms" is missing or not an array, the root key is set to a new one-element array,
    // replacing any non-array value there.
    if (!alarms) return editor.setValue(settings.root(), "Alarms", NSArrayWithObjects({entry.get()}));
    PropertyListNode stored = firstEntryFor(alarms, alarmId);
    if (!stored) return editor.append(alarms, entry);
    // With keep, a found entry stays untouched and the change writes nothing.
    if (existing == ExistingEntry::keep) return false;
    // The entry keeps its place and whatever else another program put in it.
    for (const auto& [key, value] : NSDictionaryEntries(entry))
        if (!editor.setValue(stored, static_cast<NSString*>(key.get())->utf8, value)) return false;
    // Reached only when every key of the record's data was set into the stored entry; the first
    // failing setValue returns false instead.
    return true;
}

}  // namespace mb
