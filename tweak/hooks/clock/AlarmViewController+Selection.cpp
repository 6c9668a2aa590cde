/*
 * Hooks the Clock's alarm list to add mass edition. When edit mode starts with the preference on,
 * a selection starts, the table allows multiple selection, and a toolbar with select, edit and
 * remove buttons is laid over the list; when edit mode ends, the table reloads, the toolbar comes
 * off, the list height is restored and the selection is cleared. The first cell request puts a tap
 * recognizer on the table, and handleTap then owns taps: outside edit mode it opens the editor for
 * the tapped row, and in edit mode it toggles the row and its alarm in the shared selection. Rows
 * map to the store's alarms by row index alone, whatever the section.
 */
#include "hooks/clock/AlarmViewController+Selection.h"

#include "hooks/clock/alarm_list_state.h"
#include "hooks/clock/alarm_selection.h"
#include "hooks/host_classes.h"
#include "installer/hook_row.h"
#include "settings/prefs.h"

#include <Foundation/NSArray.h>
#include <UIKit/CGGeometry.h>
#include <objc/message.h>

namespace mb {

namespace {

// The toolbar of the latest entry into mass-edition mode.
constinit objc::Strong<objc_object> massEditToolbar;

// Raw UIKit enumeration values: no scroll position, the flexible-space system item, and the plain
// bar button style.
constexpr NSInteger scrollPositionNone = 0;
constexpr NSInteger flexibleSpace = 5;
constexpr NSInteger plainStyle = 0;

// Fetched again on each call, so row indices are checked against the store as it is at that
// moment.
id clockAlarms() {
    return msg(msg(AlarmManagerClass(), "sharedManager"_sel), "alarms"_sel);
}

// The alarm that row `row` stands for, or nil for a row past the store's
// alarms (the table may show rows of alarms removed since it last reloaded).
id alarmAt(id alarms, NSInteger row) {
    // Negative rows and rows at or past the count give nil; e.g. with 3 alarms, row 3 is nil.
    if (row < 0 || NSUInteger(row) >= msg<NSUInteger>(alarms, "count"_sel)) return nil;
    return msg(alarms, "objectAtIndex:"_sel, NSUInteger(row));
}

id indexPath(NSInteger row, NSInteger section) {
    return msg(objc_getClass("NSIndexPath"), "indexPathForRow:inSection:"_sel, row, section);
}

// Whether the list's tap recognizer is on the table view already.
bool hasTapRecognizer(id tableView, id listController) {
    // The recognizer is recognized by its delegate, which the cell hook sets to the list
    // controller, so cells requested again do not pile up recognizers.
    for (id recognizer : NSArrayElements(msg(tableView, "gestureRecognizers"_sel)))
        if (msg(recognizer, "delegate"_sel) == listController) return true;
    return false;
}

// adopt takes over the +1 reference from alloc/init, so the button is released when the returned
// Strong goes away.
objc::Strong<objc_object> imageButton(const char* image, id target, SEL action) {
    return objc::adopt(msg(msg(objc_getClass("UIBarButtonItem"), "alloc"_sel), "initWithImage:style:target:action:"_sel,
                           libraryImage(image), plainStyle, target, action));
}

// Starts a new selection before any row can be tapped in mass edition.
void enterMassEdition(id self) {
    startSelection();

    CGRect screen = msg<CGRect>(msg(objc_getClass("UIScreen"), "mainScreen"_sel), "bounds"_sel);
    // Each entry builds a new toolbar and drops the reference to the previous one. It is 50 high
    // and sits 149 points above the screen's bottom, e.g. y = 419 on a 568-high screen.
    massEditToolbar = objc::adopt(msg(msg(objc_getClass("UIToolbar"), "alloc"_sel), "initWithFrame:"_sel,
                                      CGRectMake(0, screen.size.height - 149, screen.size.width, 50)));
    auto space = objc::adopt(msg(msg(objc_getClass("UIBarButtonItem"), "alloc"_sel),
                                 "initWithBarButtonSystemItem:target:action:"_sel, flexibleSpace, nil, SEL{}));
    auto select = imageButton("select", self, "selectAll"_sel);
    auto edit = imageButton("edit", self, "editAll"_sel);
    auto remove = imageButton("remove", self, "removeAll"_sel);
    // One flexible space object fills both gaps, spreading the three buttons across the bar.
    msg<void>(massEditToolbar, "setItems:"_sel,
              NSArrayWithObjects({select.get(), space.get(), edit.get(), space.get(), remove.get()}).get());
    msg<void>(msg(self, "view"_sel), "addSubview:"_sel, massEditToolbar.get());

    CGRect frame = msg<CGRect>(msg(self, "view"_sel), "frame"_sel);
    // Resizes one step (-1) unless the view is already exactly 50 taller than the noted initial
    // height; e.g. initial 400 and current 450 skips the resize, while current 400 resizes.
    if (initialListFrame().size.height != frame.size.height - 50) resizeListView(self, -1);
}

// Reloads first, then removes the toolbar, restores the height by one step (+1) if it differs from
// the initial one, and only then empties the selection.
void leaveMassEdition(id self) {
    msg<void>(alarmTableView, "reloadData"_sel);
    takeMassEditToolbarOffList();
    if (!listViewAtInitialFrame(self)) resizeListView(self, 1);
    clearSelection();
}

}  // namespace

// Takes the toolbar out of its superview but keeps the reference, so setEditing's underway check
// then sees no superview.
void takeMassEditToolbarOffList() {
    msg<void>(massEditToolbar, "removeFromSuperview"_sel);
}

MB_HOOK(AlarmViewController, tableView_cellForRowAtIndexPath, "tableView:cellForRowAtIndexPath:", id,
        (id self, SEL _cmd, id tableView, id indexPath)) {
    // Reloads preferences and records the table view on each cell request, so handleTap, selectAll
    // and leaveMassEdition work on the table that is currently shown.
    ReloadPrefs();
    rememberAlarmTableView(tableView);
    id cell = Orig_AlarmViewController_tableView_cellForRowAtIndexPath(self, _cmd, tableView, indexPath);
    if (!hasTapRecognizer(tableView, self)) {
        auto recognizer = objc::adopt(msg(msg(objc_getClass("UITapGestureRecognizer"), "alloc"_sel),
                                          "initWithTarget:action:"_sel, self, "handleTap:"_sel));
        msg<void>(recognizer, "setDelegate:"_sel, self);
        msg<void>(tableView, "addGestureRecognizer:"_sel, recognizer.get());
    }
    // What the user sees selected is what the selection holds: a reload in
    // edit mode (back from the editor, the app active again) shows the rows
    // of the selected alarms selected again.
    bool editing = msg<BOOL>(tableView, "isEditing"_sel);
    // A row past the store's alarms gives nil here and is looked up as such.
    if (editing && isSelected(alarmAt(clockAlarms(), msg<NSInteger>(indexPath, "row"_sel))))
        msg<void>(tableView, "selectRowAtIndexPath:animated:scrollPosition:"_sel, indexPath, NO, scrollPositionNone);
    return cell;
}

// Outside edit mode every tap on a row opens the editor, standing in for the Clock's own row
// selection.
void AlarmViewController_handleTap(id self, SEL, id recognizer) {
    CGPoint location = msg<CGPoint>(recognizer, "locationInView:"_sel, alarmTableView.get());
    id tapped = msg(alarmTableView, "indexPathForRowAtPoint:"_sel, location);
    ReloadPrefs();
    if (!msg<BOOL>(alarmTableView, "isEditing"_sel)) {
        if (tapped) msg<void>(self, "showEditViewForRow:"_sel, msg<NSInteger>(tapped, "row"_sel));
        return;
    }
    // In edit mode with mass edition off, or on a tap outside any row, nothing happens.
    if (!prefMassEdition || !tapped) return;
    id cell = msg(alarmTableView, "cellForRowAtIndexPath:"_sel, tapped);
    id alarm = alarmAt(clockAlarms(), msg<NSInteger>(tapped, "row"_sel));
    // A row left over from a removed alarm is ignored, so the selection only ever gets store
    // alarms.
    if (!alarm) return;
    // The cell's selected state decides the direction, which keeps the table and the selection in
    // step.
    if (msg<BOOL>(cell, "isSelected"_sel)) {
        msg<void>(alarmTableView, "deselectRowAtIndexPath:animated:"_sel, tapped, YES);
        deselectAlarm(alarm);
        return;
    }
    msg<void>(alarmTableView, "selectRowAtIndexPath:animated:scrollPosition:"_sel, tapped, YES, scrollPositionNone);
    selectAlarm(alarm);
}
MB_ADD(AlarmViewController, handleTap, "handleTap:", AlarmViewController_handleTap);

MB_HOOK(AlarmViewController, setEditing_animated, "setEditing:animated:", void,
        (id self, SEL _cmd, BOOL editing, BOOL animated)) {
    // Mass edition turned off while the mode is on: leaving it still ends
    // the selection and takes the toolbar away, or the next editor would
    // edit the alarms selected before.
    bool underway = massEditToolbar && msg(massEditToolbar, "superview"_sel) != nil;
    // Set before the original call, so the table enters edit mode already allowing multiple
    // selection and leaves it without that.
    if (prefMassEdition) msg<void>(alarmTableView, "setAllowsMultipleSelectionDuringEditing:"_sel, editing);
    Orig_AlarmViewController_setEditing_animated(self, _cmd, editing, animated);
    // With the preference on, each switch into edit mode builds a fresh toolbar through
    // enterMassEdition.
    if (editing && prefMassEdition) enterMassEdition(self);
    else if (!editing && (prefMassEdition || underway)) leaveMassEdition(self);
}

// Rows past the store's alarms stand for no alarm: they are not selected.
void AlarmViewController_selectAll(id, SEL) {
    // Works like a toggle: it selects every row with an alarm until it meets a row that is already
    // selected, then clears everything. E.g. with rows 0 and 1 unselected and row 2 selected, rows
    // 0 and 1 are selected first, then the selection is emptied and the reload shows none.
    id alarms = clockAlarms();
    // With no sections there is nothing to select or clear.
    if (msg<NSInteger>(alarmTableView, "numberOfSections"_sel) < 1) return;
    bool metSelected = false;
    for (NSInteger section = 0; section < msg<NSInteger>(alarmTableView, "numberOfSections"_sel); ++section) {
        for (NSInteger row = 0; row < msg<NSInteger>(alarmTableView, "numberOfRowsInSection:"_sel, section); ++row) {
            id path = indexPath(row, section);
            if (msg<BOOL>(msg(alarmTableView, "cellForRowAtIndexPath:"_sel, path), "isSelected"_sel)) {
                metSelected = true;
                // Only the row loop of this section stops; later sections are still walked.
                break;
            }
            id alarm = alarmAt(alarms, row);
            if (!alarm) continue;
            msg<void>(alarmTableView, "selectRowAtIndexPath:animated:scrollPosition:"_sel, path, YES,
                      scrollPositionNone);
            selectAlarm(alarm);
        }
    }
    if (!metSelected) return;
    // Emptied first, so that the reloaded rows show nothing selected.
    clearSelection();
    msg<void>(alarmTableView, "reloadData"_sel);
}
MB_ADD(AlarmViewController, selectAll, "selectAll", AlarmViewController_selectAll);

// Outside mass edition the button does nothing.
void AlarmViewController_editAll(id self, SEL) {
    id alarms = clockAlarms();
    if (!massEditing()) return;
    // Opens the editor on the row of the first selected alarm, in selection order, that is still
    // in the store and matches by isEqual:. If none matches, row stays -1 and that is what gets
    // sent.
    NSInteger row = -1;
    for (id selected : selectedAlarms()) {
        NSInteger index = 0;
        for (id alarm : NSArrayElements(alarms)) {
            if (msg<BOOL>(alarm, "isEqual:"_sel, selected)) {
                row = index;
                break;
            }
            ++index;
        }
        if (row >= 0) break;
    }
    msg<void>(self, "showEditViewForRow:"_sel, row);
}
MB_ADD(AlarmViewController, editAll, "editAll", AlarmViewController_editAll);

MB_HOOK(AlarmViewController, editButtonItem, "editButtonItem", id, (id self, SEL _cmd)) {
    // Passes the call to the Clock unchanged.
    return Orig_AlarmViewController_editButtonItem(self, _cmd);
}

MB_HOOK(AlarmViewController, tableView_canEditRowAtIndexPath, "tableView:canEditRowAtIndexPath:", BOOL,
        (id, SEL, id, id)) {
    // Every row reports as editable whatever the preferences say, after they are reloaded.
    ReloadPrefs();
    return YES;
}

MB_HOOK(AlarmViewController, tableView_shouldHighlightRowAtIndexPath, "tableView:shouldHighlightRowAtIndexPath:", BOOL,
        (id self, SEL _cmd, id tableView, id indexPath)) {
    // With mass edition on every row may highlight; otherwise the Clock decides.
    if (prefMassEdition) return YES;
    return Orig_AlarmViewController_tableView_shouldHighlightRowAtIndexPath(self, _cmd, tableView, indexPath);
}

}  // namespace mb
