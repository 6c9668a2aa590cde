// The Clock's alarm list: its view lifecycle, the height steps of its view
// and its observation of the application.
#include "hooks/clock/AlarmViewController+Ads.h"
#include "hooks/clock/alarm_list_state.h"
#include "installer/hook_row.h"

#include <Foundation/NSString.h>
#include <UIKit/UIApplication.h>
#include <objc/message.h>

namespace mb {

namespace {

// Default notification center, used for both registering and removing the observers.
id notificationCenter() {
    return msg(objc_getClass("NSNotificationCenter"), "defaultCenter"_sel);
}

id application() {
    return msg(objc_getClass("UIApplication"), "sharedApplication"_sel);
}

}  // namespace

MB_HOOK(AlarmViewController, viewDidLoad, "viewDidLoad", void, (id self, SEL _cmd)) {
    Orig_AlarmViewController_viewDidLoad(self, _cmd);
    // Noted after the Clock's viewDidLoad has run, so it records the frame the Clock set up; later
    // resizes compare against it.
    noteInitialListFrame(self);
    // Becoming active, not only entering the foreground, triggers this selector, and only for this
    // application's notifications.
    msg<void>(notificationCenter(), "addObserver:selector:name:object:"_sel, self, "applicationDidEnterForeground"_sel,
              UIApplicationDidBecomeActiveNotification, application());
    msg<void>(notificationCenter(), "addObserver:selector:name:object:"_sel, self, "applicationWillTerminate"_sel,
              UIApplicationWillTerminateNotification, application());
}

MB_HOOK(AlarmViewController, viewWillDisappear, "viewWillDisappear:", void, (id self, SEL _cmd, BOOL animated)) {
    Orig_AlarmViewController_viewWillDisappear(self, _cmd, animated);
    // Takes the banner off and restores the list height by one step (+1) whenever the list leaves
    // the screen.
    takeBannerOffList();
    if (!listViewAtInitialFrame(self)) resizeListView(self, 1);
}

void AlarmViewController_applicationDidEnterForeground(id self, SEL) {
    // isViewLoaded is checked first because asking for view would load it. The reload then runs
    // only when the view is in a window.
    if (!msg<BOOL>(msg(self, "valueForKey:"_sel, "isViewLoaded"_ns), "boolValue"_sel)) return;
    id view = msg(self, "valueForKey:"_sel, "view"_ns);
    if (!msg(view, "valueForKey:"_sel, "window"_ns)) return;
    msg<void>(msg(self, "valueForKey:"_sel, "tableView"_ns), "reloadData"_sel);
}
MB_ADD(AlarmViewController, applicationDidEnterForeground, "applicationDidEnterForeground",
       AlarmViewController_applicationDidEnterForeground);

void AlarmViewController_applicationWillTerminate(id self, SEL) {
    // Removes both observers that viewDidLoad registered, with the same names and object.
    msg<void>(notificationCenter(), "removeObserver:name:object:"_sel, self, UIApplicationDidBecomeActiveNotification,
              application());
    msg<void>(notificationCenter(), "removeObserver:name:object:"_sel, self, UIApplicationWillTerminateNotification,
              application());
}
MB_ADD(AlarmViewController, applicationWillTerminate, "applicationWillTerminate",
       AlarmViewController_applicationWillTerminate);

}  // namespace mb
