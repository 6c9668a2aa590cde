/*
 * Builds the alarm editor's Objective-C class from plain functions bound to selectors at
 * registration. initWithAlarm: picks the alarm to edit. loadView builds the picker and a grouped
 * table under it, and viewDidLoad adds the Cancel and Done bar buttons. The table asks the
 * controller for counts and cells, and a tap on the delete row removes the stored alarm. Done
 * copies the picker and the snooze switch into the alarm and hands it to the AlarmManager. Every
 * way out ends in closeEditor, which dismisses the editor and asks the presenter to reload.
 */
#include "EditAlarmViewController.h"

#include "EditAlarmView.h"
#include "clock_cells.h"

#include <Foundation/NSArray.h>
#include <Foundation/NSString.h>
#include <UIKit/NSIndexPath.h>
#include <UIKit/UIBarButtonItem.h>
#include <UIKit/UINavigationItem.h>
#include <UIKit/UITableView.h>
#include <UIKit/UITableViewCell.h>
#include <dispatch/dispatch.h>
#include <objc/class_builder.h>
#include <objc/message.h>

namespace {

using namespace Clock;

Class editorClass() {
    return objc_getClass("EditAlarmViewController");
}

id alarmManager() {
    return msg(objc_getClass("AlarmManager"), "sharedManager"_sel);
}

// An existing alarm is edited as a copy made from its settings: the copy
// keeps the identifier, so the store takes it for the alarm it replaces.
EditAlarmViewController* initWithAlarm(EditAlarmViewController* self, SEL, id alarm) {
    // The superclass gets "init", not this method's own selector, since UIViewController has no
    // initWithAlarm:.
    self = static_cast<EditAlarmViewController*>(msgSuper(editorClass(), self, "init"_sel));
    if (!self) return nil;
    Class alarmClass = objc_getClass("Alarm");
    // A nil alarm means the editor creates one; that choice also decides the title and whether a
    // delete row exists.
    self->isNewAlarm = alarm == nil;
    // Both branches return an object the caller already owns (new, alloc/init), so adopt takes it
    // without another retain.
    self->alarm =
        self->isNewAlarm
            ? objc::adopt(msg(alarmClass, "new"_sel))
            : objc::adopt(msg(msg(alarmClass, "alloc"_sel), "initWithSettings:"_sel, msg(alarm, "settings"_sel)));
    return self;
}

void loadView(EditAlarmViewController* self, SEL) {
    // The editor fills the main screen; its view is the EditAlarmView, whose picker already sits
    // at the top.
    CGRect bounds = msg<CGRect>(msg(objc_getClass("UIScreen"), "mainScreen"_sel), "bounds"_sel);
    objc::Strong<UIView> view = UIViewMake(objc_getClass("EditAlarmView"), bounds);
    id picker = msg(view, "timePicker"_sel);
    // The picker starts at the alarm's time; readControls later reads it back from the same
    // picker.
    msg<void>(picker, "setHour:"_sel, msg<NSInteger>(self->alarm, "hour"_sel));
    msg<void>(picker, "setMinute:"_sel, msg<NSInteger>(self->alarm, "minute"_sel));

    // The table takes the screen below the picker: on a 320×480 screen its frame is (0, 216, 320,
    // 264).
    CGRect tableFrame = CGRectMake(0, timePickerHeight, bounds.size.width, bounds.size.height - timePickerHeight);
    self->tableView = objc::adopt(msg(msg(objc_getClass("UITableView"), "alloc"_sel), "initWithFrame:style:"_sel,
                                      tableFrame, NSInteger{UITableViewStyleGrouped}));
    msg<void>(self->tableView, "setAutoresizingMask:"_sel,
              NSUInteger{UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight});
    // The controller answers for the table, so the table's methods below are what it shows and how
    // it reacts.
    msg<void>(self->tableView, "setDataSource:"_sel, self);
    msg<void>(self->tableView, "setDelegate:"_sel, self);
    msg<void>(view, "addSubview:"_sel, self->tableView.get());

    // One switch lives as long as the view, shown as the Snooze row's accessory and read by
    // readControls, so its state survives cell reuse.
    self->snoozeSwitch = makeSwitch(msg<BOOL>(self->alarm, "allowsSnooze"_sel));
    msg<void>(self, "setView:"_sel, view.get());
}

// Returns an owned bar button; it is adopted so the +1 from alloc/init is balanced when the handle
// goes.
objc::Strong<objc_object> barButton(NSInteger systemItem, id target, SEL action) {
    return objc::adopt(msg(msg(objc_getClass("UIBarButtonItem"), "alloc"_sel),
                           "initWithBarButtonSystemItem:target:action:"_sel, systemItem, target, action));
}

void viewDidLoad(EditAlarmViewController* self, SEL sel) {
    msgSuper<void>(editorClass(), self, sel);
    // The title tells a new alarm ("Add Alarm") from an existing one ("Edit Alarm").
    msg<void>(self, "setTitle:"_sel, NSStringFromStd(self->isNewAlarm ? "Add Alarm" : "Edit Alarm").get());
    id item = msg(self, "navigationItem"_sel);
    msg<void>(item, "setLeftBarButtonItem:"_sel,
              barButton(UIBarButtonSystemItemCancel, self, "_cancelButtonClicked:"_sel).get());
    msg<void>(item, "setRightBarButtonItem:"_sel,
              barButton(UIBarButtonSystemItemDone, self, "_doneButtonClicked:"_sel).get());
    // The table was created empty in loadView; this reload asks the data source for every row once
    // the controller is ready.
    msg<void>(self->tableView, "reloadData"_sel);
}

void viewWillDisappear(EditAlarmViewController* self, SEL sel, BOOL animated) {
    msgSuper<void>(editorClass(), self, sel, animated);
}

// --- the table

NSInteger numberOfSections(EditAlarmViewController*, SEL, id) {
    // The delete section always exists, even when a new alarm leaves it with no rows.
    return 2;
}

NSInteger numberOfRows(EditAlarmViewController* self, SEL, id, NSInteger section) {
    if (section == SettingsSection) return 4;
    // A new alarm is not in the store yet, so there is nothing to delete.
    if (section == DeleteSection) return self->isNewAlarm ? 0 : 1;
    return 0;
}

objc::Strong<objc_object> settingsCell(EditAlarmViewController* self, id tableView, NSInteger row) {
    const char* identifier = "EditAlarmSettingCell";
    switch (row) {
    // Repeat always reads "Never"; the alarm's value is not consulted.
    case RepeatRow: return dequeueValueCell(tableView, identifier, "Repeat", NSStringFromStd("Never"));
    case LabelRow: return dequeueValueCell(tableView, identifier, "Label", msg(self->alarm, "title"_sel));
    case SoundRow: return dequeueValueCell(tableView, identifier, "Sound", msg(self->alarm, "sound"_sel));
    case SnoozeRow: {
        objc::Strong<objc_object> cell = dequeueValueCell(tableView, identifier, "Snooze");
        msg<void>(cell, "setAccessoryView:"_sel, self->snoozeSwitch.get());
        return cell;
    }
    // Rows past Snooze get a bare cell of the same reuse identifier for other code to fill in.
    default: return dequeueValueCell(tableView, identifier);
    }
}

// The delete row closes the table: the last row of the delete section as
// the table counts it, wherever rows added above have moved it.
bool isDeleteRow(EditAlarmViewController* self, id tableView, NSInteger section, NSInteger row) {
    // The table's own counts are read, not numberOfRows: if two rows were added to the delete
    // section, the table reports 3 and row 2 is the delete row.
    if (self->isNewAlarm || section != DeleteSection) return false;
    // A table reporting fewer sections has no delete section at all.
    if (msg<NSInteger>(tableView, "numberOfSections"_sel) <= DeleteSection) return false;
    return row == msg<NSInteger>(tableView, "numberOfRowsInSection:"_sel, section) - 1;
}

// Every index path gets a cell, also rows beyond the counts above: code
// that adds rows to the table asks for them and dresses them itself.
id cellForRow(EditAlarmViewController* self, SEL, id tableView, id indexPath) {
    NSInteger section = msg<NSInteger>(indexPath, "section"_sel);
    NSInteger row = msg<NSInteger>(indexPath, "row"_sel);
    objc::Strong<objc_object> cell;
    if (section == SettingsSection) cell = settingsCell(self, tableView, row);
    else if (isDeleteRow(self, tableView, section, row))
        cell = dequeueValueCell(tableView, "EditAlarmDeleteCell", "Delete Alarm");
    else cell = dequeueValueCell(tableView, "EditAlarmDeleteCell");
    // The handle would release the cell on return; leaking it into an autorelease hands the caller
    // a live cell without ownership, as a data source is expected to.
    return objc_autorelease(cell.leak());
}

// Declared ahead because didSelectRow and the bar buttons call it before its body.
void closeEditor(EditAlarmViewController* self);

void didSelectRow(EditAlarmViewController* self, SEL, id tableView, id indexPath) {
    // Every tap clears the selection, also one that does nothing else.
    msg<void>(tableView, "deselectRowAtIndexPath:animated:"_sel, indexPath, YES);
    if (!isDeleteRow(self, tableView, msg<NSInteger>(indexPath, "section"_sel), msg<NSInteger>(indexPath, "row"_sel)))
        return;
    // The edited copy keeps the stored alarm's identifier, which is how the store finds the alarm
    // to remove.
    msg<void>(alarmManager(), "removeAlarm:"_sel, self->alarm.get());
    closeEditor(self);
}

// --- the bar buttons

void readControls(EditAlarmViewController* self) {
    // The picker is reached through the view, the EditAlarmView that loadView built.
    id picker = msg(msg(self, "view"_sel), "timePicker"_sel);
    msg<void>(self->alarm, "setHour:"_sel, msg<NSInteger>(picker, "hour"_sel));
    msg<void>(self->alarm, "setMinute:"_sel, msg<NSInteger>(picker, "minute"_sel));
    msg<void>(self->alarm, "setAllowsSnooze:"_sel, msg<BOOL>(self->snoozeSwitch, "isOn"_sel));
}

void doneButtonClicked(EditAlarmViewController* self, SEL, id) {
    readControls(self);
    // A new alarm is always stored active; an existing one keeps the active state its copy
    // carries.
    if (self->isNewAlarm) msg<void>(alarmManager(), "addAlarm:active:"_sel, self->alarm.get(), YES);
    else
        msg<void>(alarmManager(), "updateAlarm:active:"_sel, self->alarm.get(), msg<BOOL>(self->alarm, "isActive"_sel));
    closeEditor(self);
}

// Nothing is read from the controls, so the store keeps the alarm as it was.
void cancelButtonClicked(EditAlarmViewController* self, SEL, id) {
    closeEditor(self);
}

// The editor shows in a navigation controller that the list presented:
// that goes away, and the list reloads to show what changed.
void closeEditor(EditAlarmViewController* self) {
    // Dismissal can release the last reference to the editor; this handle keeps it alive until the
    // function returns.
    objc::Strong<EditAlarmViewController> keepAlive(self);
    id container = msg(self, "navigationController"_sel);
    // Without a navigation controller around it, the editor dismisses itself.
    if (!container) container = self;
    // The presenter is read and held before dismissing, so reloadState still reaches it once the
    // presentation is over.
    objc::Strong<objc_object> presenter = msg(container, "presentingViewController"_sel);
    // An empty completion block: the reload below does not wait for the animation.
    msg<void>(container, "dismissViewControllerAnimated:completion:"_sel, YES, dispatch_block_t{});
    // Only a presenter that answers reloadState gets it; any other is left alone.
    if (msg<BOOL>(presenter, "respondsToSelector:"_sel, "reloadState"_sel)) msg<void>(presenter, "reloadState"_sel);
}

}  // namespace

