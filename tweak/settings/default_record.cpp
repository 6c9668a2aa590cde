#include "settings/default_record.h"

#include "records/MBAlarm.h"
#include "settings/settings_file.h"
#include "settings/settings_store.h"

#include <objc/message.h>

namespace mb {

bool storeDefaultRecordIfMissing(id alarmId) {
    if (!alarmId) return false;
    auto record = objc::adopt(msg(msg(MBAlarmClass(), "alloc"_sel), "initWithDefaultValues"_sel));
    msg<void>(record, "setAlarmId:"_sel, alarmId);
    // The test and the write see one file: a record that another process
    // stores meanwhile is never replaced by the defaults.
    bool present = false;
    bool changed =
        changeSettingsFile([&](const Foundation::PropertyListTree& settings, Foundation::PropertyListEditor& editor) {
            present = static_cast<bool>(firstEntryFor(alarmsOf(settings.root()), alarmId));
            if (present) return false;
            present = storeRecord(settings, editor, record, ExistingEntry::keep);
            return present;
        });
    return changed && present;
}

}  // namespace mb
