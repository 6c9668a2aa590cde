// The Clock app as the device runs it: the user's hands on the Clock's
// screens, one function for each of the Clock's steps (steps/steps.h), and
// what the screen in front shows after each.

#include "app/screen_description.h"

#include <Clock/App.h>
#include <Clock/Clock.h>
#include <Foundation/NSArray.h>
#include <Foundation/NSString.h>
#include <MobileTimer/MobileTimer.h>
#include <UIKit/UIAlertView.h>
#include <UIKit/UIBarButtonItem.h>
#include <objc/message.h>
#include <objc/refcount.h>
#include <objc/runtime.h>
#include <steps/ad_network.h>
#include <steps/arguments.h>
#include <steps/perform.h>
#include <steps/screen_follower.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Clock::app {

namespace {

using steps::StepRefused;

// A screen as the user names it: its title, else what it is.
std::string screenName(id controller) {
    // A titled screen is quoted ("Add Alarm" gives "\"Add Alarm\""); an untitled one is named by
    // its class.
    std::string title = StdStringFromNSString(msg(controller, "title"_sel));
    return title.empty() ? std::string("a screen of ") + object_getClassName(controller) : "\"" + title + "\"";
}

// The button sending `action`, of the list's toolbar or navigation bar.
id listButton(const App& app, SEL action) {
    // The toolbar's items are searched before the navigation bar's right items, so the first
    // button with that action wins.
    std::vector<objc::Strong<objc_object>> items = NSArrayElements(msg(shownToolbar(app), "items"_sel));
    id navigationItem = msg(app.alarmList(), "navigationItem"_sel);
    for (const auto& item : NSArrayElements(msg(navigationItem, "rightBarButtonItems"_sel))) items.push_back(item);
    for (const auto& item : items)
        if (msg<SEL>(item, "action"_sel) == action) return item;
    return nil;
}

// Plays each device command on the App and reports to `out`; the base class drives the calls to
// perform, startApp, runMainLoop and describeScreen.
class Follower : public steps::ScreenFollower {
public:
    Follower(std::ostream& out, double dayStart) : ScreenFollower(out, dayStart, "Clock", "the Clock") {}

    void perform(const steps::Step& step) override {
        using Performer = Follower;
        // The table is static, built once from the Clock's step list, each entry bound to the
        // member function of that step.
        static constexpr steps::StepFunction<Follower> functions[] = {MB_CLOCK_STEPS(MB_STEP_FUNCTION)};
        follow(step, [&] { steps::perform(*this, functions, step); });
    }

private:
    // The App is built in place only when the app starts, after prepare has registered the classes
    // its constructor needs; App cannot be copied, hence the optional.
    void startApp() override { app_.emplace(); }
    // This and describeScreen need startApp to have run, as they use app_ unchecked.
    void runMainLoop() override { app_->runMainLoop(); }
    std::vector<std::string> describeScreen() const override { return describeClockScreen(*app_); }

    // --- the device's

    void time(const steps::Step& step) { followTime(step); }
    void ads(const steps::Step& step) { steps::followAdNetwork(step); }

    // --- the user's

    void show(const steps::Step&) { followLook(); }

    void openAlarm(const steps::Step& step) {
        // false: opening an alarm needs the list outside edit mode.
        NSInteger row = listRow(step.argument(0), false);
        say("The user taps the alarm in row " + step.argument(0) + ".");
        // listRow has already refused a row that is absent or off screen.
        app_->tapRow(row);
    }

    void volume(const steps::Step& step) {
        needEditor();
        // Without a slider in the editor's cells the step is refused, so nothing is said or
        // changed.
        if (app_->editorControls("UISlider").empty()) throw StepRefused{"the editor's volume slider on screen"};
        say("The user moves the volume slider to " + step.argument(0) + ".");
        app_->setEditorSlider(static_cast<float>(steps::number(step.argument(0))));
    }

    // Switches are counted in cell order: the first is Vibrate with Ringer, the second Vibrate
    // when Muted.
    void vibrateWithRinger(const steps::Step& step) { turnVibrationSwitch(0, "Vibrate with Ringer On", step); }
    void vibrateWhenMuted(const steps::Step& step) { turnVibrationSwitch(1, "Vibrate when Muted", step); }