namespace Clock {

// The ivar names and selectors bound here are what other code finds through the runtime, so they
// must keep these strings.
Class registerEditAlarmViewController() {
    return objc::ClassBuilder<EditAlarmViewController>("EditAlarmViewController", objc_getClass("UIViewController"))
        .ivar("_alarm", &EditAlarmViewController::alarm)
        .ivar("_tableView", &EditAlarmViewController::tableView)
        .ivar("_snoozeSwitch", &EditAlarmViewController::snoozeSwitch)
        .ivar("_isNewAlarm", &EditAlarmViewController::isNewAlarm)
        .method("initWithAlarm:", &initWithAlarm)
        .method("loadView", &loadView)
        .method("viewDidLoad", &viewDidLoad)
        .method("viewWillDisappear:", &viewWillDisappear)
        .method("numberOfSectionsInTableView:", &numberOfSections)
        .method("tableView:numberOfRowsInSection:", &numberOfRows)
        .method("tableView:cellForRowAtIndexPath:", &cellForRow)
        .method("tableView:didSelectRowAtIndexPath:", &didSelectRow)
        .method("_doneButtonClicked:", &doneButtonClicked)
        .method("_cancelButtonClicked:", &cancelButtonClicked)
        .registerClass();
}

}  // namespace Clock
