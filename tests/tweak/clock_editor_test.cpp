/*
 * Drives the Clock's alarm editor in a simulated app with ads off, checking the volume slider and
 * the two vibration switches that the injected code adds, the records they load and save, the tint
 * colours, the mass-edit look, and the layout and reuse of section 1's rows. Tests set up alarms
 * with addClockAlarm and records with storeSettings, launch with start(), open an editor through
 * the add button, a row or edit-all, and run the main loop after each action so that presenting
 * and saving finish before the checks. Saved values are read back through the fixture's record()
 * and storedIds().
 */
#include "clock_fixture.h"

#include <UIKit/NSIndexPath.h>
#include <UIKit/UIColor.h>
#include <UIKit/UIGestureRecognizer.h>
#include <UIKit/UITableView.h>
#include <ads/AdClientControls.h>
#include <device/system_log.h>

namespace testing_support {
namespace {

class AlarmEditor : public WithoutAds<ClockTest> {};

// Gives -1 when no slider is shown, a value below the slider's range, so a missing slider fails
// the comparison instead of indexing an empty vector.
float sliderValue(Clock::App& app) {
    auto sliders = app.editorControls("UISlider");
    return sliders.empty() ? -1 : msg<float>(sliders[0], "value"_sel);
}

// The image views that a cell shows in its content view.
std::vector<objc::Strong<objc_object>> imageViewsIn(id cell) {
    // Only direct subviews of the content view are counted; image views nested deeper are not.
    std::vector<objc::Strong<objc_object>> views;
    for (id view : NSArrayElements(msg(msg(cell, "contentView"_sel), "subviews"_sel)))
        if (objc_isKindOfClass(view, objc_getClass("UIImageView"))) views.emplace_back(view);
    return views;
}

std::vector<bool> switchStates(Clock::App& app) {
    std::vector<bool> states;
    // States follow the order of editorControls; with entry A1 (ring false, silent true) this
    // gives {false, true}, so index 0 is the ring switch and index 1 the silent one.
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
    // Opening a new alarm's editor writes nothing; the settings file first appears at Done.
    EXPECT_FALSE(std::filesystem::exists(device::resolve(settingsPath)));
    // The Clock has no row of its own in section 1 for a new alarm: the
    // library's five rows are all of it.
    auto cells = app->editorCells();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(
        cells[1],
        (std::vector<Clock::CellTexts>{
            {"Alarm Volume", ""}, {"", ""}, {"Vibrate with Ringer On", ""}, {"Vibrate when Muted", ""}, {"", ""}}));

    // Each setter reports whether the control took the change, and ASSERT stops the test if the
    // editor refused it.
    ASSERT_TRUE(app->setEditorSlider(0.3f));
    ASSERT_TRUE(app->setEditorSwitch(0, false));
    ASSERT_TRUE(app->setEditorSwitch(1, false));
    app->pressDone();
    app->runMainLoop();

    // The Clock picks the new alarm's id, so the test reads it from the store rather than knowing
    // it in advance.
    auto alarms = NSArrayElements(msg(store(), "alarms"_sel));
    ASSERT_EQ(alarms.size(), 1u);
    std::string alarmId = StdStringFromNSString(msg(alarms[0], "alarmID"_sel));
    // The file holds exactly this one id, so Done stored a single record for the new alarm.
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
    // With its file removed A1 has no record; it gains one as soon as its editor opens, and Cancel
    // does not undo that, so the volume below reads the default 1.0.
    EXPECT_EQ(storedIds(), std::vector<std::string>{"A1"});
    app->pressCancel();
    app->runMainLoop();
    EXPECT_FLOAT_EQ(msg<float>(record("A1"), "volume"_sel), 1.0f);
}

TEST_F(AlarmEditor, EveryEditorShowsItsAlarmsRecordOnTheSameControls) {
    // The two records differ in every field, so the second editor must show A2's values and none
    // left over from A1.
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
    // The first switch is the same object in both editors, so the controls are reused and must be
    // reset from each alarm's record.
    EXPECT_EQ(app->editorControls("UISwitch")[0].get(), firstControls[0].get());

    // Done on a single alarm replaces its entry in place.
    ASSERT_TRUE(app->setEditorSlider(0.7f));
    app->pressDone();
    app->runMainLoop();
    // Saving A2 leaves the order A1, A2, so its entry was replaced where it stood rather than
    // removed and appended.
    EXPECT_EQ(storedIds(), (std::vector<std::string>{"A1", "A2"}));
    EXPECT_FLOAT_EQ(msg<float>(record("A2"), "volume"_sel), 0.7f);
}

TEST_F(AlarmEditor, TheNavigationBarTakesTheAccentColourWhileAnEditorIsUp) {
    start();
    id appearance = msg(objc_getClass("UINavigationBar"), "appearance"_sel);
    // retain keeps the earlier tint alive, so the pointer comparison after Cancel tests identity
    // with that exact object.
    auto before = objc::retain(msg(appearance, "tintColor"_sel));
    app->pressAddButton();
    app->runMainLoop();
    id tint = msg(appearance, "tintColor"_sel);
    ASSERT_NE(tint, nullptr);
    CGFloat red, green, blue, alpha;
    // Only green is compared, against the accent value the other colour checks use.
    msg<BOOL>(tint, "getRed:green:blue:alpha:"_sel, &red, &green, &blue, &alpha);
    EXPECT_DOUBLE_EQ(green, 0.231);
    // The variable named oldColor in the injected code must hold the tint from before the editor
    // opened, which Cancel then puts back.
    EXPECT_EQ(*phone.symbol<objc::Strong<objc_object>>("oldColor"), before.get());
    app->pressCancel();
    app->runMainLoop();
    EXPECT_EQ(msg(appearance, "tintColor"_sel), before.get());
}

// Every editor declares itself an action sheet delegate; the class has the
// protocol from the first one on, so every later editor logs that it was
// not added.
TEST_F(AlarmEditor, EveryEditorDeclaresTheActionSheetDelegateProtocol) {
    addClockAlarm("A1", 7);
    start();
    Class editorClass = objc_getClass("EditAlarmViewController");
    // The class starts without the protocol, so the first editor adds it without a log line.
    EXPECT_FALSE(class_conformsToProtocol(editorClass, objc_getProtocol("UIActionSheetDelegate")));
    const std::string line = "MobileTimer: Morrowbell 2: UIActionSheetDelegate not added to EditAlarmViewController";
    auto logged = [&] {
        auto lines = device::systemLogLines();
        // Only exact matches of the whole log line are counted.
        return std::count(lines.begin(), lines.end(), line);
    };
    for (int editors = 1; editors <= 3; ++editors) {
        SCOPED_TRACE(editors);
        app->showEditViewForRow(0);
        app->runMainLoop();
        ASSERT_NE(app->editor(), nullptr);
        EXPECT_TRUE(class_conformsToProtocol(editorClass, objc_getProtocol("UIActionSheetDelegate")));
        // Each editor after the first logs once, so the count trails the number of editors by one.
        EXPECT_EQ(logged(), editors - 1);
        app->pressCancel();
        app->runMainLoop();
    }
}

// A second editor that loads its view before the first one disappears saves
// the accent colour as the tint to put back: the bar keeps the accent.
TEST_F(AlarmEditor, ASecondEditorLoadedBeforeTheFirstDisappearsKeepsTheAccentTint) {
    addClockAlarm("A1", 7);
    start();
    id appearance = msg(objc_getClass("UINavigationBar"), "appearance"_sel);
    auto before = objc::retain(msg(appearance, "tintColor"_sel));
    app->showEditViewForRow(0);
    app->runMainLoop();
    ASSERT_NE(app->editor(), nullptr);
    auto second = objc::adopt(msg(msg(objc_getClass("EditAlarmViewController"), "alloc"_sel), "initWithAlarm:"_sel,
                                  msg(store(), "alarmWithId:"_sel, "A1"_ns)));
    // Asking for the view loads it without presenting this controller, while the first editor is
    // still showing.
    msg(second, "view"_sel);
    app->pressCancel();
    app->runMainLoop();
    // After the first editor is cancelled the bar keeps the accent instead of returning to the
    // tint it had before.
    EXPECT_NE(msg(appearance, "tintColor"_sel), before.get());
    EXPECT_EQ(UIColorComponents(msg(appearance, "tintColor"_sel)), (UIColorRGBA{1.0, 0.231, 0.188, 1.0}));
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
    // The left icon spans 15 to 47 and the right one starts at width-47, so the slider runs from
    // 47 to width-57, leaving 10 points before the right icon.
    EXPECT_EQ(frame.origin.x, 47);
    EXPECT_EQ(frame.size.width, content.size.width - 104);
    // The minimum is above zero, so the slider can never set the volume to zero.
    EXPECT_FLOAT_EQ(msg<float>(slider, "minimumValue"_sel), 0.064159f);
    auto icons = imageViewsIn(objects[1][1]);
    ASSERT_EQ(icons.size(), 2u);
    // The icons are 32-point squares centred vertically: y = (height - 32) / 2, which is 6 for a
    // 44-point row.
    EXPECT_EQ(msg<CGRect>(icons[0], "frame"_sel), CGRectMake(15, (content.size.height - 32) * 0.5, 32, 32));
    EXPECT_EQ(msg<CGRect>(icons[1], "frame"_sel),
              CGRectMake(content.size.width - 47, (content.size.height - 32) * 0.5, 32, 32));
    for (id icon : icons) EXPECT_NE(msg(icon, "image"_sel), nullptr);
    id ringSwitch = app->editorControls("UISwitch")[0];
    id ringRow = msg(objects[1][2], "contentView"_sel);
    CGRect switchFrame = msg<CGRect>(ringSwitch, "frame"_sel);
    // The switch's right edge sits 15 points in from the row's right edge.
    EXPECT_EQ(switchFrame.origin.x + switchFrame.size.width, msg<CGRect>(ringRow, "bounds"_sel).size.width - 15);
}

}  // namespace
}  // namespace testing_support

