/*
 * Defines AlarmViewController, a UIViewController that builds a plain table filling the screen and
 * acts as its data source and delegate. Every callback reads the alarm array afresh from
 * AlarmManager's shared manager, so a row number is simply an index into the store's current
 * array. Switch flips and deletions go to the manager and are followed by reloadState; selecting a
 * row or pressing Add presents EditAlarmViewController in a new navigation controller, with the
 * alarm or with nil. Overridden methods reach the superclass through listClass, and
 * registerAlarmViewController attaches every method.
 */
#include "AlarmViewController.h"

#include "clock_cells.h"

#include <Foundation/NSArray.h>
#include <Foundation/NSString.h>
#include <UIKit/UIBarButtonItem.h>
#include <UIKit/UINavigationItem.h>
#include <UIKit/UITableView.h>
#include <UIKit/UITableViewCell.h>
#include <dispatch/dispatch.h>
#include <objc/class_builder.h>
#include <objc/message.h>

namespace {

using namespace Clock;

// Looked up by name at each call; msgSuper starts the search above this class.
Class listClass() {
    return objc_getClass("AlarmViewController");
}

id alarmManager() {
    return msg(objc_getClass("AlarmManager"), "sharedManager"_sel);
}

// A new copy of the manager's array at every call; nothing is kept between table callbacks.
std::vector<objc::Strong<objc_object>> storedAlarms() {
    return NSArrayElements(msg(alarmManager(), "alarms"_sel));
}

// None for a row that the store does not have.
objc::Strong<objc_object> alarmAt(NSInteger row) {
    std::vector<objc::Strong<objc_object>> alarms = storedAlarms();
    // Negative rows and rows past the end both give none, so a stale tag or index path after a
    // removal does nothing.
    if (row < 0 || row >= static_cast<NSInteger>(alarms.size())) return nullptr;
    return alarms[row];
}

AlarmViewController* init(AlarmViewController* self, SEL sel) {
    self = static_cast<AlarmViewController*>(msgSuper(listClass(), self, sel));
    // When the superclass init gives nil, no navigation items are set.
    if (!self) return nil;
    msg<void>(self, "setTitle:"_sel, "Alarm"_ns);
    id item = msg(self, "navigationItem"_sel);
    // Add sends _addButtonClicked: to this controller; Edit is UIKit's editButtonItem, which
    // toggles setEditing:animated: on the controller.
    objc::Strong<objc_object> add = objc::adopt(
        msg(msg(objc_getClass("UIBarButtonItem"), "alloc"_sel), "initWithBarButtonSystemItem:target:action:"_sel,
            NSInteger{UIBarButtonSystemItemAdd}, self, "_addButtonClicked:"_sel));
    msg<void>(item, "setRightBarButtonItem:"_sel, add.get());
    msg<void>(item, "setLeftBarButtonItem:"_sel, msg(self, "editButtonItem"_sel));
    return self;
}

// The list fills the main screen; the navigation bar above it is the
// navigation controller's.
void loadView(AlarmViewController* self, SEL) {
    CGRect bounds = msg<CGRect>(msg(objc_getClass("UIScreen"), "mainScreen"_sel), "bounds"_sel);
    objc::Strong<UIView> view = UIViewMake(UIView::cls(), bounds);
    // The table is held both in the ivar and as a subview; the autoresizing mask keeps it sized to
    // the view.
    self->tableView =
        objc::adopt(msg(msg(objc_getClass("UITableView"), "alloc"_sel), "initWithFrame:style:"_sel,
                        CGRectMake(0, 0, bounds.size.width, bounds.size.height), NSInteger{UITableViewStylePlain}));
    msg<void>(self->tableView, "setAutoresizingMask:"_sel,
              NSUInteger{UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight});
    msg<void>(self->tableView, "setDataSource:"_sel, self);
    msg<void>(self->tableView, "setDelegate:"_sel, self);
    msg<void>(view, "addSubview:"_sel, self->tableView.get());
    msg<void>(self, "setView:"_sel, view.get());
}

id tableView(AlarmViewController* self, SEL) {
    // Asking for the view runs loadView on first use, so the ivar is filled before it is returned.
    msg(self, "view"_sel);  // the table comes with the view
    return self->tableView;
}

void viewDidLoad(AlarmViewController* self, SEL sel) {
    msgSuper<void>(listClass(), self, sel);
}

void viewWillAppear(AlarmViewController* self, SEL sel, BOOL animated) {
    msgSuper<void>(listClass(), self, sel, animated);
    // Reloads whenever the list comes into view, such as after the editor is dismissed, since the
    // list does not observe the store.
    msg<void>(self, "reloadState"_sel);
}

void viewWillDisappear(AlarmViewController* self, SEL sel, BOOL animated) {
    msgSuper<void>(listClass(), self, sel, animated);
}

void reloadState(AlarmViewController* self, SEL) {
    msg<void>(msg(self, "tableView"_sel), "reloadData"_sel);
}

void setEditingAnimated(AlarmViewController* self, SEL sel, BOOL editing, BOOL animated) {
    msgSuper<void>(listClass(), self, sel, editing, animated);
    // The table follows the controller's editing state, which shows or hides its delete controls.
    msg<void>(msg(self, "tableView"_sel), "setEditing:animated:"_sel, editing, animated);
}

void presentEditor(AlarmViewController* self, id alarm);

// The editor comes up in a navigation controller of its own, presented over
// the list. A row that the store does not have (-1, say) opens nothing.
void showEditViewForRow(AlarmViewController* self, SEL, NSInteger row) {
    objc::Strong<objc_object> alarm = alarmAt(row);
    if (alarm) presentEditor(self, alarm);
}

void addButtonClicked(AlarmViewController* self, SEL, id) {
    presentEditor(self, nil);
}

void activeSwitchChanged(AlarmViewController* self, SEL, id control) {
    // The switch's tag holds its row as set in cellForRow; a tag past the current end is ignored.
    objc::Strong<objc_object> alarm = alarmAt(msg<NSInteger>(control, "tag"_sel));
    if (!alarm) return;
    // isOn is read after the flip, so the manager receives the new state.
    msg<void>(alarmManager(), "updateAlarm:active:"_sel, alarm.get(), msg<BOOL>(control, "isOn"_sel));
    msg<void>(self, "reloadState"_sel);
}

// --- the table

NSInteger numberOfSections(AlarmViewController*, SEL, id) {
    return 1;
}

NSInteger numberOfRows(AlarmViewController*, SEL, id, NSInteger) {
    // Counted from a fresh read; alarmAt sees the same array only as long as the store does not
    // change.
    return static_cast<NSInteger>(storedAlarms().size());
}

// Rows share cells through the table's pool; each shows its alarm's
// switch, which the table takes out of the row while editing.
id cellForRow(AlarmViewController* self, SEL, id tableView, id indexPath) {
    NSInteger row = msg<NSInteger>(indexPath, "row"_sel);
    objc::Strong<objc_object> alarm = alarmAt(row);
    // A row that vanished between counting and fetching still gets a pooled cell, with no time,
    // title or switch set here.
    if (!alarm) return objc_autorelease(dequeueValueCell(tableView, "AlarmCell").leak());
    std::string time = alarmTimeText(msg<NSInteger>(alarm, "hour"_sel), msg<NSInteger>(alarm, "minute"_sel));
    objc::Strong<objc_object> cell = dequeueValueCell(tableView, "AlarmCell", time.c_str(), msg(alarm, "title"_sel));
    // A new switch is made each time a cell is configured, and setting it as accessory replaces
    // whatever switch a reused cell had.
    objc::Strong<objc_object> active = makeSwitch(msg<BOOL>(alarm, "isActive"_sel), self, "_activeSwitchChanged:"_sel);
    // The tag is the row at the moment of configuration; activeSwitchChanged looks the alarm up by
    // it.
    msg<void>(active, "setTag:"_sel, row);
    msg<void>(cell, "setAccessoryView:"_sel, active.get());
    return objc_autorelease(cell.leak());
}

BOOL canEditRow(AlarmViewController*, SEL, id, id) {
    return YES;
}

BOOL shouldHighlightRow(AlarmViewController* self, SEL, id, id) {
    // No highlight while editing, in step with didSelectRow, which opens nothing then.
    return !msg<BOOL>(self, "isEditing"_sel);
}

void didSelectRow(AlarmViewController* self, SEL, id tableView, id indexPath) {
    // Deselects first, so the row never stays highlighted, even when editing stops the editor from
    // opening.
    msg<void>(tableView, "deselectRowAtIndexPath:animated:"_sel, indexPath, YES);
    if (msg<BOOL>(self, "isEditing"_sel)) return;
    // Sent as a message, so an override of showEditViewForRow: is used.
    msg<void>(self, "showEditViewForRow:"_sel, msg<NSInteger>(indexPath, "row"_sel));
}

void commitEditingStyle(AlarmViewController* self, SEL, id, NSInteger style, id indexPath) {
    // Only deletion is handled; any other style is ignored.
    if (style != cellEditingStyleDelete) return;
    objc::Strong<objc_object> alarm = alarmAt(msg<NSInteger>(indexPath, "row"_sel));
    if (!alarm) return;
    // The manager removes the alarm, and the table is reloaded as a whole rather than removing the
    // row with an animation.
    msg<void>(alarmManager(), "removeAlarm:"_sel, alarm.get());
    msg<void>(self, "reloadState"_sel);
}

void presentEditor(AlarmViewController* self, id alarm) {
    // Both controllers are released on return; the presentation holds the navigation controller,
    // which holds the editor.
    objc::Strong<objc_object> editor =
        objc::adopt(msg(msg(objc_getClass("EditAlarmViewController"), "alloc"_sel), "initWithAlarm:"_sel, alarm));
    objc::Strong<objc_object> navigation = objc::adopt(msg(msg(objc_getClass("UINavigationController"), "alloc"_sel),
                                                           "initWithRootViewController:"_sel, editor.get()));
    msg<void>(self, "presentViewController:animated:completion:"_sel, navigation.get(), YES, dispatch_block_t{});
}

}  // namespace

