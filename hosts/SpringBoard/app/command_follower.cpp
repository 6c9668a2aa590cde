#include "app/command_follower.h"

#include "app/shell_commands.h"

#include <Celestial/AVSystemControllerControls.h>
#include <Foundation/NSArray.h>
#include <Foundation/NSString.h>
#include <MobileTimer/alarm_time.h>
#include <SpringBoard/SBAlarmAlertItem.h>
#include <SpringBoard/SpringBoardControls.h>
#include <device/app_commands.h>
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

std::optional<double> number(const std::string& text) {
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string minutesText(double seconds) {
    long minutes = std::lround(seconds / 60);
    return std::to_string(minutes) + (minutes == 1 ? " minute" : " minutes");
}

// The shell learns the Clock's alarms afresh when one fires: the Clock app
// may have changed them since the shell last read them.
int fireAlarmsAt(NSInteger hour, NSInteger minute, SpringBoard::Shell& shell) {
    objc::AutoreleasePool pool;
    id manager = msg(objc_getClass("AlarmManager"), "sharedManager"_sel);
    msg<void>(manager, "loadAlarms"_sel);
    msg<void>(manager, "loadScheduledNotifications"_sel);
    std::vector<objc::Strong<objc_object>> due;
    for (id alarm : NSArrayElements(msg(manager, "alarms"_sel)))
        if (msg<BOOL>(alarm, "isActive"_sel) && msg<NSInteger>(alarm, "hour"_sel) == hour &&
            msg<NSInteger>(alarm, "minute"_sel) == minute)
            due.emplace_back(alarm);
    for (const auto& alarm : due) shell.fireAlarmNotification(StdStringFromNSString(msg(alarm, "alarmID"_sel)));
    return static_cast<int>(due.size());
}

// Carries out one command. Answers what the step needs when the shell does
// not offer it now, nothing when it was carried out; throws for a command
// it does not know.
std::optional<std::string> follow(const std::string& name, const std::string& argument, SpringBoard::Shell& shell,
                                  Narrator& narrator) {
    std::optional<double> value = number(argument);
    if (name == commands::time && value) {
        narrator.runClockTo(*value);
    } else if (name == commands::setRingtoneVolume && value) {
        Celestial::setVolumeForCategory("Ringtone", static_cast<float>(*value));
    } else if (name == commands::showRingtoneVolume && argument.empty()) {
        narrator.tellRingtoneVolume();
    } else if (name == commands::alarmFires && MobileTimer::parseAlarmTime(argument)) {
        auto [hour, minute] = *MobileTimer::parseAlarmTime(argument);
        if (fireAlarmsAt(hour, minute, shell) == 0) return "an alarm of the Clock set for " + argument + " that is on";
    } else if (name == commands::ringer && (argument == "on" || argument == "muted")) {
        narrator.say("The user flips the ringer switch: " + std::string(argument == "on" ? "ringer on." : "muted."));
        SpringBoard::setRingerMuted(argument == "muted");
    } else if ((name == commands::dismiss || name == commands::snooze) && argument.empty()) {
        if (shell.activeAlertItems() == 0) return "an alarm that rings, to " + name;
        if (name == commands::dismiss) {
            narrator.say("The user dismisses the alarm.");
            shell.dismissAlarm();
        } else {
            narrator.say("The user snoozes the alarm; it rings again in " + minutesText(SpringBoard::snoozeSeconds) +
                         ".");
            shell.snoozeAlarm();
        }
    } else {
        throw std::invalid_argument(name);
    }
    shell.runMainLoop();
    return std::nullopt;
}

}  // namespace

int followCommands(std::istream& in, SpringBoard::Shell& shell, Narrator& narrator) {
    return device::followCommandLines(in, std::cout, "SpringBoard", [&](const std::string& line) {
        std::istringstream words(line);
        std::string name, argument, extra;
        words >> name >> argument >> extra;
        if (!extra.empty()) throw std::invalid_argument(name);
        if (std::optional<std::string> refused = follow(name, argument, shell, narrator))
            throw device::StepRefused{*refused};
    });
}

}  // namespace sim
