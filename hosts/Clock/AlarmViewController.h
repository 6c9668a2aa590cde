// AlarmViewController: the list of the Clock's alarms, one row per alarm of
// the store, in the store's order. The list observes nothing: it shows the
// store as it is whenever the table asks, and reloadState reloads the table.
#pragma once

#include <UIKit/UIViewController.h>
#include <objc/handles.h>

struct AlarmViewController : UIViewController {
    objc::Strong<objc_object> tableView;  // "_tableView"
};

namespace Clock {
Class registerAlarmViewController();
}
