/*
 * Tests the alarm editor controller. It covers the settings and delete rows for an existing or a
 * new alarm, the plain cells it answers beyond its own counts, the copy of the alarm it edits, and
 * what Done and Cancel send to the store. recordStoreCalls swaps AlarmManager's addAlarm:active:
 * and updateAlarm:active: for functions that log each call into the file-wide storeCalls and then
 * forward to the saved implementation. Tests call it after building Clock::App, so setup done
 * through the store before that point is not logged.
 */
#include "clock_app_process.h"

#include <Clock/App.h>
#include <Foundation/NSArray.h>
#include <UIKit/NSIndexPath.h>
#include <UIKit/UITableView.h>
#include <UIKit/UITableViewCell.h>

#include <optional>
#include <vector>

namespace {

using Clock::CellTexts;

// What reached the store's update and add messages: whatever replaces them
// (as an injected library does) sees the same.
struct StoreCall {
    // A plain id rather than a Strong handle; it is only compared by identity with alarms the test
    // still holds.
    id alarm;
    bool active;
};
std::vector<StoreCall> storeCalls;
// The implementations class_replaceMethod returned, called by the recorders so the store still
// does its own work.
IMP originalAdd, originalUpdate;

// Logs the call, then forwards it with the same self, selector and arguments, so the store behaves
// as before.
void recordAdd(id self, SEL sel, id alarm, BOOL active) {
    storeCalls.push_back({alarm, active});
    reinterpret_cast<void (*)(id, SEL, id, BOOL)>(originalAdd)(self, sel, alarm, active);
}

void recordUpdate(id self, SEL sel, id alarm, BOOL active) {
    storeCalls.push_back({alarm, active});
    reinterpret_cast<void (*)(id, SEL, id, BOOL)>(originalUpdate)(self, sel, alarm, active);
}

class EditAlarmTest : public ClockAppProcess {
protected:
    // With a nil alarm, initWithAlarm: builds an editor for a new alarm, as the cases below use.
    static objc::Strong<objc_object> makeEditor(id alarm) {
        return objc::adopt(
            msg(msg(objc_getClass("EditAlarmViewController"), "alloc"_sel), "initWithAlarm:"_sel, alarm));
    }

    // Searches only the direct subviews of the editor's view and returns nil when none is a table;
    // callers assert against nil before use.
    static id tableOf(id editor) {
        for (id view : NSArrayElements(msg(msg(editor, "view"_sel), "subviews"_sel)))
            if (objc_isKindOfClass(view, objc_getClass("UITableView"))) return view;
        return nil;
    }

    // NSIndexPathMake takes row first, then section, the reverse of this helper's parameters.
    // Asking the data source directly yields a cell even for rows the table would not show.
    static objc::Strong<objc_object> cellOf(id editor, NSInteger section, NSInteger row) {
        objc::Strong<NSIndexPath> path = NSIndexPathMake(row, section);
        return msg(editor, "tableView:cellForRowAtIndexPath:"_sel, tableOf(editor), path.get());
    }

    // Pairs the main and detail label texts, the two columns of a value1-style cell.
    static CellTexts textsOf(id cell) {
        return {StdStringFromNSString(msg(msg(cell, "textLabel"_sel), "text"_sel)),
                StdStringFromNSString(msg(msg(cell, "detailTextLabel"_sel), "text"_sel))};
    }