namespace testing_support {
namespace {

// Colours are compared by their components: accent is the tint expected on labels, switches and
// the slider, and faintRed marks disabled rows in mass edit.
constexpr UIColorRGBA accent{1.0, 0.231, 0.188, 1.0};
constexpr UIColorRGBA faintRed{1.0, 0.0, 0.0, 0.15};

// Passing the getter's result through UIColorComponents lets colours be compared by value rather
// than as objects.
std::optional<UIColorRGBA> colorOf(id object, SEL getter) {
    return UIColorComponents(msg(object, getter));
}

// The editor, opened on the first of three alarms; with `selected` the list
// has those rows selected first and edit-all opens the mass editor.
class EditorLook : public AlarmEditor {
protected:
    // The three alarms exist before every test, and openEditor calls start(), so a test can add
    // more setup before launch.
    void SetUp() override {
        AlarmEditor::SetUp();
        addClockAlarm("A0", 6);
        addClockAlarm("A1", 7);
        addClockAlarm("A2", 8);
    }

    void openEditor(std::vector<NSInteger> selectedRows = {}) {
        start();
        if (!selectedRows.empty()) {
            app->pressEditButton();
            app->runMainLoop();
            id table = msg(app->alarmList(), "tableView"_sel);
            // Each tap lands at the middle of a 44-point row: x 20, y 44*row+22, so row 2 gives y
            // = 110.
            for (NSInteger row : selectedRows) UIKit::tapView(table, CGPointMake(20, 44.0 * row + 22));
            app->runMainLoop();
            // Edit-all starts only once every tap has selected its row, so a missed tap stops the
            // test here.
            ASSERT_EQ(selectedIds().size(), selectedRows.size());
            msg<void>(app->alarmList(), "editAll"_sel);
        } else {
            app->showEditViewForRow(0);
        }
        app->runMainLoop();
        ASSERT_NE(app->editor(), nullptr);
    }