    void done(const steps::Step&) {
        needEditor();
        say("The user taps Done in the editor.");
        app_->pressDone();
    }

    void cancel(const steps::Step&) {
        needEditor();
        say("The user taps Cancel in the editor.");
        app_->pressCancel();
    }

    void closeAd(const steps::Step&) {
        id covering = app_->coveringScreen();
        if (!covering) throw StepRefused{"an ad that covers the screen"};
        say("The user closes " + screenName(covering) + ".");
        app_->closeCoveringScreen();
    }

    void tap(const steps::Step& step) {
        needEditor();
        const std::string& text = step.argument(0);
        auto [section, row] = editorRow(text);
        say("The user taps the row \"" + text + "\".");
        app_->tapEditorRow(section, row);
    }

    void alarmTime(const steps::Step& step) {
        needEditor();
        say("The user turns the time picker to " + step.argument(0) + ".");
        // "06:45" gives 24300 seconds, 405 minutes, so hour 405 / 60 = 6 and minute 405 % 60 = 45.
        auto minutes = static_cast<NSInteger>(steps::secondsOfDay(step.argument(0)) / 60);
        // A picker that cannot be touched is reported but not refused: the step has already been
        // said.
        if (!app_->setEditorTime(minutes / 60, minutes % 60)) say("The time picker does not move.");
    }

    void scroll(const steps::Step& step) {
        // The editor, when open, is the screen in front; otherwise the list must be.
        if (app_->editor()) needEditor();
        else needList();
        bool down = steps::isDown(step.argument(0));
        // At the end already, the step is refused before anything is said, as nothing moved.
        if (!app_->scrollPage(down))
            throw StepRefused{down ? "rows below the last one shown" : "rows above the first one shown"};
        say("The user scrolls " + step.argument(0) + ".");
    }

    void edit(const steps::Step&) {
        needList();
        // The button's label is read before the press: while editing it reads Done.
        say(std::string("The user taps ") + (app_->editing() ? "Done" : "Edit") + ".");
        app_->pressEditButton();
    }

    void add(const steps::Step&) {
        needList();
        say("The user taps +.");
        app_->pressAddButton();
    }

    void select(const steps::Step& step) {
        // true: selecting needs the list in edit mode.
        NSInteger row = listRow(step.argument(0), true);
        say("The user taps the alarm in row " + step.argument(0) + ".");
        app_->tapRow(row);
    }

    void selectAll(const steps::Step&) { pressToolbarButton("select", "selectAll"_sel); }
    void editAll(const steps::Step&) { pressToolbarButton("edit", "editAll"_sel); }
    void removeAll(const steps::Step&) { pressToolbarButton("remove", "removeAll"_sel); }

    void alert(const steps::Step& step) {
        const std::string& title = step.argument(0);
        std::vector<objc::Strong<UIAlertView>> alerts = UIKit::UIAlertViewVisibleAlerts();
        if (alerts.empty()) throw StepRefused{"an alert on screen"};
        // The last visible alert is the one taken as on screen.
        UIAlertView* shown = alerts.back();
        std::string offered;
        for (size_t i = 0; i < shown->buttonTitles.size(); ++i) {
            std::string button = StdStringFromNSString(shown->buttonTitles[i]);
            if (button == title) {
                say("The user taps \"" + title + "\" in the alert.");
                UIKit::tapAlertViewButton(shown, static_cast<NSInteger>(i));
                return;
            }
            // The titles are gathered for the refusal: buttons Cancel and Remove give "\"Cancel\"
            // or \"Remove\"".
            offered += (offered.empty() ? "\"" : " or \"") + button + "\"";
        }
        throw StepRefused{"a button of the alert: " + offered};
    }

    void toggleAll(const steps::Step&) {
        needList();
        // The toggle-all button is found by its action, in the toolbar or the navigation bar.
        id button = listButton(*app_, "alarmToggleButtonPressed"_sel);
        if (!button) throw StepRefused{"the list's toggle-all button (shown while \"Toggle All Alarms\" is on)"};
        say("The user taps the toggle-all button.");
        UIKit::pressBarButtonItem(button);
    }

