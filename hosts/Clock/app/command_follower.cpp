#include "app/command_follower.h"

#include "app/clock_commands.h"
#include "app/screen_description.h"

#include <Foundation/NSArray.h>
#include <Foundation/NSString.h>
#include <MobileTimer/alarm_time.h>
#include <UIKit/UIAlertView.h>
#include <UIKit/UIBarButtonItem.h>
#include <device/app_commands.h>
#include <device/time_stamp.h>
#include <dispatch/main_loop.h>
#include <objc/message.h>
#include <objc/refcount.h>
#include <objc/runtime.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace sim {

namespace {

namespace commands = clock_commands;

std::optional<double> number(const std::string& text) {
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

// A row as the user counts it, from 1.
std::optional<NSInteger> rowNumber(const std::string& text) {
    std::optional<double> value = number(text);
    if (!value || *value != std::floor(*value) || *value < 1) return std::nullopt;
    return static_cast<NSInteger>(*value);
}

std::optional<bool> onOff(const std::string& text) {
    if (text == "on") return true;
    if (text == "off") return false;
    return std::nullopt;
}

using Refused = device::StepRefused;

// A screen as the user names it: its title, else what it is.
std::string screenName(id controller) {
    std::string title = StdStringFromNSString(msg(controller, "title"_sel));
    return title.empty() ? std::string("a screen of ") + object_getClassName(controller) : "\"" + title + "\"";
}

void collect(id view, Class cls, std::vector<objc::Strong<objc_object>>& found) {
    for (id subview : NSArrayElements(msg(view, "subviews"_sel))) {
        if (objc_isKindOfClass(subview, cls)) found.emplace_back(subview);
        collect(subview, cls, found);
    }
}

// The button sending `action`, of the list's toolbar or navigation bar.
id listButton(const Clock::App& app, SEL action) {
    std::vector<objc::Strong<objc_object>> items;
    std::vector<objc::Strong<objc_object>> toolbars;
    collect(msg(app.alarmList(), "view"_sel), objc_getClass("UIToolbar"), toolbars);
    for (const auto& toolbar : toolbars)
        if (!msg<BOOL>(toolbar, "isHidden"_sel))
            for (const auto& item : NSArrayElements(msg(toolbar, "items"_sel))) items.push_back(item);
    id navigationItem = msg(app.alarmList(), "navigationItem"_sel);
    for (const auto& item : NSArrayElements(msg(navigationItem, "rightBarButtonItems"_sel))) items.push_back(item);
    for (const auto& item : items)
        if (msg<SEL>(item, "action"_sel) == action) return item;
    return nil;
}

class Follower {
public:
    Follower(std::ostream& out, Clock::App& app, double dayStart) : out_(out), app_(app), dayStart_(dayStart) {}

    void say(const std::string& line) { out_ << device::timeStamp(dayStart_ + dispatch::now()) << " Clock: " << line << "\n"; }

    // What the screen shows now; with `onlyChanges`, only when it changed
    // since it was last shown.
    void show(bool onlyChanges) {
        std::vector<std::string> screen = describeClockScreen(app_);
        if (onlyChanges && screen == shown_) return;
        if (onlyChanges) say("The screen changes.");
        for (const std::string& line : screen) out_ << "    " << line << "\n";
        shown_ = std::move(screen);
    }

    // Throws Refused when the screen does not offer the step,
    // std::invalid_argument for a command it does not know.
    void follow(const std::vector<std::string>& words) {
        const std::string& name = words[0];
        std::string argument = words.size() > 1 ? words[1] : "";
        size_t count = words.size();
        if (name == commands::time && count == 2 && number(argument)) {
            dispatch::runFor(*number(argument) - dayStart_ - dispatch::now());
            app_.runMainLoop();
            show(true);
            return;
        }
        if (name == commands::show && count == 1) {
            if (!started_) {
                say("The user looks at the Clock.");
                show(false);
            }
            started_ = false;
            return;
        }
        started_ = false;
        if (name == commands::openAlarm && count == 2 && rowNumber(argument)) {
            NSInteger row = listRow(argument, false);
            say("The user taps the alarm in row " + argument + ".");
            app_.tapRow(row);
        } else if (name == commands::edit && count == 1) {
            needList();
            say(std::string("The user taps ") + (app_.editing() ? "Done" : "Edit") + ".");
            app_.pressEditButton();
        } else if (name == commands::add && count == 1) {
            needList();
            say("The user taps +.");
            app_.pressAddButton();
        } else if (name == commands::select && count == 2 && rowNumber(argument)) {
            NSInteger row = listRow(argument, true);
            say("The user taps the alarm in row " + argument + ".");
            app_.tapRow(row);
        } else if ((name == commands::selectAll || name == commands::editAll || name == commands::removeAll) &&
                   count == 1) {
            const char* action = name == commands::selectAll ? "selectAll" : name == commands::editAll ? "editAll" : "removeAll";
            needList();
            id button = listButton(app_, sel_registerName(action));
            if (!button) throw Refused{"the mass-edition toolbar (the list in edit mode, with mass edition on)"};
            say("The user taps the toolbar's " + name.substr(0, name.find('-')) + " button.");
            UIKit::pressBarButtonItem(button);
        } else if (name == commands::toggleAll && count == 1) {
            needList();
            id button = listButton(app_, "alarmToggleButtonPressed"_sel);
            if (!button) throw Refused{"the list's toggle-all button (shown while \"Toggle All Alarms\" is on)"};
            say("The user taps the toggle-all button.");
            UIKit::pressBarButtonItem(button);
        } else if (name == commands::alert && count >= 2) {
            std::string title = words[1];
            for (size_t i = 2; i < count; ++i) title += " " + words[i];
            pressAlertButton(title);
        } else if (name == commands::rowSwitch && count == 3 && rowNumber(argument) && onOff(words[2])) {
            NSInteger row = listRow(argument, false);
            say("The user turns the alarm in row " + argument + " " + words[2] + ".");
            app_.setAlarmSwitch(row, *onOff(words[2]));
        } else if (name == commands::volume && count == 2 && number(argument) && *number(argument) >= 0 &&
                   *number(argument) <= 1) {
            needEditor();
            if (app_.editorControls("UISlider").empty()) throw Refused{"the editor's volume slider on screen"};
            say("The user moves the volume slider to " + argument + ".");
            app_.setEditorSlider(static_cast<float>(*number(argument)));
        } else if ((name == commands::vibrateWithRinger || name == commands::vibrateWhenMuted) && count == 2 &&
                   onOff(argument)) {
            needEditor();
            size_t index = name == commands::vibrateWithRinger ? 0 : 1;
            if (app_.editorControls("UISwitch").size() <= index)
                throw Refused{"the editor's vibration switches on screen"};
            say("The user turns \"" + std::string(index == 0 ? "Vibrate with Ringer On" : "Vibrate when Muted") +
                "\" " + argument + ".");
            app_.setEditorSwitch(index, *onOff(argument));
        } else if (name == commands::alarmTime && count == 2 && MobileTimer::parseAlarmTime(argument)) {
            needEditor();
            say("The user turns the time picker to " + argument + ".");
            auto [hour, minute] = *MobileTimer::parseAlarmTime(argument);
            if (!app_.setEditorTime(hour, minute)) say("The time picker does not move.");
        } else if (name == commands::tap && count >= 2) {
            needEditor();
            std::string text = words[1];
            for (size_t i = 2; i < count; ++i) text += " " + words[i];
            auto [section, row] = editorRow(text);
            say("The user taps the row \"" + text + "\".");
            app_.tapEditorRow(section, row);
        } else if (name == commands::scroll && count == 2 && (argument == "down" || argument == "up")) {
            if (app_.editor()) needEditor();
            else needList();
            if (!app_.scrollPage(argument == "down"))
                throw Refused{argument == "down" ? "rows below the last one shown" : "rows above the first one shown"};
            say("The user scrolls " + argument + ".");
        } else if (name == commands::closeAd && count == 1) {
            id covering = app_.coveringScreen();
            if (!covering) throw Refused{"an ad that covers the screen"};
            say("The user closes " + screenName(covering) + ".");
            app_.closeCoveringScreen();
        } else if ((name == commands::done || name == commands::cancel) && count == 1) {
            needEditor();
            say(std::string("The user taps ") + (name == commands::done ? "Done" : "Cancel") + " in the editor.");
            if (name == commands::done) app_.pressDone();
            else app_.pressCancel();
        } else {
            throw std::invalid_argument(name);
        }
        app_.runMainLoop();
        show(false);
    }

private:
    void needUncovered(const std::string& screen) {
        if (id covering = app_.coveringScreen())
            throw Refused{screen + ", which " + screenName(covering) + " covers (" + commands::closeAd + " closes it)"};
    }

    void needList() {
        if (app_.editor()) throw Refused{"the alarm list (the editor is open)"};
        needUncovered("the alarm list");
        if (!UIKit::UIAlertViewVisibleAlerts().empty()) throw Refused{"the alarm list (an alert is up)"};
    }

    void needEditor() {
        if (!app_.editor()) throw Refused{"an open alarm editor"};
        needUncovered("the alarm editor");
    }

    // The row's index, when the list shows it, on screen, in the mode the
    // step needs.
    NSInteger listRow(const std::string& number, bool editing) {
        needList();
        if (app_.editing() != editing)
            throw Refused{editing ? std::string("the list in edit mode") : std::string("the list outside edit mode")};
        NSInteger row = *rowNumber(number) - 1;
        std::vector<Clock::AlarmRow> rows = app_.rows();
        if (static_cast<size_t>(row) >= rows.size())
            throw Refused{"a row from 1 to " + std::to_string(rows.size()) + " of the list, not " + number};
        if (!rows[row].shown) throw Refused{"row " + number + " on screen (it is off screen; scroll to it)"};
        return row;
    }

    // The section and row of the editor's first row on screen with that text.
    std::pair<NSInteger, NSInteger> editorRow(const std::string& text) {
        std::vector<std::vector<Clock::CellTexts>> sections = app_.editorCells();
        for (size_t section = 0; section < sections.size(); ++section)
            for (size_t row = 0; row < sections[section].size(); ++row)
                if (sections[section][row].text == text) return {NSInteger(section), NSInteger(row)};
        throw Refused{"a row \"" + text + "\" of the editor on screen"};
    }

    void pressAlertButton(const std::string& title) {
        std::vector<objc::Strong<UIAlertView>> alerts = UIKit::UIAlertViewVisibleAlerts();
        if (alerts.empty()) throw Refused{"an alert on screen"};
        UIAlertView* alert = alerts.back();
        std::string offered;
        for (size_t i = 0; i < alert->buttonTitles.size(); ++i) {
            std::string button = StdStringFromNSString(alert->buttonTitles[i]);
            if (button == title) {
                say("The user taps \"" + title + "\" in the alert.");
                UIKit::tapAlertViewButton(alert, static_cast<NSInteger>(i));
                return;
            }
            offered += (offered.empty() ? "\"" : " or \"") + button + "\"";
        }
        throw Refused{"a button of the alert: " + offered};
    }

    std::ostream& out_;
    Clock::App& app_;
    double dayStart_;
    std::vector<std::string> shown_;
    bool started_ = true;  // until the first step: the screen was just shown
};

}  // namespace

int followClockCommands(std::istream& in, std::ostream& out, Clock::App& app, double dayStart,
                        const std::string& startLine) {
    Follower follower(out, app, dayStart);
    follower.say(startLine);
    follower.show(false);
    out << std::flush;
    return device::followCommandLines(in, out, "Clock", [&](const std::string& line) {
        std::istringstream stream(line);
        std::vector<std::string> words;
        for (std::string word; stream >> word;) words.push_back(word);
        objc::AutoreleasePool pool;
        follower.follow(words);
    });
}

}  // namespace sim
