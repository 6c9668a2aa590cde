// The toggle-all button of the alarm list: every alarm on when fewer than
// half are on, every alarm off otherwise.
#include "hooks/clock/alarm_list_state.h"
#include "hooks/clock/alarm_selection.h"
#include "hooks/host_classes.h"
#include "installer/hook_row.h"
#include "log/MorrowbellLog.h"
#include "settings/prefs.h"

#include <Foundation/NSArray.h>
#include <objc/message.h>

namespace mb {

namespace {

// The on/off state that the latest press applied.
constinit BOOL alarmState = NO;

// Raw UIKit value of the plain bar button style.
constexpr NSInteger plainStyle = 0;

}  // namespace

MB_HOOK(AlarmViewController, init, "init", id, (id self, SEL _cmd)) {
    // Preferences are reloaded first, so the button follows the current toggle setting.
    ReloadPrefs();
    id controller = Orig_AlarmViewController_init(self, _cmd);
    if (!prefToggleAlarms || !controller) return controller;
    auto button =
        objc::adopt(msg(msg(objc_getClass("UIBarButtonItem"), "alloc"_sel), "initWithImage:style:target:action:"_sel,
                        libraryImage("Toggle"), plainStyle, controller, "alarmToggleButtonPressed"_sel));
    id navigationItem = msg(controller, "navigationItem"_sel);
    id clockItem = msg(navigationItem, "rightBarButtonItem"_sel);
    // The Clock's own right item comes first, so it stays at the far right and the toggle sits to
    // its left.
    auto items = clockItem ? NSArrayWithObjects({clockItem, button.get()}) : NSArrayWithObjects({button.get()});
    msg<void>(navigationItem, "setRightBarButtonItems:"_sel, items.get());
    return controller;
}

void AlarmViewController_alarmToggleButtonPressed(id, SEL) {
    id store = msg(AlarmManagerClass(), "sharedManager"_sel);
    // Reloads alarms and scheduled notifications before counting, so the count matches the stored
    // state.
    msg<void>(store, "loadAlarms"_sel);
    msg<void>(store, "loadScheduledNotifications"_sel);
    auto alarms = NSArrayElements(msg(store, "alarms"_sel));

    NSUInteger on = 0;
    for (id alarm : alarms) on += msg<BOOL>(alarm, "isActive"_sel) ? 1 : 0;
    // Turns everything on only when fewer are on than off: with 5 alarms and 2 on, 2 < 3 gives
    // YES; with 4 and 2 on, NO. With no alarms, 0 < 0 gives NO and nothing is updated. on never
    // exceeds size, so the subtraction cannot wrap.
    alarmState = on < alarms.size() - on;
    MorrowbellLog("alarmState: %ld", static_cast<long>(alarmState));

    // The selection is emptied before the alarms change and the list reloads.
    clearSelection();
    for (id alarm : alarms) msg<void>(store, "updateAlarm:active:"_sel, alarm, alarmState);
    msg<void>(alarmTableView, "reloadData"_sel);
}
MB_ADD(AlarmViewController, alarmToggleButtonPressed, "alarmToggleButtonPressed",
       AlarmViewController_alarmToggleButtonPressed);

}  // namespace mb