    void recordStoreCalls() {
        // void, self, _cmd, the alarm object and a BOOL, which matches both store methods and
        // their recorders.
        const char* types = "v@:@B";
        Class store = objc_getClass("AlarmManager");
        // class_replaceMethod returns the prior implementation, which is kept so the recorders can
        // forward to it.
        originalAdd = class_replaceMethod(store, "addAlarm:active:"_sel, reinterpret_cast<IMP>(&recordAdd), types);
        originalUpdate =
            class_replaceMethod(store, "updateAlarm:active:"_sel, reinterpret_cast<IMP>(&recordUpdate), types);
    }
};

TEST_F(EditAlarmTest, ShowsTheAlarmsSettingsAndADeleteRowOnlyForAnExistingAlarm) {
    objc::Strong<objc_object> stored = storeAlarm(6, 30, "Gym");
    // Snooze is turned off after storing, so the existing case expects false while a new alarm
    // defaults to true.
    msg<void>(stored, "setAllowsSnooze:"_sel, NO);
    struct Case {
        const char* what;
        id alarm;
        NSInteger deleteRows;
        std::string label;
        bool snooze;
    };
    const Case cases[] = {
        {"existing", stored.get(), 1, "Gym", false},
        {"new", nil, 0, "Alarm", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        objc::Strong<objc_object> editor = makeEditor(c.alarm);
        id table = tableOf(editor);
        ASSERT_NE(table, nil);
        EXPECT_EQ(msg<NSInteger>(table, "style"_sel), UITableViewStyleGrouped);
        EXPECT_EQ(msg(table, "dataSource"_sel), editor.get());
        EXPECT_EQ(msg(table, "delegate"_sel), editor.get());
        EXPECT_TRUE(objc_isKindOfClass(msg(msg(editor, "view"_sel), "timePicker"_sel), UIView::cls()));

        // Two sections: four settings rows, then the delete section, whose count is 1 or 0.
        EXPECT_EQ(msg<NSInteger>(editor, "numberOfSectionsInTableView:"_sel, table), 2);
        EXPECT_EQ(msg<NSInteger>(editor, "tableView:numberOfRowsInSection:"_sel, table, NSInteger{0}), 4);
        EXPECT_EQ(msg<NSInteger>(editor, "tableView:numberOfRowsInSection:"_sel, table, NSInteger{1}), c.deleteRows);
        std::vector<CellTexts> settings;
        for (NSInteger row = 0; row < 4; ++row) settings.push_back(textsOf(cellOf(editor, 0, row)));
        EXPECT_EQ(settings, (std::vector<CellTexts>{
                                {"Repeat", "Never"}, {"Label", c.label}, {"Sound", "Classic"}, {"Snooze", ""}}));
        // The snooze cell shows its state through an accessory switch rather than its texts, hence
        // the empty detail above.
        EXPECT_EQ(msg<BOOL>(msg(cellOf(editor, 0, 3), "accessoryView"_sel), "isOn"_sel), c.snooze);
        // For a new alarm the delete section is empty, yet asking for its row still answers a
        // cell, with empty text.
        EXPECT_EQ(textsOf(cellOf(editor, 1, 0)).text, c.deleteRows ? "Delete Alarm" : "");
    }
}

// Rows that others add to the table are asked for beyond the editor's own
// counts: each still gets a plain cell to dress.
TEST_F(EditAlarmTest, AnswersAPlainCellForRowsBeyondItsCounts) {
    objc::Strong<objc_object> stored = storeAlarm(6, 30, "Gym");
    for (id alarm : {stored.get(), static_cast<id>(nil)}) {
        objc::Strong<objc_object> editor = makeEditor(alarm);
        // Rows past each count: 4 and 9 in the settings section, 1 and 5 in the delete section,
        // for both an existing and a new alarm.
        for (auto [section, row] : {std::pair{0L, 4L}, {0L, 9L}, {1L, 1L}, {1L, 5L}}) {
            objc::Strong<objc_object> cell = cellOf(editor, section, row);
            ASSERT_TRUE(objc_isKindOfClass(cell, objc_getClass("UITableViewCell"))) << section << "," << row;
            // Value1 style gives the cell a detail label for hosts to fill in.
            EXPECT_EQ(static_cast<UITableViewCell*>(cell.get())->style, UITableViewCellStyleValue1);
            EXPECT_NE(msg(cell, "textLabel"_sel), nil);
            EXPECT_NE(msg(cell, "detailTextLabel"_sel), nil);
            EXPECT_EQ(textsOf(cell), (CellTexts{}));
            EXPECT_EQ(msg(cell, "accessoryView"_sel), nil);
        }
    }
}

TEST_F(EditAlarmTest, KeepsAnEditedCopyOfAnExistingAlarmAndAFreshOneForANewAlarm) {
    objc::Strong<objc_object> stored = storeAlarm(6, 30, "Gym");
    objc::Strong<objc_object> editor = makeEditor(stored);
    id edited = ivar(editor, "_alarm");
    // The editor works on a separate object with the same identifier and values, so the stored one
    // stays untouched until Done.
    EXPECT_NE(edited, stored.get());
    EXPECT_EQ(identifierOf(edited), identifierOf(stored));
    EXPECT_EQ(msg<NSInteger>(edited, "minute"_sel), 30);

    objc::Strong<objc_object> first = makeEditor(nil), second = makeEditor(nil);
    // Each new-alarm editor makes its own alarm, whose identifier differs from other new ones and
    // from the stored alarm.
    EXPECT_NE(identifierOf(ivar(first, "_alarm")), identifierOf(ivar(second, "_alarm")));
    EXPECT_NE(identifierOf(ivar(first, "_alarm")), identifierOf(stored));
}

TEST_F(EditAlarmTest, DoneAddsANewAlarmAsTheControlsSetIt) {
    Clock::App app;
    // Recording starts after the App is built, so only Done's call is logged.
    recordStoreCalls();
    app.pressAddButton();
    app.runMainLoop();
    ASSERT_NE(app.editor(), nil);
    EXPECT_STREQ(StdStringFromNSString(msg(app.editor(), "title"_sel)).c_str(), "Add Alarm");
    app.setEditorTime(6, 45);
    app.setEditorSnooze(false);
    app.pressDone();
    app.runMainLoop();

    // Exactly one store call, with active true: a new alarm is added switched on.
    ASSERT_EQ(storeCalls.size(), 1u);
    EXPECT_TRUE(storeCalls[0].active);
    std::vector<objc::Strong<objc_object>> alarms = NSArrayElements(msg(manager(), "alarms"_sel));
    ASSERT_EQ(alarms.size(), 1u);
    // The store holds the very object Done passed.
    EXPECT_EQ(alarms[0].get(), storeCalls[0].alarm);
    EXPECT_EQ(msg<NSInteger>(alarms[0], "hour"_sel), 6);
    EXPECT_EQ(msg<NSInteger>(alarms[0], "minute"_sel), 45);
    EXPECT_FALSE(msg<BOOL>(alarms[0], "allowsSnooze"_sel));
    EXPECT_EQ(app.editor(), nil);
    // The row shows 06:45 and the default title Alarm, since the label was never changed.
    EXPECT_EQ(app.rows(), (std::vector<Clock::AlarmRow>{{"06:45", "Alarm", true}}));
}

// The store gets the edited copy with the alarm's own on/off state: editing
// an alarm that is off leaves it off.
TEST_F(EditAlarmTest, DoneUpdatesAnExistingAlarmWithTheEditedCopy) {
    objc::Strong<objc_object> keep = storeAlarm(7, 0, "Work");
    objc::Strong<objc_object> stored = storeAlarm(6, 30, "Gym", false);
    Clock::App app;
    recordStoreCalls();
    // Work is stored first, so the off Gym alarm sits at row 1 rather than row 0.
    app.tapRow(1);
    ASSERT_NE(app.editor(), nil);
    id edited = ivar(app.editor(), "_alarm");
    app.setEditorTime(5, 15);
    app.pressDone();
    app.runMainLoop();

    ASSERT_EQ(storeCalls.size(), 1u);
    // Done hands the editor's copy itself to the store, with active false carried over from the
    // stored alarm.
    EXPECT_EQ(storeCalls[0].alarm, edited);
    EXPECT_FALSE(storeCalls[0].active);
    id now = msg(manager(), "alarmWithId:"_sel, NSStringFromStd(identifierOf(stored)).get());
    // Looking the identifier up now returns the edited copy, which replaced the original.
    EXPECT_EQ(now, edited);
    EXPECT_EQ(app.editor(), nil);
    // The rows keep storage order; Gym's time is now 05:15 and its switch is still off.
    EXPECT_EQ(app.rows(), (std::vector<Clock::AlarmRow>{{"07:00", "Work", true}, {"05:15", "Gym", false}}));
}

TEST_F(EditAlarmTest, CancelSavesNothing) {
    objc::Strong<objc_object> stored = storeAlarm(6, 30, "Gym");
    Clock::App app;
    recordStoreCalls();
    // One pass through an existing alarm's editor and one through a new alarm's; both set a time,
    // then cancel.
    for (bool existing : {true, false}) {
        if (existing) app.tapRow(0);
        else app.pressAddButton();
        app.runMainLoop();
        ASSERT_NE(app.editor(), nil) << existing;
        app.setEditorTime(9, 0);
        app.pressCancel();
        app.runMainLoop();
        EXPECT_EQ(app.editor(), nil) << existing;
    }
    // Neither pass sent an add or an update, and the store still returns the original object for
    // the identifier.
    EXPECT_TRUE(storeCalls.empty());
    EXPECT_EQ(msg(manager(), "alarmWithId:"_sel, NSStringFromStd(identifierOf(stored)).get()), stored.get());
    EXPECT_EQ(app.rows(), (std::vector<Clock::AlarmRow>{{"06:30", "Gym", true}}));
}

}  // namespace