    void rowSwitch(const steps::Step& step) {
        NSInteger row = listRow(step.argument(0), false);
        say("The user turns the alarm in row " + step.argument(0) + " " + step.argument(1) + ".");
        app_->setAlarmSwitch(row, steps::isOn(step.argument(1)));
    }

    // --- what the steps share

    void turnVibrationSwitch(size_t index, const char* label, const steps::Step& step) {
        needEditor();
        // Index 1 needs at least two switches; fewer refuse the step.
        if (app_->editorControls("UISwitch").size() <= index)
            throw StepRefused{"the editor's vibration switches on screen"};
        say("The user turns \"" + std::string(label) + "\" " + step.argument(0) + ".");
        app_->setEditorSwitch(index, steps::isOn(step.argument(0)));
    }

    // The mass-edition toolbar's button that sends `action`.
    void pressToolbarButton(const char* name, SEL action) {
        needList();
        id button = listButton(*app_, action);
        if (!button) throw StepRefused{"the mass-edition toolbar (the list in edit mode, with mass edition on)"};
        say("The user taps the toolbar's " + std::string(name) + " button.");
        UIKit::pressBarButtonItem(button);
    }

    // A covering screen refuses any step meant for the screen below it.
    void needUncovered(const std::string& screen) {
        if (id covering = app_->coveringScreen())
            throw StepRefused{screen + ", which " + screenName(covering) + " covers (close-ad closes it)"};
    }

    void needList() {
        // The editor is checked first, so an open editor is named even when an ad or alert is also
        // up.
        if (app_->editor()) throw StepRefused{"the alarm list (the editor is open)"};
        needUncovered("the alarm list");
        // An alert up over the list refuses every list step.
        if (!UIKit::UIAlertViewVisibleAlerts().empty()) throw StepRefused{"the alarm list (an alert is up)"};
    }

    void needEditor() {
        if (!app_->editor()) throw StepRefused{"an open alarm editor"};
        needUncovered("the alarm editor");
    }

    // The row's index, when the list shows it, on screen, in the mode the
    // step needs.
    NSInteger listRow(const std::string& number, bool editing) {
        needList();
        if (app_->editing() != editing)
            throw StepRefused{editing ? "the list in edit mode" : "the list outside edit mode"};
        // Rows are counted from 1 by the user: "1" is index 0. A row of -1 turns into a huge
        // size_t below and is refused.
        NSInteger row = steps::rowNumber(number) - 1;
        std::vector<AlarmRow> rows = app_->rows();
        if (static_cast<size_t>(row) >= rows.size())
            throw StepRefused{"a row from 1 to " + std::to_string(rows.size()) + " of the list, not " + number};
        // A row that exists but is off screen is refused with a hint to scroll.
        if (!rows[row].shown) throw StepRefused{"row " + number + " on screen (it is off screen; scroll to it)"};
        return row;
    }

    // The section and row of the editor's first row on screen with that text.
    std::pair<NSInteger, NSInteger> editorRow(const std::string& text) {
        // Sections are searched in order, rows in order, so the first cell with that text wins.
        std::vector<std::vector<CellTexts>> sections = app_->editorCells();
        for (size_t section = 0; section < sections.size(); ++section)
            for (size_t row = 0; row < sections[section].size(); ++row)
                if (sections[section][row].text == text) return {NSInteger(section), NSInteger(row)};
        throw StepRefused{"a row \"" + text + "\" of the editor on screen"};
    }

    // Empty until startApp; every step uses it only after that.
    std::optional<App> app_;
};

void prepare() {
    // The model classes are registered before the Clock's own, as the App needs both.
    MobileTimerRegisterClasses();
    ClockRegisterClasses();
}

}  // namespace

}  // namespace Clock::app

// The Clock's entry for the step host: its addressee, the registration to run first, and the
// factory for its Follower.
const steps::AppDefinition steps::thisApp = {steps::Addressee::Clock, &Clock::app::prepare,
                                             &steps::makeFollower<Clock::app::Follower>};
