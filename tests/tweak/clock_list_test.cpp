/*
 * Tests the Clock's alarm list under the harness: edit mode adds a mass-edit toolbar and shortens
 * the list, taps in edit mode select alarms, the toolbar's edit-all opens one editor whose values
 * go to every selected alarm, and outside edit mode a tap opens that row's editor. Each helper
 * that acts on the UI runs the main loop afterwards, so the list has reacted before the test
 * asserts anything.
 */
#include "clock_fixture.h"

#include <UIKit/NSIndexPath.h>
#include <UIKit/UIBarButtonItem.h>
#include <UIKit/UIGestureRecognizer.h>
#include <ads/AdClientControls.h>

namespace testing_support {
namespace {

class AlarmList : public WithoutAds<ClockTest> {
protected:
    id listView() { return msg(app->alarmList(), "view"_sel); }
    id table() { return msg(app->alarmList(), "tableView"_sel); }
    CGRect listFrame() { return msg<CGRect>(listView(), "frame"_sel); }

    // The user's finger on a row of the list.
    void tapRow(NSInteger row) {
        // Rows are taken as 44 points high, and y = 44 * row + 22 hits a row's middle: row 2 is
        // tapped at y = 110.
        UIKit::tapView(table(), CGPointMake(20, 44.0 * row + 22));
        app->runMainLoop();
    }

    // Gives nil when no UIToolbar is among the list view's subviews, which is the case outside
    // edit mode.
    id massEditToolbar() {
        for (id view : NSArrayElements(msg(listView(), "subviews"_sel)))
            if (objc_isKindOfClass(view, objc_getClass("UIToolbar"))) return view;
        return nil;
    }

    // The index counts every item, spacers included: the items are select-all, spacer, edit-all,
    // spacer, remove-all, so index 2 is edit-all.
    void pressToolbarButton(size_t index) {
        auto items = NSArrayElements(msg(massEditToolbar(), "items"_sel));
        ASSERT_LT(index, items.size());
        UIKit::pressBarButtonItem(items[index]);
        app->runMainLoop();
    }

    void startWith(int alarms) {
        // Alarm i gets id "A" + i and hour 6 + i, and only A0 is on: A0 at 6, A1 at 7, A2 at 8.
        for (int i = 0; i < alarms; ++i) addClockAlarm("A" + std::to_string(i), 6 + i, i == 0);
        start();
    }
};

TEST_F(AlarmList, EditModeShowsTheMassEditionToolbarAboveTheBannersPlace) {
    startWith(2);
    CGRect initial = listFrame();
    app->pressEditButton();
    app->runMainLoop();
    id toolbar = massEditToolbar();
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(msg<CGRect>(toolbar, "frame"_sel), CGRectMake(0, 518, 375, 50));
    std::vector<SEL> actions;
    for (id item : NSArrayElements(msg(toolbar, "items"_sel))) actions.push_back(msg<SEL>(item, "action"_sel));
    EXPECT_EQ(actions, (std::vector<SEL>{"selectAll"_sel, nullptr, "editAll"_sel, nullptr, "removeAll"_sel}));
    // The list gives up the toolbar's 50 points of height, and gets them back when edit mode ends.
    EXPECT_EQ(listFrame().size.height, initial.size.height - 50);
    id selectionArray = selection();
    ASSERT_NE(selectionArray, nullptr);

    app->pressEditButton();
    app->runMainLoop();
    EXPECT_EQ(massEditToolbar(), nullptr);
    EXPECT_EQ(listFrame(), initial);
    // Leaving edit mode keeps the same selection object rather than making a new one.
    EXPECT_EQ(selection().get(), selectionArray);
}

TEST_F(AlarmList, TapsSelectAlarmsAndTheEditorAppliesOneSettingToAll) {
    storeSettings({entry("A0", 0.9).get(), entry("A1", 0.9).get(), entry("A2", 0.9).get()});
    startWith(3);
    app->pressEditButton();
    app->runMainLoop();
    tapRow(2);
    tapRow(0);
    // The third tap deselects row 2, leaving only A0; the fourth tap selects A2 again after A0.
    tapRow(2);
    EXPECT_EQ(selectedIds(), std::vector<std::string>{"A0"});
    tapRow(2);
    EXPECT_EQ(selectedIds(), (std::vector<std::string>{"A0", "A2"}));

    pressToolbarButton(2);  // edit all: the earliest selected alarm
    ASSERT_NE(app->editor(), nullptr);
    EXPECT_EQ(app->editorCells()[1].size(), 4u);
    ASSERT_TRUE(app->setEditorSlider(0.5f));
    ASSERT_TRUE(app->setEditorSwitch(1, false));
    app->setEditorSnooze(false);
    app->pressDone();
    app->runMainLoop();

    EXPECT_FLOAT_EQ(msg<float>(record("A0"), "volume"_sel), 0.5f);
    EXPECT_FLOAT_EQ(msg<float>(record("A2"), "volume"_sel), 0.5f);
    EXPECT_FALSE(msg<BOOL>(record("A2"), "vibrateSilent"_sel));
    // A1 was not selected, so it keeps its 0.9.
    EXPECT_FLOAT_EQ(msg<float>(record("A1"), "volume"_sel), 0.9f);
    for (const char* alarmId : {"A0", "A2"})
        EXPECT_FALSE(msg<BOOL>(msg(store(), "alarmWithId:"_sel, NSStringFromStd(alarmId).get()), "allowsSnooze"_sel));
    EXPECT_TRUE(msg<BOOL>(msg(store(), "alarmWithId:"_sel, "A1"_ns), "allowsSnooze"_sel));
    // Done empties the selection.
    EXPECT_TRUE(selectedIds().empty());
}

TEST_F(AlarmList, OutsideEditModeATapOpensTheEditorForTheRow) {
    storeSettings({entry("A1", 0.4).get()});
    startWith(2);
    tapRow(1);
    ASSERT_NE(app->editor(), nullptr);
    EXPECT_FLOAT_EQ(msg<float>(app->editorControls("UISlider").at(0), "value"_sel), 0.4f);
}

}  // namespace
}  // namespace testing_support