namespace Clock {

// Selector names follow UITableViewDataSource and UITableViewDelegate, so the table set up in
// loadView finds them; the ivar is registered as _tableView so it can be reached by name.
Class registerAlarmViewController() {
    return objc::ClassBuilder<AlarmViewController>("AlarmViewController", objc_getClass("UIViewController"))
        .ivar("_tableView", &AlarmViewController::tableView)
        .method("init", &init)
        .method("loadView", &loadView)
        .method("tableView", &tableView)
        .method("viewDidLoad", &viewDidLoad)
        .method("viewWillAppear:", &viewWillAppear)
        .method("viewWillDisappear:", &viewWillDisappear)
        .method("reloadState", &reloadState)
        .method("setEditing:animated:", &setEditingAnimated)
        .method("showEditViewForRow:", &showEditViewForRow)
        .method("_addButtonClicked:", &addButtonClicked)
        .method("_activeSwitchChanged:", &activeSwitchChanged)
        .method("numberOfSectionsInTableView:", &numberOfSections)
        .method("tableView:numberOfRowsInSection:", &numberOfRows)
        .method("tableView:cellForRowAtIndexPath:", &cellForRow)
        .method("tableView:canEditRowAtIndexPath:", &canEditRow)
        .method("tableView:shouldHighlightRowAtIndexPath:", &shouldHighlightRow)
        .method("tableView:didSelectRowAtIndexPath:", &didSelectRow)
        .method("tableView:commitEditingStyle:forRowAtIndexPath:", &commitEditingStyle)
        .registerClass();
}

}  // namespace Clock
