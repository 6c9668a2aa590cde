#include "clock_fixture.h"

#include <UIKit/CGGeometry.h>
#include <UIKit/UIGestureRecognizer.h>
#include <ads/AdClientControls.h>

namespace testing_support {
namespace {

class MassUpdate : public WithoutAds<ClockTest> {
protected:
    // The user's finger on a row of the list.
    void tapRow(NSInteger row) {
        UIKit::tapView(msg(app->alarmList(), "tableView"_sel), CGPointMake(20, 44.0 * row + 22));
        app->runMainLoop();
    }

    // The alarm that the open editor edits: the Clock's copy, saved at Done.
    id editedAlarm() {
        id editor = app->editor();
        return object_getIvar(editor, class_getInstanceVariable(object_getClass(editor), "_alarm"));
    }
};

TEST_F(MassUpdate, TheMassEditorsDoneUpdatesEverySelectedAlarm) {
    addClockAlarm("A1", 6, true);
    addClockAlarm("A2", 7, false);
    addClockAlarm("A3", 8, true);
    start();
    id a1 = msg(store(), "alarmWithId:"_sel, "A1"_ns);
    id a2 = msg(store(), "alarmWithId:"_sel, "A2"_ns);
    id a3 = msg(store(), "alarmWithId:"_sel, "A3"_ns);
    auto gone =
        objc::adopt(msg(msg(objc_getClass("Alarm"), "alloc"_sel), "init"_sel));  // selected, then deleted elsewhere
    msg<void>(gone, "setAlarmID:"_sel, "GONE"_ns);
    selection() = NSMutableArrayWithObjects({a3, gone.get(), a1, a2, a1});

    app->showEditViewForRow(2);
    app->runMainLoop();
    ASSERT_NE(app->editor(), nullptr);
    objc::Strong<objc_object> edited = editedAlarm();
    msg<void>(edited, "setSound:ofType:"_sel, "Chimes"_ns, NSInteger{2});
    msg<void>(edited, "setActive:"_sel, NO);  // an off flag that comes with the save switches nothing off
    app->setEditorSnooze(false);
    app->pressDone();
    app->runMainLoop();

    // An alarm the Clock no longer holds gets no record: nothing would ring
    // with it, and nothing would ever take it out of the settings file.
    EXPECT_EQ(storedIds(), (std::vector<std::string>{"A1", "A2", "A3"}));
    for (const char* alarmId : {"A1", "A2", "A3"}) {
        id stored = msg(store(), "alarmWithId:"_sel, NSStringFromStd(alarmId).get());
        EXPECT_NE(stored, edited.get()) << alarmId;
        EXPECT_TRUE(NSStringEquals(msg(stored, "sound"_sel), "Chimes")) << alarmId;
        EXPECT_EQ(msg<NSInteger>(stored, "soundType"_sel), 2) << alarmId;
        EXPECT_FALSE(msg<BOOL>(stored, "allowsSnooze"_sel)) << alarmId;
    }
    EXPECT_TRUE(msg<BOOL>(a1, "isActive"_sel));
    EXPECT_FALSE(msg<BOOL>(a2, "isActive"_sel));
    EXPECT_TRUE(msg<BOOL>(a3, "isActive"_sel));
    EXPECT_EQ(msg<NSUInteger>(selection(), "count"_sel), 0u);

    // The guard is down again: a later update passes through.
    auto again =
        objc::adopt(msg(msg(objc_getClass("Alarm"), "alloc"_sel), "initWithSettings:"_sel, msg(a2, "settings"_sel)));
    msg<void>(store(), "updateAlarm:active:"_sel, again.get(), true);
    EXPECT_EQ(msg(store(), "alarmWithId:"_sel, "A2"_ns), again.get());
}

// What the settings file holds at each update that reaches the Clock's
// store: the alarm updated, its stored volume, and the file's alarms.
struct UpdateSeen {
    std::string alarmId;
    float storedVolume;
    std::vector<std::string> storedIds;
    friend bool operator==(const UpdateSeen&, const UpdateSeen&) = default;
};
std::vector<UpdateSeen> updatesSeen;
IMP updateBeforeWatching = nullptr;
id (*getAlarm)(id) = nullptr;

void watchUpdate(id self, SEL sel, id alarm, BOOL active) {
    id alarmId = msg(alarm, "alarmID"_sel);
    auto stored = objc::adopt(getAlarm(alarmId));
    float volume = stored ? msg<float>(stored, "volume"_sel) : -1;
    updatesSeen.push_back({StdStringFromNSString(alarmId), volume, storedIds()});
    reinterpret_cast<void (*)(id, SEL, id, BOOL)>(updateBeforeWatching)(self, sel, alarm, active);
}

// The mass update writes each selected alarm's record before the alarm's
// own update reaches the Clock, in the order of the selection; the editor's
// save, which it takes over, comes first and changes nothing.
TEST_F(MassUpdate, EachSelectedAlarmsRecordIsWrittenBeforeItsUpdateInSelectionOrder) {
    addClockAlarm("A0", 6);
    addClockAlarm("A1", 7);
    addClockAlarm("A2", 8);
    storeSettings({});
    start();
    app->pressEditButton();
    app->runMainLoop();
    for (NSInteger row : {1, 2, 0}) tapRow(row);
    msg<void>(app->alarmList(), "editAll"_sel);  // opens A1, the first selected, and gives it its default entry
    app->runMainLoop();
    ASSERT_NE(app->editor(), nullptr);
    ASSERT_TRUE(app->setEditorSlider(0.5f));
    getAlarm = phone.symbol<id(id)>("MorrowbellGetAlarm");
    Method update = class_getInstanceMethod(objc_getClass("AlarmManager"), "updateAlarm:active:"_sel);
    updateBeforeWatching = method_setImplementation(update, reinterpret_cast<IMP>(&watchUpdate));
    app->pressDone();
    app->runMainLoop();

    using Ids = std::vector<std::string>;
    EXPECT_EQ(updatesSeen, (std::vector<UpdateSeen>{{"A1", 1.0f, Ids{"A1"}},
                                                    {"A1", 0.5f, Ids{"A1"}},
                                                    {"A2", 0.5f, Ids{"A1", "A2"}},
                                                    {"A0", 0.5f, Ids{"A1", "A2", "A0"}}}));
}

// While alarms are selected, the rows show no switch to flip, and an update
// that comes from anywhere but a mass editor's Done reaches the Clock as it
// came: the selected alarms keep their records, the update is not lost.
TEST_F(MassUpdate, OtherUpdatesDuringASelectionReachTheClockUnchanged) {
    storeSettings({entry("A0", 0.9).get(), entry("A1", 0.8).get(), entry("A2", 0.7).get()});
    addClockAlarm("A0", 6);
    addClockAlarm("A1", 7);
    addClockAlarm("A2", 8);
    start();
    ASSERT_TRUE(app->setAlarmSwitch(2, true)) << "outside edit mode the rows have their switches";
    app->pressEditButton();
    app->runMainLoop();
    tapRow(0);
    tapRow(1);
    ASSERT_EQ(selectedIds(), (std::vector<std::string>{"A0", "A1"}));

    EXPECT_FALSE(app->setAlarmSwitch(2, false)) << "the rows' switches are hidden while editing";
    // The Clock's own update of an alarm, for a reason of its own.
    msg<void>(store(), "updateAlarm:active:"_sel, msg(store(), "alarmWithId:"_sel, "A2"_ns), NO);

    EXPECT_FALSE(msg<BOOL>(msg(store(), "alarmWithId:"_sel, "A2"_ns), "isActive"_sel));
    EXPECT_FLOAT_EQ(msg<float>(record("A0"), "volume"_sel), 0.9f);
    EXPECT_FLOAT_EQ(msg<float>(record("A1"), "volume"_sel), 0.8f);
    EXPECT_FLOAT_EQ(msg<float>(record("A2"), "volume"_sel), 0.7f);
    EXPECT_EQ(selectedIds(), (std::vector<std::string>{"A0", "A1"}));

    // Once an editor has been open its controls exist; still only its Done
    // turns a save into the mass update.
    app->showEditViewForRow(0);
    app->runMainLoop();
    ASSERT_TRUE(app->setEditorSlider(0.2f));
    app->pressCancel();
    app->runMainLoop();
    msg<void>(store(), "updateAlarm:active:"_sel, msg(store(), "alarmWithId:"_sel, "A2"_ns), YES);
    EXPECT_TRUE(msg<BOOL>(msg(store(), "alarmWithId:"_sel, "A2"_ns), "isActive"_sel));
    EXPECT_FLOAT_EQ(msg<float>(record("A0"), "volume"_sel), 0.9f);
    EXPECT_EQ(selectedIds(), (std::vector<std::string>{"A0", "A1"}));
}

}  // namespace
}  // namespace testing_support
