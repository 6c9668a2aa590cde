/*
 * Tests the alarm list controller against the shared alarm store. It covers what init sets up, how
 * rows mirror the store and write back to it, how edit mode and an added tap recognizer change
 * what a row tap does, and which rows showEditViewForRow: opens. Each test stores alarms through
 * the fixture before it builds Clock::App. It then reads the rows and the open editor through the
 * app's helpers.
 */
#include "clock_app_process.h"

#include <Clock/App.h>
#include <Clock/clock_cells.h>
#include <Foundation/NSArray.h>
#include <UIKit/NSIndexPath.h>
#include <UIKit/UIBarButtonItem.h>
#include <UIKit/UIGestureRecognizer.h>
#include <UIKit/UITableView.h>

#include <vector>

namespace {

using Clock::AlarmRow;
using AlarmListTest = ClockAppProcess;

// The alarm in the editor that is open, by identifier; empty for none.
std::string editedIdentifier(const Clock::App& app) {
    // Reads the editor's _alarm ivar directly and asks that alarm for its alarmID. With no editor
    // open the answer is "", which the cases below compare against.
    id editor = app.editor();
    return editor ? StdStringFromNSString(
                        msg(object_getIvar(editor, class_getInstanceVariable(object_getClass(editor), "_alarm")),
                            "alarmID"_sel))
                  : "";
}

TEST_F(AlarmListTest, HasItsTitleAndBarButtonsFromInit) {
    // Built with alloc/init rather than through Clock::App, so only what init itself sets is
    // checked.
    objc::Strong<objc_object> list =
        objc::adopt(msg(msg(objc_getClass("AlarmViewController"), "alloc"_sel), "init"_sel));
    EXPECT_TRUE(NSStringEquals(msg(list, "title"_sel), "Alarm"));
    id item = msg(list, "navigationItem"_sel);
    id add = msg(item, "rightBarButtonItem"_sel);
    EXPECT_EQ(static_cast<UIBarButtonItem*>(add)->systemItem, UIBarButtonSystemItemAdd);
    EXPECT_EQ(msg(add, "target"_sel), list.get());
    EXPECT_EQ(msg<SEL>(add, "action"_sel), "_addButtonClicked:"_sel);
    EXPECT_EQ(msg(item, "leftBarButtonItem"_sel), msg(list, "editButtonItem"_sel));
    EXPECT_FALSE(msg<BOOL>(list, "isViewLoaded"_sel));  // the view waits for its first use

    // The isViewLoaded check comes before this because the view message below loads the view.
    id table = msg(list, "valueForKey:"_sel, "tableView"_ns);
    ASSERT_TRUE(objc_isKindOfClass(table, objc_getClass("UITableView")));
    EXPECT_TRUE(msg<BOOL>(table, "isDescendantOfView:"_sel, msg(list, "view"_sel)));
    EXPECT_EQ(msg(table, "dataSource"_sel), list.get());
    EXPECT_EQ(msg(table, "delegate"_sel), list.get());
}

TEST_F(AlarmListTest, RowsFollowTheStore) {
    objc::Strong<objc_object> work = storeAlarm(7, 30, "Work");
    Clock::App app;
    // Each AlarmRow is {time as HH:MM, title, switch state}; an alarm at 14:05 shows the minute
    // zero-padded.
    EXPECT_EQ(app.rows(), (std::vector<AlarmRow>{{"07:30", "Work", true}}));

    objc::Strong<objc_object> nap = storeAlarm(14, 5, "Nap", false);
    // reloadState makes the list read the store again after the second alarm was added.
    msg<void>(app.alarmList(), "reloadState"_sel);
    EXPECT_EQ(app.rows(), (std::vector<AlarmRow>{{"07:30", "Work", true}, {"14:05", "Nap", false}}));

    app.setAlarmSwitch(0, false);  // the row's switch goes through the store
    app.setAlarmSwitch(1, true);
    // The flip reaches the store's own alarm objects, not just the rows.
    EXPECT_FALSE(msg<BOOL>(work, "isActive"_sel));
    EXPECT_TRUE(msg<BOOL>(nap, "isActive"_sel));
    EXPECT_EQ(app.rows(), (std::vector<AlarmRow>{{"07:30", "Work", false}, {"14:05", "Nap", true}}));

    id list = app.alarmList();
    objc::Strong<NSIndexPath> first = NSIndexPathMake(0, 0);
    // Calls the data source's delete commit directly for row 0 (NSIndexPathMake takes row, then
    // section). Both the rows and the store's alarm count drop to one.
    msg<void>(list, "tableView:commitEditingStyle:forRowAtIndexPath:"_sel, msg(list, "tableView"_sel),
              Clock::cellEditingStyleDelete, first.get());
    EXPECT_EQ(app.rows(), (std::vector<AlarmRow>{{"14:05", "Nap", true}}));
    EXPECT_EQ(NSArrayElements(msg(manager(), "alarms"_sel)).size(), 1u);
}

TEST_F(AlarmListTest, EditModeStopsRowsFromOpeningTheEditor) {
    objc::Strong<objc_object> work = storeAlarm(7, 30, "Work");
    Clock::App app;
    id list = app.alarmList();
    id table = msg(list, "tableView"_sel);
    objc::Strong<NSIndexPath> first = NSIndexPathMake(0, 0);
    // Rows are editable, which is what makes edit mode matter here.
    EXPECT_TRUE(msg<BOOL>(list, "tableView:canEditRowAtIndexPath:"_sel, table, first.get()));

    app.pressEditButton();
    app.runMainLoop();
    EXPECT_TRUE(app.editing());
    EXPECT_TRUE(msg<BOOL>(table, "isEditing"_sel));
    // In edit mode the row cannot be highlighted, so the tap that follows opens no editor.
    EXPECT_FALSE(msg<BOOL>(list, "tableView:shouldHighlightRowAtIndexPath:"_sel, table, first.get()));
    app.tapRow(0);
    EXPECT_EQ(app.editor(), nil);

    app.pressEditButton();
    app.runMainLoop();
    EXPECT_FALSE(app.editing());
    EXPECT_FALSE(msg<BOOL>(table, "isEditing"_sel));
    // Leaving edit mode restores highlighting, and the same tap now opens Work's editor.
    EXPECT_TRUE(msg<BOOL>(list, "tableView:shouldHighlightRowAtIndexPath:"_sel, table, first.get()));
    app.tapRow(0);
    EXPECT_EQ(editedIdentifier(app), identifierOf(work));
}

// A tap recognizer added to the table (code loaded later adds one) takes a
// row's touch, at the row's place, before the row is selected.
TEST_F(AlarmListTest, ATapRecognizerOnTheTableTakesTheRowsTouch) {
    objc::Strong<objc_object> work = storeAlarm(7, 30, "Work");
    objc::Strong<objc_object> nap = storeAlarm(14, 5, "Nap");
    Clock::App app;
    id table = msg(app.alarmList(), "tableView"_sel);
    objc::Strong<objc_object> recognizer =
        objc::adopt(msg(msg(UITapGestureRecognizer::cls(), "alloc"_sel), "initWithTarget:action:"_sel, app.alarmList(),
                        "reloadState"_sel));
    msg<void>(table, "addGestureRecognizer:"_sel, recognizer.get());

    app.tapRow(1);
    // Row 1's touch lands at its centre. With 44-point rows, y is 44 + 22 = 66; x 187.5 is half of
    // 375.
    EXPECT_EQ(static_cast<UIGestureRecognizer*>(recognizer.get())->location, CGPointMake(187.5, 66));
    // With cancelsTouchesInView at its UIKit default, the recognizer keeps the touch and no editor
    // opens.
    EXPECT_EQ(app.editor(), nil);

    // Once the recognizer stops cancelling touches, the same tap reaches the row and opens Nap's
    // editor.
    msg<void>(recognizer, "setCancelsTouchesInView:"_sel, NO);
    app.tapRow(1);
    EXPECT_EQ(editedIdentifier(app), identifierOf(nap));
}

TEST_F(AlarmListTest, ShowEditViewForRowOpensOnlyRowsTheStoreHas) {
    objc::Strong<objc_object> work = storeAlarm(7, 30, "Work");
    objc::Strong<objc_object> nap = storeAlarm(14, 5, "Nap");
    struct Case {
        NSInteger row;
        std::string opened;
    };
    // Rows 0 and 1 open their alarm's editor. Rows -1 and 2 (one past the end) open none, which
    // reads back as an empty identifier.
    const Case cases[] = {{0, identifierOf(work)}, {1, identifierOf(nap)}, {-1, ""}, {2, ""}};
    for (const Case& c : cases) {
        // A fresh App for each case, so an editor opened by one case cannot carry over into the
        // next.
        Clock::App app;
        app.showEditViewForRow(c.row);
        EXPECT_EQ(editedIdentifier(app), c.opened) << c.row;
    }
}

}  // namespace