    id cell(NSInteger section, NSInteger row) { return app->editorCellObjects().at(section).at(row); }
    id picker() { return msg(msg(app->editor(), "view"_sel), "timePicker"_sel); }
    id editorTable() {
        id editor = app->editor();
        // The table is read from the editor's _tableView instance variable through the runtime,
        // without any accessor.
        return object_getIvar(editor, class_getInstanceVariable(object_getClass(editor), "_tableView"));
    }
};

TEST_F(EditorLook, MassEditDisablesTheTimeAndTheFirstTwoSettingsInFaintRed) {
    // Rows 0 and 2 (A0 and A2) are selected, so edit-all opens the mass editor.
    openEditor({0, 2});
    EXPECT_FALSE(msg<BOOL>(picker(), "isUserInteractionEnabled"_sel));
    EXPECT_EQ(colorOf(picker(), "backgroundColor"_sel), faintRed);
    NSInteger hour = msg<NSInteger>(picker(), "hour"_sel);
    // Asking for hour+1 would change the picker if it took the touch; the unchanged hour below
    // confirms it did not.
    EXPECT_FALSE(app->setEditorTime(hour + 1, 15)) << "the time picker takes no touch";
    EXPECT_EQ(msg<NSInteger>(picker(), "hour"_sel), hour);
    // In section 0 rows 0 and 1 are disabled and rows 2 and 3 stay usable, yet every label keeps
    // the accent colour.
    for (NSInteger row : {0, 1}) {
        SCOPED_TRACE(row);
        EXPECT_FALSE(app->tapEditorRow(0, row)) << "the row takes no touch";
        id disabled = cell(0, row);
        EXPECT_EQ(colorOf(disabled, "backgroundColor"_sel), faintRed);
        EXPECT_FALSE(msg<BOOL>(disabled, "isUserInteractionEnabled"_sel));
        EXPECT_FALSE(msg<BOOL>(msg(disabled, "textLabel"_sel), "isEnabled"_sel));
        EXPECT_FALSE(msg<BOOL>(msg(disabled, "detailTextLabel"_sel), "isEnabled"_sel));
        EXPECT_EQ(colorOf(msg(disabled, "textLabel"_sel), "textColor"_sel), accent);
    }
    for (NSInteger row : {2, 3}) {
        SCOPED_TRACE(row);
        id usable = cell(0, row);
        EXPECT_NE(colorOf(usable, "backgroundColor"_sel), faintRed);
        EXPECT_TRUE(msg<BOOL>(usable, "isUserInteractionEnabled"_sel));
        EXPECT_TRUE(msg<BOOL>(msg(usable, "textLabel"_sel), "isEnabled"_sel));
        EXPECT_EQ(colorOf(msg(usable, "textLabel"_sel), "textColor"_sel), accent);
    }
    EXPECT_EQ(colorOf(msg(cell(0, 3), "accessoryView"_sel), "onTintColor"_sel), accent);
    // In mass edit section 1 has four rows, where a single alarm's editor has six.
    EXPECT_EQ(app->editorCells().at(1).size(), 4u);
}

TEST_F(EditorLook, OutsideMassEditTheTimeAndEverySettingStayUsable) {
    openEditor();
    EXPECT_TRUE(msg<BOOL>(picker(), "isUserInteractionEnabled"_sel));
    // Outside mass edit the picker has no background colour at all (nil), not merely one other
    // than faintRed.
    EXPECT_EQ(msg(picker(), "backgroundColor"_sel), nullptr);
    for (NSInteger row : {0, 1, 2, 3}) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(msg<BOOL>(cell(0, row), "isUserInteractionEnabled"_sel));
        EXPECT_TRUE(msg<BOOL>(msg(cell(0, row), "textLabel"_sel), "isEnabled"_sel));
        EXPECT_NE(colorOf(cell(0, row), "backgroundColor"_sel), faintRed);
        EXPECT_EQ(colorOf(msg(cell(0, row), "textLabel"_sel), "textColor"_sel), accent);
    }
    EXPECT_EQ(colorOf(msg(cell(0, 3), "accessoryView"_sel), "onTintColor"_sel), accent);
}

TEST_F(EditorLook, TheHeaderAndSpacerRowsLookLikeSectionHeaders) {
    openEditor();
    auto texts = app->editorCells().at(1);
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[0].text, "Alarm Volume");
    EXPECT_EQ(texts[4].text, "");
    // Rows 0 and 4 are the header and the spacer: selectionStyle 0 means no selection style, and a
    // plain UIView background separate from the selected background keeps them looking like
    // section headers.
    for (NSInteger row : {0, 4}) {
        SCOPED_TRACE(row);
        id header = cell(1, row);
        EXPECT_EQ(colorOf(msg(header, "textLabel"_sel), "textColor"_sel), (UIColorRGBA{0.7, 0.7, 0.7, 1.0}));
        EXPECT_EQ(msg<NSInteger>(header, "selectionStyle"_sel), 0);
        EXPECT_EQ(colorOf(header, "backgroundColor"_sel), (UIColorRGBA{0, 0, 0, 0}));
        id background = msg(header, "backgroundView"_sel);
        id selectedBackground = msg(header, "selectedBackgroundView"_sel);
        ASSERT_NE(background, nullptr);
        ASSERT_NE(selectedBackground, nullptr);
        EXPECT_NE(background, selectedBackground);
        EXPECT_EQ(object_getClass(background), objc_getClass("UIView"));
    }
    // The Clock's own row follows, in the accent colour.
    EXPECT_EQ(texts[5].text, "Delete Alarm");
    EXPECT_EQ(colorOf(msg(cell(1, 5), "textLabel"_sel), "textColor"_sel), accent);
}

