// How the Clock's screens behave as the phone plays them: the editor covers
// the list, the list's rows have cells only on screen and hand them on, and
// the editor's delete row closes its table.
#include "clock_app_process.h"

#include <Clock/App.h>
#include <Foundation/NSArray.h>
#include <UIKit/NSIndexPath.h>
#include <UIKit/UITableView.h>
#include <dispatch/dispatch.h>

#include <set>
#include <vector>

namespace {

using Clock::AlarmRow;
using ClockScreens = ClockAppProcess;

// The list's table through its tableView accessor, shared by the tests below.
id listTable(const Clock::App& app) {
    return msg(app.alarmList(), "tableView"_sel);
}

TEST_F(ClockScreens, TheEditorTakesTheListOutOfTheWindowUntilItCloses) {
    storeAlarm(7, 0, "Work");
    Clock::App app;
    // Fetched once, so the same view can be checked leaving the window and coming back.
    id listView = msg(app.alarmList(), "view"_sel);
    EXPECT_EQ(msg(listView, "window"_sel), app.window());
    app.pressAddButton();
    app.runMainLoop();
    ASSERT_NE(app.editor(), nil);
    // While the editor shows, the list view has no window at all.
    EXPECT_EQ(msg(listView, "window"_sel), nil);
    EXPECT_EQ(msg(msg(app.editor(), "view"_sel), "window"_sel), app.window());
    app.pressCancel();
    app.runMainLoop();
    EXPECT_EQ(msg(listView, "window"_sel), app.window());
}

TEST_F(ClockScreens, OnlyTheRowsOnScreenHaveCellsAndTheirCellsComeBackForOthers) {
    // Twenty alarms, hours 0 to 19, so the list overflows one screen of 44-point rows.
    for (NSInteger hour = 0; hour < 20; ++hour) storeAlarm(hour, 0, "Alarm");
    Clock::App app;
    id table = listTable(app);
    CGFloat height = msg<CGRect>(table, "bounds"_sel).size.height;
    auto visibleCells = [&] {
        std::set<id> cells;
        for (id cell : NSArrayElements(msg(table, "visibleCells"_sel))) cells.insert(cell);
        return cells;
    };
    auto cellFor = [&](NSInteger row) {
        return msg(table, "cellForRowAtIndexPath:"_sel, NSIndexPathMake(row, 0).get());
    };
    // A partly visible row counts. For example, a height of 600 gives 600 / 44 = 13 whole rows
    // with 28 left over, so 14 cells.
    size_t onScreen = static_cast<size_t>(height / 44) + (static_cast<int>(height) % 44 ? 1 : 0);
    std::set<id> first = visibleCells();
    EXPECT_EQ(first.size(), onScreen);
    EXPECT_NE(cellFor(0), nil);
    EXPECT_EQ(cellFor(19), nil) << "a row off screen has no cell";

    // The content is 20 × 44 = 880 points tall, so an offset of 880 minus the height shows the
    // last row at the bottom.
    app.scrollList(20 * 44 - height);
    EXPECT_EQ(cellFor(0), nil);
    ASSERT_NE(cellFor(19), nil);
    std::set<id> second = visibleCells();
    size_t reused = 0;
    // Counts the second screen's cells that were also on the first; all of them must be, so the
    // scroll made no new cell.
    for (id cell : second) reused += first.count(cell);
    EXPECT_EQ(reused, second.size()) << "the rows that came up took the cells that went away";
    // rows() still reports all twenty, with the rows off screen included.
    EXPECT_EQ(app.rows().size(), 20u);
}

TEST_F(ClockScreens, ATapBelowTheLastRowOpensNothing) {
    storeAlarm(7, 0, "Work");
    storeAlarm(8, 0, "Gym");
    Clock::App app;
    // Index 2 is past the two stored alarms, so the tap lands on empty table space.
    app.tapRow(2);
    app.runMainLoop();
    EXPECT_EQ(app.editor(), nil);
    app.tapRow(1);
    app.runMainLoop();
    EXPECT_NE(app.editor(), nil);
}

// A finger reaches only the rows on screen: the list scrolls to the others.
TEST_F(ClockScreens, ARowOffScreenTakesNoTapUntilTheListScrollsToIt) {
    std::vector<objc::Strong<objc_object>> alarms;
    for (NSInteger hour = 0; hour < 20; ++hour) alarms.push_back(storeAlarm(hour, 0, "Alarm"));
    Clock::App app;
    std::vector<AlarmRow> rows = app.rows();
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_EQ(rows[0], (AlarmRow{"00:00", "Alarm", true}));
    // Row 18 is below the first screen, so it reads as the offScreen marker and tapRow answers
    // false.
    EXPECT_EQ(rows[18], AlarmRow::offScreen());
    EXPECT_FALSE(app.tapRow(18));
    app.runMainLoop();
    EXPECT_EQ(app.editor(), nil);

    // scrollPage answers whether the list moved: not upward from the top, once downward, and not
    // again, because one page reaches the bottom.
    EXPECT_FALSE(app.scrollPage(false)) << "the list shows its first rows";
    EXPECT_TRUE(app.scrollPage(true));
    EXPECT_FALSE(app.scrollPage(true)) << "a screenful and the list shows its last rows";
    // After the scroll, row 0 is off screen and row 18 takes the tap.
    EXPECT_FALSE(app.rows()[0].shown);
    EXPECT_TRUE(app.tapRow(18));
    app.runMainLoop();
    ASSERT_NE(app.editor(), nil);
    EXPECT_EQ(identifierOf(ivar(app.editor(), "_alarm")), identifierOf(alarms[18]));
}

// While the list is editing, its rows' switches are not on screen: there is
// nothing to read or flip.
TEST_F(ClockScreens, TheRowsSwitchesAreGoneWhileTheListIsEditing) {
    storeAlarm(7, 0, "Work");
    Clock::App app;
    ASSERT_TRUE(app.pressEditButton());
    // The switch field is nullopt when the row shows no switch, which PrintTo writes as "no
    // switch".
    EXPECT_EQ(app.rows(), (std::vector<AlarmRow>{{"07:00", "Work", std::nullopt}}));
    // setAlarmSwitch answers false when there is no switch to flip.
    EXPECT_FALSE(app.setAlarmSwitch(0, false));
    ASSERT_TRUE(app.pressEditButton());
    EXPECT_EQ(app.rows(), (std::vector<AlarmRow>{{"07:00", "Work", true}}));
}

// A view whose userInteractionEnabled is NO takes no touch: its row, its
// switch, the time picker.
TEST_F(ClockScreens, WhatTakesNoTouchDoesNothingWhenTouched) {
    objc::Strong<objc_object> alarm = storeAlarm(7, 0, "Work");
    Clock::App app;
    id listCell = msg(msg(app.alarmList(), "tableView"_sel), "cellForRowAtIndexPath:"_sel, NSIndexPathMake(0, 0).get());
    // Disabling the cell itself makes the first tap do nothing; after re-enabling, the second tap
    // opens the editor.
    msg<void>(listCell, "setUserInteractionEnabled:"_sel, NO);
    app.tapRow(0);
    app.runMainLoop();
    EXPECT_EQ(app.editor(), nil);
    msg<void>(listCell, "setUserInteractionEnabled:"_sel, YES);
    app.tapRow(0);
    app.runMainLoop();
    ASSERT_NE(app.editor(), nil);

    id picker = msg(msg(app.editor(), "view"_sel), "timePicker"_sel);
    msg<void>(picker, "setUserInteractionEnabled:"_sel, NO);
    // Each disabled control refuses and answers false: the picker, the snooze switch (the
    // accessory view of settings row 3), then the delete row at section 1, row 0.
    EXPECT_FALSE(app.setEditorTime(9, 30));
    id snooze = msg(app.editorCellObjects().at(0).at(3), "accessoryView"_sel);
    msg<void>(snooze, "setUserInteractionEnabled:"_sel, NO);
    EXPECT_FALSE(app.setEditorSnooze(false));
    msg<void>(app.editorCellObjects().at(1).at(0), "setUserInteractionEnabled:"_sel, NO);
    EXPECT_FALSE(app.tapEditorRow(1, 0)) << "the delete row";
    // Done still works and saves the unchanged time with snooze on, as the store's alarm confirms.
    ASSERT_TRUE(app.pressDone());
    app.runMainLoop();
    EXPECT_EQ(app.rows(), (std::vector<AlarmRow>{{"07:00", "Work", true}}));
    EXPECT_TRUE(
        msg<BOOL>(msg(manager(), "alarmWithId:"_sel, NSStringFromStd(identifierOf(alarm)).get()), "allowsSnooze"_sel));

    app.tapRow(0);
    app.runMainLoop();
    // In a fresh editor the same controls are enabled and take effect, so 09:30 shows in the row.
    EXPECT_TRUE(app.setEditorTime(9, 30));
    EXPECT_TRUE(app.setEditorSnooze(false));
    ASSERT_TRUE(app.pressDone());
    app.runMainLoop();
    EXPECT_EQ(app.rows(), (std::vector<AlarmRow>{{"09:30", "Work", true}}));
}

// A screen presented over the editor (an ad) covers it: nothing of the
// editor takes a touch until the screen is closed.
TEST_F(ClockScreens, AScreenOverTheEditorCoversItUntilItIsClosed) {
    storeAlarm(7, 0, "Work");
    Clock::App app;
    app.tapRow(0);
    app.runMainLoop();
    ASSERT_NE(app.editor(), nil);
    EXPECT_EQ(app.coveringScreen(), nil);
    // Any presented view controller covers the editor; a bare UIViewController is enough.
    objc::Strong<objc_object> ad = objc::adopt(msg(objc_getClass("UIViewController"), "new"_sel));
    msg<void>(app.editor(), "presentViewController:animated:completion:"_sel, ad.get(), YES, dispatch_block_t{});
    EXPECT_EQ(app.coveringScreen(), ad.get());

    // Every editor action answers false while covered, and the editor is still open after the main
    // loop runs.
    EXPECT_FALSE(app.setEditorTime(9, 30));
    EXPECT_FALSE(app.setEditorSnooze(false));
    EXPECT_FALSE(app.tapEditorRow(1, 0));
    EXPECT_FALSE(app.scrollPage(true));
    EXPECT_FALSE(app.pressDone());
    EXPECT_FALSE(app.pressCancel());
    app.runMainLoop();
    EXPECT_NE(app.editor(), nil);

    EXPECT_TRUE(app.closeCoveringScreen());
    EXPECT_EQ(app.coveringScreen(), nil);
    // Closing answers false once nothing covers the editor.
    EXPECT_FALSE(app.closeCoveringScreen());
    EXPECT_TRUE(app.setEditorTime(9, 30));
    ASSERT_TRUE(app.pressDone());
    app.runMainLoop();
    EXPECT_EQ(app.rows(), (std::vector<AlarmRow>{{"09:30", "Work", true}}));
}

// Rows added to the editor's delete section push the delete row down: the
// host finds it as the last row of that section, as the table counts it.
TEST_F(ClockScreens, TheEditorsDeleteRowIsTheLastRowOfItsSection) {
    objc::Strong<objc_object> alarm = storeAlarm(7, 0, "Work");
    Clock::App app;
    app.showEditViewForRow(0);
    app.runMainLoop();
    ASSERT_NE(app.editor(), nil);
    // Read from the _tableView ivar, so the tap goes through the editor's table itself.
    id table = ivar(app.editor(), "_tableView");
    // The delete section holds one row, so its last row is row 0, labelled Delete Alarm.
    ASSERT_EQ(app.editorCells().at(1).size(), 1u);
    EXPECT_EQ(app.editorCells()[1][0].text, "Delete Alarm");
    // NSIndexPathMake(0, 1) is row 0 of section 1. Tapping it closes the editor and leaves the
    // store empty.
    UIKit::tapTableViewRow(table, NSIndexPathMake(0, 1).get());
    app.runMainLoop();
    EXPECT_EQ(app.editor(), nil);
    EXPECT_EQ(msg<NSUInteger>(msg(manager(), "alarms"_sel), "count"_sel), 0u);
}

}  // namespace
