#include "app/command_follower.h"

#include "app/clock_commands.h"

#include <Foundation/NSString.h>
#include <dispatch/main_loop.h>
#include <objc/message.h>
#include <objc/refcount.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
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

std::optional<NSInteger> index(const std::string& text) {
    std::optional<double> value = number(text);
    if (!value || *value != std::floor(*value)) return std::nullopt;
    return static_cast<NSInteger>(*value);
}

// "06:45" on a 24-hour clock.
std::optional<std::pair<NSInteger, NSInteger>> timeOfDay(const std::string& text) {
    unsigned hour = 0, minute = 0;
    char extra = 0;
    if (std::sscanf(text.c_str(), "%2u:%2u%c", &hour, &minute, &extra) != 2 || hour > 23 || minute > 59)
        return std::nullopt;
    return std::pair{NSInteger(hour), NSInteger(minute)};
}

std::optional<bool> onOff(const std::string& text) {
    if (text == "on") return true;
    if (text == "off") return false;
    return std::nullopt;
}

void tellRows(const Clock::App& app, std::ostream& out) {
    std::vector<Clock::AlarmRow> rows = app.rows();
    out << "The list shows " << rows.size() << (rows.size() == 1 ? " alarm" : " alarms")
        << (app.editing() ? " (editing)." : ".") << "\n";
    for (size_t i = 0; i < rows.size(); ++i)
        out << "  " << i << ": " << rows[i].time << " " << rows[i].title << " " << (rows[i].on ? "on" : "off") << "\n";
}

void tellEditor(const Clock::App& app, std::ostream& out) {
    if (!app.editor()) {
        out << "No editor is open.\n";
        return;
    }
    out << "The editor shows:\n";
    std::vector<std::vector<Clock::CellTexts>> sections = app.editorCells();
    for (size_t s = 0; s < sections.size(); ++s)
        for (size_t r = 0; r < sections[s].size(); ++r)
            out << "  " << s << "." << r << ": " << sections[s][r].text
                << (sections[s][r].detail.empty() ? "" : " | " + sections[s][r].detail) << "\n";
    out << "  controls: " << app.editorControls("UISlider").size() << " slider(s), "
        << app.editorControls("UISwitch").size() << " switch(es)\n";
}

// The store adds the alarm; the list shows it at its next reload.
void addAlarm(NSInteger hour, NSInteger minute, const std::string& title, Clock::App& app) {
    objc::AutoreleasePool pool;
    objc::Strong<objc_object> alarm = objc::adopt(msg(objc_getClass("Alarm"), "new"_sel));
    msg<void>(alarm, "setHour:"_sel, hour);
    msg<void>(alarm, "setMinute:"_sel, minute);
    if (!title.empty()) msg<void>(alarm, "setTitle:"_sel, NSStringFromStd(title).get());
    msg<void>(msg(objc_getClass("AlarmManager"), "sharedManager"_sel), "addAlarm:active:"_sel, alarm.get(), YES);
    msg<void>(app.alarmList(), "reloadState"_sel);
}

bool editorOpen(const Clock::App& app, std::ostream& out) {
    if (app.editor()) return true;
    out << "No editor is open.\n";
    return false;
}

// Carries out one command; false for one it does not know.
bool follow(const std::vector<std::string>& words, const std::string& rest, Clock::App& app, std::ostream& out) {
    const std::string& name = words[0];
    std::string argument = words.size() > 1 ? words[1] : "";
    size_t count = words.size();
    if (name == commands::addAlarm && count >= 2 && timeOfDay(argument)) {
        auto [hour, minute] = *timeOfDay(argument);
        addAlarm(hour, minute, rest, app);
    } else if (name == commands::newAlarm && count == 1) {
        app.pressAddButton();
    } else if ((name == commands::openEditor || name == commands::tapRow) && count == 2 && index(argument)) {
        if (name == commands::openEditor) app.showEditViewForRow(*index(argument));
        else app.tapRow(*index(argument));
    } else if (name == commands::edit && count == 1) {
        app.pressEditButton();
    } else if (name == commands::pressToolbar && count == 2 && index(argument) && *index(argument) >= 0) {
        if (!app.pressToolbarItem(static_cast<size_t>(*index(argument)))) out << "No toolbar item " << argument << ".\n";
    } else if (name == commands::setTime && count == 2 && timeOfDay(argument)) {
        if (editorOpen(app, out)) app.setEditorTime(timeOfDay(argument)->first, timeOfDay(argument)->second);
    } else if (name == commands::setSnooze && count == 2 && onOff(argument)) {
        if (editorOpen(app, out)) app.setEditorSnooze(*onOff(argument));
    } else if (name == commands::setVolume && count == 2 && number(argument)) {
        if (editorOpen(app, out) && !app.setEditorSlider(static_cast<float>(*number(argument))))
            out << "The editor has no volume slider.\n";
    } else if (name == commands::setSwitch && count == 3 && index(argument) && *index(argument) >= 0 && onOff(words[2])) {
        if (editorOpen(app, out) && !app.setEditorSwitch(static_cast<size_t>(*index(argument)), *onOff(words[2])))
            out << "The editor has no switch " << argument << ".\n";
    } else if (name == commands::done && count == 1) {
        if (editorOpen(app, out)) app.pressDone();
    } else if (name == commands::cancel && count == 1) {
        if (editorOpen(app, out)) app.pressCancel();
    } else if (name == commands::list && count == 1) {
        tellRows(app, out);
    } else if (name == commands::showEditor && count == 1) {
        tellEditor(app, out);
    } else if (name == commands::wait && count == 2 && number(argument) && *number(argument) >= 0) {
        dispatch::runFor(*number(argument));
    } else {
        return false;
    }
    app.runMainLoop();
    return true;
}

}  // namespace

int followClockCommands(std::istream& in, std::ostream& out, Clock::App& app) {
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream stream(line);
        std::vector<std::string> words;
        for (std::string word; stream >> word;) words.push_back(word);
        if (words.empty()) continue;
        if (words[0] == commands::quit && words.size() == 1) break;
        // The rest of the line after the first two words (an alarm's title).
        std::string rest;
        for (size_t i = 2; i < words.size(); ++i) rest += (rest.empty() ? "" : " ") + words[i];
        bool known = words[0] == commands::addAlarm || words.size() <= 3;
        if (!known || !follow(words, rest, app, out)) {
            std::cerr << "Clock: unknown command: " << line << std::endl;
            return 1;
        }
        out << std::flush;
    }
    return 0;
}

}  // namespace sim