// The editor's section 1 holds the Clock's delete row, which the added rows
// push to the end: a tap on the volume header deletes nothing.
TEST_F(EditorLook, OnlyTheMovedDeleteRowDeletesTheAlarm) {
    openEditor();
    id table = editorTable();
    for (NSInteger row : {0, 1, 2, 3, 4}) {
        // NSIndexPathMake takes the row first and the section second, as the (5, 1) tap on the
        // delete row below shows.
        UIKit::tapTableViewRow(table, NSIndexPathMake(row, 1).get());
        app->runMainLoop();
        ASSERT_NE(app->editor(), nullptr) << row;
    }
    // None of the five added rows deleted anything, so all three alarms remain.
    EXPECT_EQ(msg<NSUInteger>(msg(store(), "alarms"_sel), "count"_sel), 3u);
    UIKit::tapTableViewRow(table, NSIndexPathMake(5, 1).get());
    app->runMainLoop();
    EXPECT_EQ(app->editor(), nullptr);
    // A0, the alarm of row 0 that openEditor opened, is the one deleted.
    EXPECT_EQ(msg(store(), "alarmWithId:"_sel, "A0"_ns), nullptr);
}

TEST_F(EditorLook, TheVibrationSwitchesSitAtTheRightEdgeInTheAccentColour) {
    openEditor();
    auto switches = app->editorControls("UISwitch");
    ASSERT_EQ(switches.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        id row = msg(cell(1, 2 + static_cast<NSInteger>(i)), "contentView"_sel);
        EXPECT_EQ(msg(switches[i], "superview"_sel), row);
        CGSize content = msg<CGRect>(row, "bounds"_sel).size;
        CGSize fitting = msg<CGSize>(switches[i], "sizeThatFits:"_sel, CGSizeZero);
        // The switch gets its fitting size, a right edge 15 points in and vertical centring; with
        // a 375-point row and a 51-point switch, x = 375 - 51 - 15 = 309.
        EXPECT_EQ(msg<CGRect>(switches[i], "frame"_sel),
                  CGRectMake(content.width - fitting.width - 15, (content.height - fitting.height) * 0.5, fitting.width,
                             fitting.height));
        // Mask 1 is the flexible left margin, which keeps the switch pinned to the right edge; the
        // slider's 2 below is flexible width.
        EXPECT_EQ(msg<NSUInteger>(switches[i], "autoresizingMask"_sel), 1u);
        EXPECT_EQ(colorOf(switches[i], "onTintColor"_sel), accent);
        EXPECT_EQ(colorOf(switches[i], "backgroundColor"_sel), (UIColorRGBA{0, 0, 0, 0}));
        EXPECT_TRUE(msg<BOOL>(switches[i], "isEnabled"_sel));
        EXPECT_EQ(colorOf(msg(cell(1, 2 + static_cast<NSInteger>(i)), "textLabel"_sel), "textColor"_sel), accent);
    }
    id slider = app->editorControls("UISlider").at(0);
    EXPECT_EQ(colorOf(slider, "tintColor"_sel), accent);
    EXPECT_FLOAT_EQ(msg<float>(slider, "maximumValue"_sel), 1.0f);
    EXPECT_EQ(msg<NSUInteger>(slider, "autoresizingMask"_sel), 2u);
}

