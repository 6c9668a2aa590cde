#include "hooks/clock/alarm_selection.h"

#include "hooks/clock/editor_alarm.h"
#include "hooks/host_classes.h"

#include <Foundation/NSArray.h>
#include <objc/message.h>

constinit objc::Strong<objc_object> alarmsSelected;

namespace mb {

void startSelection() {
    alarmsSelected = objc::adopt(msg(msg(objc_getClass("NSMutableArray"), "alloc"_sel), "init"_sel));
}

void selectAlarm(id alarm) {
    msg<void>(alarmsSelected, "addObject:"_sel, alarm);
}

// Every entry equal to it leaves: select-all appends the alarm of a
// selected row that it meets off screen once more, and the row the user
// sees deselected must remove nothing.
void deselectAlarm(id alarm) {
    auto selected = selectedAlarms();
    for (NSUInteger index = selected.size(); index-- > 0;)
        if (msg<BOOL>(selected[index], "isEqual:"_sel, alarm))
            msg<void>(alarmsSelected, "removeObjectAtIndex:"_sel, index);
}

void clearSelection() {
    msg<void>(alarmsSelected, "removeAllObjects"_sel);
}

std::vector<objc::Strong<objc_object>> selectedAlarms() {
    return NSArrayElements(alarmsSelected);
}

bool massEditing() {
    return msg<NSUInteger>(alarmsSelected, "count"_sel) > 0;
}

bool editsInMass(id editor) {
    if (!massEditing()) return false;
    id alarm = clockAlarmOf(editor);
    id store = msg(AlarmManagerClass(), "sharedManager"_sel);
    return msg(store, "alarmWithId:"_sel, msg(alarm, "alarmId"_sel)) != nil;
}

bool isSelected(id alarm) {
    for (id selected : selectedAlarms())
        if (msg<BOOL>(selected, "isEqual:"_sel, alarm)) return true;
    return false;
}

}  // namespace mb
