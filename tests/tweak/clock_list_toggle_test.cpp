// The alarm list's toggle-all button: every alarm on when fewer than half
// are on, every alarm off otherwise.
#include "clock_list_fixture.h"

namespace testing_support {
namespace {

using States = std::vector<bool>;

// Fixture for the toggle-all button, which the list puts beside "+" among its navigation item's
// right buttons.
class ToggleAll : public WithoutAds<ClockListTest> {
protected:
    std::vector<objc::Strong<objc_object>> rightItems() {
        return NSArrayElements(msg(msg(list(), "navigationItem"_sel), "rightBarButtonItems"_sel));
    }
    void pressToggle() {
        auto items = rightItems();
        // Index 1 is the toggle and index 0 is the add button, the order that
        // TheButtonComesOnlyWithItsSetting checks.
        ASSERT_EQ(items.size(), 2u);
        UIKit::pressBarButtonItem(items[1]);
        app->runMainLoop();
    }
    std::vector<std::string> stateLogLines() { return logLinesWith("alarmState"); }
    // The expected log line for a toggle: the ESC sequences around the text are terminal colour
    // codes, and state is the bool turnedOn converted to 1 or 0.
    static std::string stateLine(int state) {
        return "MobileTimer: \e[1;35m[Morrowbell2] alarmState: " + std::to_string(state) + "\e[0m";
    }
    States rowSwitches() {
        States on;
        // A row that reports no switch value is counted as off.
        for (const auto& row : app->rows()) on.push_back(row.on.value_or(false));
        return on;
    }
};

struct RuleCase {
    const char* name;
    States before;
    // For each press, whether that press turns every alarm on: in OneOfThreeOnPressedTwice, 1 of 3
    // on is fewer than half, so the first press turns all on; with 3 of 3 on, the second turns all
    // off.
    std::vector<bool> turnedOn;  // by each press
};

void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

class ToggleRule : public ToggleAll, public ::testing::WithParamInterface<RuleCase> {};

// One update per alarm, in the store's order, also for an alarm that has the
// state already; the rows show the new states.
TEST_P(ToggleRule, EveryAlarmGetsTheStateOfTheRule) {
    const RuleCase& c = GetParam();
    // The third argument enables the toggle button, as TheButtonComesOnlyWithItsSetting shows.
    storeSettings({}, true, true);
    addAlarms(int(c.before.size()), c.before);
    start();
    HostCalls::watch(table());
    std::vector<std::string> lines;
    for (bool turnedOn : c.turnedOn) {
        SCOPED_TRACE(turnedOn);
        pressToggle();
        std::vector<std::string> updates;
        // The expected calls are one updateAlarm per alarm, A0 to An-1 in order, whatever state
        // that alarm had before.
        for (size_t i = 0; i < c.before.size(); ++i)
            updates.push_back("updateAlarm: A" + std::to_string(i) + (turnedOn ? " on" : " off"));
        EXPECT_EQ(HostCalls::take({"updateAlarm:"}), updates);
        EXPECT_EQ(clockStates(), States(c.before.size(), turnedOn));
        EXPECT_EQ(rowSwitches(), States(c.before.size(), turnedOn));
        lines.push_back(stateLine(turnedOn));
    }
    // One log line per press, in the order of the presses.
    EXPECT_EQ(stateLogLines(), lines);
}

// OneOfTwoOn turns everything off, since exactly half is not fewer than half; NoAlarms also gives
// off, with no updates but still one log line.
INSTANTIATE_TEST_SUITE_P(Rule, ToggleRule,
                         ::testing::Values(RuleCase{"NoAlarms", {}, {false}}, RuleCase{"OneOff", {false}, {true}},
                                           RuleCase{"OneOn", {true}, {false}},
                                           RuleCase{"OneOfTwoOn", {true, false}, {false}},
                                           RuleCase{"OneOfTwoOnTheOther", {false, true}, {false}},
                                           RuleCase{"OneOfThreeOn", {false, true, false}, {true}},
                                           RuleCase{"OneOfThreeOnPressedTwice", {true, false, false}, {true, false}},
                                           RuleCase{"TwoOfThreeOn", {true, false, true}, {false}},
                                           RuleCase{"OneOfFourOn", {false, false, false, true}, {true}},
                                           RuleCase{"TwoOfFourOn", {true, false, false, true}, {false}},
                                           RuleCase{"EveryOneOn", {true, true, true}, {false}},
                                           RuleCase{"EveryOneOff", {false, false, false}, {true}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A press during a selection ends the selection first: its updates are the
// store's own, no mass update; the list stays in edit mode.
TEST_F(ToggleAll, APressDuringASelectionEndsItAndWritesNoSettings) {
    storeSettings({entry("A0", 0.9).get(), entry("A1", 0.8).get(), entry("A2", 0.7).get()}, true, true);
    addAlarms(3, {false, true, false});
    start();
    pressEdit();
    tapRow(0);
    tapRow(2);
    auto settingsBefore = settingsFile();
    pressToggle();

    EXPECT_EQ(clockStates(), (States{true, true, true}));
    EXPECT_TRUE(selectedIds().empty());
    EXPECT_TRUE(selectedRows().empty());
    EXPECT_TRUE(msg<BOOL>(list(), "isEditing"_sel));
    EXPECT_NE(massEditToolbar(), nullptr);
    // The settings file is unchanged, so no mass update was written.
    EXPECT_TRUE(msg<BOOL>(settingsFile(), "isEqual:"_sel, settingsBefore.get()));
    for (id alarm : NSArrayElements(msg(store(), "alarms"_sel))) EXPECT_TRUE(msg<BOOL>(alarm, "allowsSnooze"_sel));
    pressToolbarButton(editButton);
    // The toggle emptied the selection, so edit-all has nothing to open.
    EXPECT_EQ(app->editor(), nullptr);  // nothing left to edit
}

TEST_F(ToggleAll, TheButtonComesOnlyWithItsSetting) {
    struct Case {
        bool setting;
        std::vector<SEL> actions;
    };
    for (const Case& c : {Case{false, {"_addButtonClicked:"_sel}},
                          Case{true, {"_addButtonClicked:"_sel, "alarmToggleButtonPressed"_sel}}}) {
        SCOPED_TRACE(c.setting);
        storeSettings({}, true, c.setting);
        // A new controller is built after each setting is stored, so the buttons it creates
        // reflect that setting.
        objc::Strong<objc_object> list =
            objc::adopt(msg(msg(objc_getClass("AlarmViewController"), "alloc"_sel), "init"_sel));
        std::vector<SEL> actions;
        for (id item : NSArrayElements(msg(msg(list, "navigationItem"_sel), "rightBarButtonItems"_sel)))
            actions.push_back(msg<SEL>(item, "action"_sel));
        EXPECT_EQ(actions, c.actions);
    }
}

// Starts at -2 so that a recorded -1 can be told apart from no call at all.
NSInteger dismissedWithButton = -2;
void recordDismissal(id, SEL, id, NSInteger index) {
    dismissedWithButton = index;
}

// dismiss: closes an alert as though none of its buttons was tapped.
TEST_F(ToggleAll, DismissClosesAnAlertWithoutAButton) {
    addAlarms(2);
    start();
    // The encoding "v@:@q" reads: void return, self, _cmd, an object and a 64-bit integer.
    // class_addMethod returns NO when the class already has the method, which the ASSERT catches.
    ASSERT_TRUE(class_addMethod(objc_getClass("AlarmViewController"), "alertView:didDismissWithButtonIndex:"_sel,
                                reinterpret_cast<IMP>(&recordDismissal), "v@:@q"));
    pressEdit();
    tapRow(1);
    // With row 1 selected, remove-all shows a confirmation alert instead of removing anything.
    pressToolbarButton(removeButton);
    auto alerts = UIKit::UIAlertViewVisibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    msg<void>(list(), "dismiss:"_sel, alerts[0].get());
    EXPECT_TRUE(UIKit::UIAlertViewVisibleAlerts().empty());
    EXPECT_EQ(dismissedWithButton, -1);
    // After a second of dispatch work both alarms remain, since dismissing confirmed nothing.
    dispatch::runFor(1);
    EXPECT_EQ(clockIds(), (std::vector<std::string>{"A0", "A1"}));
}

}  // namespace
}  // namespace testing_support