// Scrolling hands the rows' cells on to other rows: whichever cell a row
// gets, it shows the icons and the controls of its own row and no other.
TEST_F(EditorLook, EveryRowShowsItsOwnIconsAndControlsOnACellHandedOutAgain) {
    openEditor();
    Class sliderClass = objc_getClass("UISlider");
    Class switchClass = objc_getClass("UISwitch");
    auto controlsIn = [](id cell, Class cls) {
        size_t count = 0;
        for (id view : NSArrayElements(msg(msg(cell, "contentView"_sel), "subviews"_sel)))
            count += objc_isKindOfClass(view, cls) ? 1 : 0;
        return count;
    };
    // Each offset is a whole number of 44-point rows (264 is six) and is followed by a return to
    // 0, so cells get handed to other rows; rows are checked only back at 0.
    for (CGFloat offset : {0.0, 264.0, 0.0, 308.0, 0.0, 352.0, 0.0, 176.0, 0.0}) {
        app->scrollEditor(offset);
        if (offset != 0) continue;
        auto cells = app->editorCellObjects();
        ASSERT_EQ(cells.at(1).size(), 6u);
        for (size_t section = 0; section < 2; ++section) {
            for (size_t row = 0; row < cells[section].size(); ++row) {
                SCOPED_TRACE(std::to_string(section) + "." + std::to_string(row) + " after " + std::to_string(offset));
                id shown = cells[section][row];
                ASSERT_NE(shown, nullptr);
                // Only section 1 row 1 may hold the slider and its two icons, only rows 2 and 3 a
                // switch each, and every other row none of them.
                bool sliderRow = section == 1 && row == 1;
                bool switchRow = section == 1 && (row == 2 || row == 3);
                EXPECT_EQ(imageViewsIn(shown).size(), sliderRow ? 2u : 0u);
                EXPECT_EQ(controlsIn(shown, sliderClass), sliderRow ? 1u : 0u);
                EXPECT_EQ(controlsIn(shown, switchClass), switchRow ? 1u : 0u);
            }
        }
        // The header text must also survive the cells being handed out again.
        EXPECT_EQ(app->editorCells()[1][0].text, "Alarm Volume");
    }
}

