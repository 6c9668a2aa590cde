// Removing the alarms selected in the list's mass edition, after the user
// confirms.
#include "hooks/clock/AlarmViewController+Selection.h"
#include "hooks/clock/alarm_list_state.h"
#include "hooks/clock/alarm_selection.h"
#include "hooks/host_classes.h"
#include "installer/hook_row.h"
#include "labels/labels.h"

#include <Foundation/NSArray.h>
#include <Foundation/NSString.h>
#include <UIKit/CGAffineTransform.h>
#include <dispatch/dispatch.h>
#include <objc/message.h>

namespace mb {

namespace {

// The cancel button, titled with the No label, is index 0; the first other button, Yes, is index
// 1.
constexpr NSInteger confirmButton = 1;
// The row animation passed to deleteRows; 0 is UITableViewRowAnimationFade.
constexpr NSInteger fadeAnimation = 0;

// Sends the named class method to UIColor, for example "whiteColor".
id color(const char* name) {
    return msg(objc_getClass("UIColor"), sel_registerName(name));
}

// A 100x100 window centred on the table frame's size: a 320x416 table puts it at (110, 158). It is
// later grown to 102x102 for a one-point red border and made key.
objc::Strong<objc_object> progressWindow() {
    CGRect table = msg<CGRect>(alarmTableView, "frame"_sel);
    CGFloat width = table.size.width, height = table.size.height;
    auto window = objc::adopt(msg(msg(objc_getClass("UIWindow"), "alloc"_sel), "initWithFrame:"_sel,
                                  CGRectMake(width * 0.5 - 50, height * 0.5 - 50, 100, 100)));
    msg<void>(window, "setBackgroundColor:"_sel, color("whiteColor"));
    msg<void>(msg(window, "layer"_sel), "setCornerRadius:"_sel, CGFloat{30});
    msg<void>(msg(window, "layer"_sel), "setMasksToBounds:"_sel, YES);

    auto spinner = objc::adopt(msg(msg(objc_getClass("UIActivityIndicatorView"), "alloc"_sel), "initWithFrame:"_sel,
                                   CGRectMake(25, 25, 50, 50)));
    msg<void>(spinner, "setColor:"_sel, color("redColor"));
    msg<void>(spinner, "startAnimating"_sel);
    msg<void>(spinner, "setTransform:"_sel, CGAffineTransformMakeScale(1.5, 1.5));
    msg<void>(window, "addSubview:"_sel, spinner.get());

    msg<void>(window, "setFrame:"_sel, CGRectInset(msg<CGRect>(window, "frame"_sel), -1, -1));
    id border = msg(objc_getClass("UIColor"), "colorWithRed:green:blue:alpha:"_sel, 1.0, 0.0, 0.0, 0.5);
    msg<void>(msg(window, "layer"_sel), "setBorderColor:"_sel, msg(border, "CGColor"_sel));
    msg<void>(msg(window, "layer"_sel), "setBorderWidth:"_sel, CGFloat{1});
    msg<void>(window, "makeKeyAndVisible"_sel);
    return window;
}

}  // namespace

// The removal itself, half a second after the confirmation; it holds the
// list controller and the progress window until it has run.
void AlarmViewController_alertView_clickedButtonAtIndex_block(id listController, id) {
    // Reloads the alarms, the table and the controller state first, so that row i matches
    // alarms[i] below.
    id store = msg(AlarmManagerClass(), "sharedManager"_sel);
    msg<void>(store, "loadAlarms"_sel);
    msg<void>(alarmTableView, "reloadData"_sel);
    msg<void>(listController, "reloadState"_sel);

    auto alarms = NSArrayElements(msg(store, "alarms"_sel));
    // Walking backwards lets each deleted row leave the indices of the rows still to visit
    // unchanged. Each removal gets its own begin/endUpdates, so the model and the table agree at
    // every step.
    for (NSInteger i = static_cast<NSInteger>(alarms.size()) - 1; i >= 0; --i) {
        if (!isSelected(alarms[i])) continue;
        id path = msg(objc_getClass("NSIndexPath"), "indexPathForRow:inSection:"_sel, i, NSInteger{0});
        msg<void>(alarmTableView, "beginUpdates"_sel);
        msg<void>(store, "removeAlarm:"_sel, alarms[i].get());
        msg<void>(alarmTableView, "deleteRowsAtIndexPaths:withRowAnimation:"_sel, NSArrayWithObjects({path}).get(),
                  fadeAnimation);
        msg<void>(alarmTableView, "endUpdates"_sel);
    }

    msg<void>(listController, "reloadState"_sel);
    msg<void>(alarmTableView, "reloadData"_sel);
    msg<void>(store, "loadAlarms"_sel);
    // Only once no alarm is left does the mass edit toolbar go, and the list view is resized
    // unless it is already at its first frame.
    if (msg<NSUInteger>(msg(store, "alarms"_sel), "count"_sel) == 0) {
        takeMassEditToolbarOffList();
        if (!listViewAtInitialFrame(listController)) resizeListView(listController, 2);
    }
    clearSelection();
}

// self is the delegate, so the user's choice comes back to alertView:clickedButtonAtIndex:.
void AlarmViewController_removeAll(id self, SEL) {
    auto alert = objc::adopt(msg(msg(objc_getClass("UIAlertView"), "alloc"_sel),
                                 "initWithTitle:message:delegate:cancelButtonTitle:otherButtonTitles:"_sel, ""_ns,
                                 lRemoveAlarmsMessage.get(), self, lRemoveAlarmsNo.get(), lRemoveAlarmsYes.get()));
    msg<void>(alert, "show"_sel);
}
MB_ADD(AlarmViewController, removeAll, "removeAll", AlarmViewController_removeAll);

void AlarmViewController_alertView_clickedButtonAtIndex(id self, SEL, id, NSInteger buttonIndex) {
    // Any other button, such as the cancel at index 0, does nothing.
    if (buttonIndex != confirmButton) return;
    objc::Strong<objc_object> listController = self;
    objc::Strong<objc_object> window = progressWindow();
    // Runs the removal on the main queue after NSEC_PER_SEC / 2, which is 500 ms, while the
    // spinner window shows.
    dispatch_after(
        dispatch_time(DISPATCH_TIME_NOW, NSEC_PER_SEC / 2), dispatch_get_main_queue(),
        [listController, window] { AlarmViewController_alertView_clickedButtonAtIndex_block(listController, window); });
}
MB_ADD(AlarmViewController, alertView_clickedButtonAtIndex,
       "alertView:clickedButtonAtIndex:", AlarmViewController_alertView_clickedButtonAtIndex);

}  // namespace mb
