#include "settings/default_record.h"

#include "records/MBAlarm.h"
#include "settings/settings_file.h"
#include "settings/settings_store.h"

#include <objc/message.h>

namespace mb {

void storeDefaultRecordIfMissing(id alarmId) {
    if (!alarmId) return;
    auto record = objc::adopt(msg(msg(MBAlarmClass(), "alloc"_sel), "initWithDefaultValues"_sel));
    msg<void>(record, "setAlarmId:"_sel, alarmId);
    // The test and the write see one file: a record that another process
    // stores meanwhile is never replaced by the defaults.
    changeSettingsFile([&](const Foundation::PropertyListTree& settings, Foundation::PropertyListEditor& editor) {
        return storeRecord(settings, editor, record, ExistingEntry::keep);
    });
}

}  // namespace mb