// The editor has its two sections whatever the Clock would answer: the
// sections hook never asks it.
class EditorSections : public AlarmEditor {
protected:
    // A static counter lets the plain function used as the method count calls without any instance
    // state.
    static inline int clockAsked = 0;
    static NSInteger clockSections(id, SEL, id) {
        ++clockAsked;
        return 1;
    }
    void SetUp() override {
        // Replaced before the base SetUp so the Clock's method is already the counting one when
        // the app starts; the type string q@:@ means an NSInteger result, self, _cmd and one
        // object argument.
        class_replaceMethod(objc_getClass("EditAlarmViewController"), "numberOfSectionsInTableView:"_sel,
                            reinterpret_cast<IMP>(&clockSections), "q@:@");
        AlarmEditor::SetUp();
    }
};

TEST_F(EditorSections, TheSectionsHookNeverAsksTheClock) {
    addClockAlarm("A0", 6);
    start();
    app->showEditViewForRow(0);
    app->runMainLoop();
    ASSERT_NE(app->editor(), nullptr);
    EXPECT_EQ(app->editorCells().size(), 2u);
    app->pressCancel();
    app->runMainLoop();
    app->pressAddButton();
    app->runMainLoop();
    EXPECT_EQ(app->editorCells().size(), 2u);
    // Both editors showed two sections while the replaced method, which answers 1, was never
    // called.
    EXPECT_EQ(clockAsked, 0);
}

}  // namespace
}  // namespace testing_support

namespace testing_support {
namespace {

// The proxy's tint reaches the bar that comes up with the editor.
TEST_F(AlarmEditor, TheEditorsOwnNavigationBarShowsTheAccentColour) {
    start();
    app->pressAddButton();
    app->runMainLoop();
    ASSERT_NE(app->editor(), nullptr);
    // This is the navigation controller's own bar, not the appearance proxy that the other tint
    // tests read.
    id bar = msg(msg(app->editor(), "navigationController"_sel), "navigationBar"_sel);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(UIColorComponents(msg(bar, "tintColor"_sel)), (UIColorRGBA{1.0, 0.231, 0.188, 1.0}));
}

}  // namespace
}  // namespace testing_support
