#include "clock_fixture.h"

#include <UIKit/UIColor.h>
#include <ads/AdClientControls.h>

namespace testing_support {
namespace {

using AlarmEditor = ClockTest;

float sliderValue(Clock::App& app) {
    auto sliders = app.editorControls("UISlider");
    return sliders.empty() ? -1 : msg<float>(sliders[0], "value"_sel);
}

std::vector<bool> switchStates(Clock::App& app) {
    std::vector<bool> states;
    for (const auto& control : app.editorControls("UISwitch")) states.push_back(msg<BOOL>(control, "isOn"_sel));
    return states;
}

TEST_F(AlarmEditor, ANewAlarmStoresTheControlsAtDone) {
    start();
    app->pressAddButton();
    app->runMainLoop();
    ASSERT_NE(app->editor(), nullptr);
    EXPECT_FLOAT_EQ(sliderValue(*app), 1.0f);
    EXPECT_EQ(switchStates(*app), (std::vector<bool>{true, true}));
    EXPECT_FALSE(std::filesystem::exists(device::resolve(settingsPath)));

    ASSERT_TRUE(app->setEditorSlider(0.3f));
    ASSERT_TRUE(app->setEditorSwitch(0, false));
    ASSERT_TRUE(app->setEditorSwitch(1, false));
    app->pressDone();
    app->runMainLoop();

    auto alarms = NSArrayElements(msg(store(), "alarms"_sel));
    ASSERT_EQ(alarms.size(), 1u);
    std::string alarmId = StdStringFromNSString(msg(alarms[0], "alarmID"_sel));
    EXPECT_EQ(storedIds(), std::vector<std::string>{alarmId});
    auto stored = record(alarmId);
    EXPECT_FLOAT_EQ(msg<float>(stored, "volume"_sel), 0.3f);
    EXPECT_FALSE(msg<BOOL>(stored, "vibrateRing"_sel));
    EXPECT_FALSE(msg<BOOL>(stored, "vibrateSilent"_sel));
}

}  // namespace
}  // namespace testing_support

namespace testing_support {
namespace {

TEST_F(AlarmEditor, AnAlarmWithoutRecordGetsTheDefaultsWhenOpenedEvenIfCancelled) {
    addClockAlarm("A1", 7);
    std::filesystem::remove(device::resolve(settingsPath));
    start();
    app->showEditViewForRow(0);
    app->runMainLoop();
    EXPECT_EQ(storedIds(), std::vector<std::string>{"A1"});
    app->pressCancel();
    app->runMainLoop();
    EXPECT_FLOAT_EQ(msg<float>(record("A1"), "volume"_sel), 1.0f);
}

TEST_F(AlarmEditor, EveryEditorShowsItsAlarmsRecordOnTheSameControls) {
    storeSettings({entry("A1", 0.5, false, true).get(), entry("A2", 0.2, true, false).get()});
    addClockAlarm("A1", 7);
    addClockAlarm("A2", 8);
    start();
    app->showEditViewForRow(0);
    app->runMainLoop();
    EXPECT_FLOAT_EQ(sliderValue(*app), 0.5f);
    EXPECT_EQ(switchStates(*app), (std::vector<bool>{false, true}));
    auto firstControls = app->editorControls("UISwitch");
    app->pressCancel();
    app->runMainLoop();

    app->showEditViewForRow(1);
    app->runMainLoop();
    EXPECT_FLOAT_EQ(sliderValue(*app), 0.2f);
    EXPECT_EQ(switchStates(*app), (std::vector<bool>{true, false}));
    EXPECT_EQ(app->editorControls("UISwitch")[0].get(), firstControls[0].get());

    // Done on a single alarm replaces its entry in place.
    ASSERT_TRUE(app->setEditorSlider(0.7f));
    app->pressDone();
    app->runMainLoop();
    EXPECT_EQ(storedIds(), (std::vector<std::string>{"A1", "A2"}));
    EXPECT_FLOAT_EQ(msg<float>(record("A2"), "volume"_sel), 0.7f);
}

TEST_F(AlarmEditor, TheNavigationBarTakesTheAccentColourWhileAnEditorIsUp) {
    AdClient::setLoadsFail("No ad to show.");  // an interstitial would cover the editor
    start();
    id appearance = msg(objc_getClass("UINavigationBar"), "appearance"_sel);
    auto before = objc::retain(msg(appearance, "tintColor"_sel));
    app->pressAddButton();
    app->runMainLoop();
    id tint = msg(appearance, "tintColor"_sel);
    ASSERT_NE(tint, nullptr);
    CGFloat red, green, blue, alpha;
    msg<BOOL>(tint, "getRed:green:blue:alpha:"_sel, &red, &green, &blue, &alpha);
    EXPECT_DOUBLE_EQ(green, 0.231);
    EXPECT_EQ(*phone.symbol<objc::Strong<objc_object>>("oldColor"), before.get());
    app->pressCancel();
    app->runMainLoop();
    EXPECT_EQ(msg(appearance, "tintColor"_sel), before.get());
}

TEST_F(AlarmEditor, TheSecondSectionBeginsWithTheVolumeAndVibrationRows) {
    addClockAlarm("A1", 7);
    start();
    app->showEditViewForRow(0);
    app->runMainLoop();
    auto cells = app->editorCells();
    ASSERT_EQ(cells.size(), 2u);
    ASSERT_EQ(cells[1].size(), 6u);  // the Clock's one row, after ours
    EXPECT_EQ(cells[1][0].text, "Alarm Volume");
    EXPECT_EQ(cells[1][1].text, "");
    EXPECT_EQ(cells[1][2].text, "Vibrate with Ringer On");
    EXPECT_EQ(cells[1][3].text, "Vibrate when Muted");
    EXPECT_EQ(cells[1][4].text, "");

    auto objects = app->editorCellObjects();
    id sliderRow = msg(objects[1][1], "contentView"_sel);
    CGRect content = msg<CGRect>(sliderRow, "bounds"_sel);
    id slider = app->editorControls("UISlider")[0];
    CGRect frame = msg<CGRect>(slider, "frame"_sel);
    EXPECT_EQ(frame.origin.x, 47);
    EXPECT_EQ(frame.size.width, content.size.width - 104);
    EXPECT_FLOAT_EQ(msg<float>(slider, "minimumValue"_sel), 0.064159f);
    for (NSInteger tag : {0x4D4231, 0x4D4232}) {
        id icon = msg(sliderRow, "viewWithTag:"_sel, tag);
        ASSERT_NE(icon, nullptr);
        EXPECT_NE(msg(icon, "image"_sel), nullptr);
    }
    id ringSwitch = app->editorControls("UISwitch")[0];
    id ringRow = msg(objects[1][2], "contentView"_sel);
    CGRect switchFrame = msg<CGRect>(ringSwitch, "frame"_sel);
    EXPECT_EQ(switchFrame.origin.x + switchFrame.size.width,
              msg<CGRect>(ringRow, "bounds"_sel).size.width - 15);
}

}  // namespace
}  // namespace testing_support
