// How the Clock's screens behave as the phone plays them: the editor covers
// the list, the list's rows have cells only on screen and hand them on, and
// the editor's delete row closes its table.
#include "clock_app_process.h"

#include <Clock/App.h>
#include <Foundation/NSArray.h>
#include <UIKit/NSIndexPath.h>
#include <UIKit/UITableView.h>

#include <set>
#include <vector>

namespace {

using Clock::AlarmRow;
using ClockScreens = ClockAppProcess;

id listTable(const Clock::App& app) {
    return msg(app.alarmList(), "tableView"_sel);
}

TEST_F(ClockScreens, TheEditorTakesTheListOutOfTheWindowUntilItCloses) {
    storeAlarm(7, 0, "Work");
    Clock::App app;
    id listView = msg(app.alarmList(), "view"_sel);
    EXPECT_EQ(msg(listView, "window"_sel), app.window());
    app.pressAddButton();
    app.runMainLoop();
    ASSERT_NE(app.editor(), nil);
    EXPECT_EQ(msg(listView, "window"_sel), nil);
    EXPECT_EQ(msg(msg(app.editor(), "view"_sel), "window"_sel), app.window());
    app.pressCancel();
    app.runMainLoop();
    EXPECT_EQ(msg(listView, "window"_sel), app.window());
}

TEST_F(ClockScreens, OnlyTheRowsOnScreenHaveCellsAndTheirCellsComeBackForOthers) {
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
    size_t onScreen = static_cast<size_t>(height / 44) + (static_cast<int>(height) % 44 ? 1 : 0);
    std::set<id> first = visibleCells();
    EXPECT_EQ(first.size(), onScreen);
    EXPECT_NE(cellFor(0), nil);
    EXPECT_EQ(cellFor(19), nil) << "a row off screen has no cell";

    app.scrollList(20 * 44 - height);
    EXPECT_EQ(cellFor(0), nil);
    ASSERT_NE(cellFor(19), nil);
    std::set<id> second = visibleCells();
    size_t reused = 0;
    for (id cell : second) reused += first.count(cell);
    EXPECT_EQ(reused, second.size()) << "the rows that came up took the cells that went away";
    EXPECT_EQ(app.rows().size(), 20u);
}

TEST_F(ClockScreens, ATapBelowTheLastRowOpensNothing) {
    storeAlarm(7, 0, "Work");
    storeAlarm(8, 0, "Gym");
    Clock::App app;
    app.tapRow(2);
    app.runMainLoop();
    EXPECT_EQ(app.editor(), nil);
    app.tapRow(1);
    app.runMainLoop();
    EXPECT_NE(app.editor(), nil);
}

// Rows added to the editor's delete section push the delete row down: the
// host finds it as the last row of that section, as the table counts it.
TEST_F(ClockScreens, TheEditorsDeleteRowIsTheLastRowOfItsSection) {
    objc::Strong<objc_object> alarm = storeAlarm(7, 0, "Work");
    Clock::App app;
    app.showEditViewForRow(0);
    app.runMainLoop();
    ASSERT_NE(app.editor(), nil);
    id table = ivar(app.editor(), "_tableView");
    ASSERT_EQ(app.editorCells().at(1).size(), 1u);
    EXPECT_EQ(app.editorCells()[1][0].text, "Delete Alarm");
    UIKit::tapTableViewRow(table, NSIndexPathMake(0, 1).get());
    app.runMainLoop();
    EXPECT_EQ(app.editor(), nil);
    EXPECT_EQ(msg<NSUInteger>(msg(manager(), "alarms"_sel), "count"_sel), 0u);
}

}  // namespace
