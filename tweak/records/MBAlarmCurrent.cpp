#include "records/MBAlarm.h"

#include "exports.h"
#include "settings/settings_file.h"

#include <Foundation/NSString.h>
#include <objc/class_builder.h>
#include <objc/message.h>

extern "C" {
MB_EXPORT constinit Class OBJC_CLASS_$_MBAlarmCurrent = nullptr;
}

namespace mb {

namespace {

// The record of the ringing alarm; it belongs to the class.
constinit objc::Strong<objc_object> sharedCurrent;

// Loads the last entry of "Alarms" that matches `alarmId`; keeps the earlier
// instance when none matches, and makes a blank one when there is none.
id sharedInstanceFor(Class cls, SEL, id alarmId) {
    if (!alarmId) return sharedCurrent;
    Foundation::PropertyListTree settings = readSettingsFile();
    for (Foundation::PropertyListNode entry : alarmsOf(settings.root()).children()) {
        if (!entryMatches(entry, alarmId)) continue;
        sharedCurrent = objc::adopt(msg(msg(cls, "alloc"_sel), "initWithData:"_sel, entry.object().get()));
    }
    if (!sharedCurrent) sharedCurrent = objc::adopt(msg(msg(cls, "alloc"_sel), "init"_sel));
    return sharedCurrent;
}

id sharedInstance(Class cls, SEL) {
    return msg(cls, "sharedInstance:"_sel, nil);
}

Class registerMBAlarmCurrent() {
    Class cls = objc::ClassBuilder<MBAlarmLayout>("MBAlarmCurrent", MBAlarmClass())
                    .classMethod("sharedInstance:", &sharedInstanceFor)
                    .classMethod("sharedInstance", &sharedInstance)
                    .registerClass();
    OBJC_CLASS_$_MBAlarmCurrent = cls;
    return cls;
}

}  // namespace

Class MBAlarmCurrentClass() {
    static const Class cls = registerMBAlarmCurrent();
    return cls;
}

}  // namespace mb
