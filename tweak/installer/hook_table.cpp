#include "installer/hook_table.h"

#include "hooks/model/Alarm.h"

namespace mb {

namespace {

using enum Target;

constinit const HookRow table[] = {
    {"Alarm", "alarmId", Instance, addMethod<&Alarm_alarmId>, "@@:"},
    {"Alarm", "setAlarmId:", Instance, addMethod<&Alarm_setAlarmId>, "v@:@"},
    {"Alarm", "notification", Instance, addMethod<&Alarm_notification>, "@@:"},
};

}  // namespace

std::span<const HookRow> hookTable() {
    return table;
}

void installHookTable() {
    for (const HookRow& row : table) {
        Class cls = objc_getClass(row.className);
        if (!cls) continue;
        if (row.target == ClassMethod) cls = object_getClass(cls);
        row.install(cls, sel_registerName(row.selector), row.types);
    }
}

}  // namespace mb
