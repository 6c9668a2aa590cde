// EditAlarmViewController: the alarm editor, the time picker above a grouped
// table of the alarm's settings; the editor is its table's data source and
// delegate. It edits a copy of the stored alarm ("_alarm"), so that Cancel
// leaves the store as it was; Done hands the copy to the store, which puts it
// in the stored alarm's place.
#pragma once

#include <UIKit/UIViewController.h>
#include <objc/handles.h>

struct EditAlarmViewController : UIViewController {
    objc::Strong<objc_object> alarm;         // "_alarm": the edited copy, or the new alarm
    objc::Strong<objc_object> tableView;     // "_tableView"
    objc::Strong<objc_object> snoozeSwitch;  // "_snoozeSwitch"
    bool isNewAlarm = false;                 // "_isNewAlarm"
};

namespace Clock {

// The editor's sections and the rows of its first one.
enum EditAlarmSection : NSInteger { SettingsSection = 0, DeleteSection = 1 };
enum EditAlarmRow : NSInteger { RepeatRow = 0, LabelRow = 1, SoundRow = 2, SnoozeRow = 3 };

Class registerEditAlarmViewController();

}  // namespace Clock
