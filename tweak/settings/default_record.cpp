#include "settings/default_record.h"

#include "records/MBAlarm.h"
#include "settings/settings_store.h"

#include <objc/message.h>

namespace mb {

void storeDefaultRecordIfMissing(id alarmId) {
    if (!alarmId || objc::adopt(MorrowbellGetAlarm(alarmId))) return;
    auto record = objc::adopt(msg(msg(MBAlarmClass(), "alloc"_sel), "initWithDefaultValues"_sel));
    msg<void>(record, "setAlarmId:"_sel, alarmId);
    MorrowbellSetAlarm(record);
}

}  // namespace mb
