#include "app/command_follower.h"

#include "app/shell_commands.h"

#include <Celestial/AVSystemControllerControls.h>
#include <SpringBoard/SBAlarmAlertItem.h>
#include <dispatch/main_loop.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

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

// Carries out one command; false for one it does not know.
bool follow(const std::string& name, const std::string& argument, SpringBoard::Shell& shell, Narrator& narrator) {
    std::optional<double> value = number(argument);
    if (name == commands::setRingtoneVolume && value) {
        Celestial::setVolumeForCategory("Ringtone", static_cast<float>(*value));
    } else if (name == commands::showRingtoneVolume && argument.empty()) {
        narrator.tellRingtoneVolume();
    } else if (name == commands::fireAlarm && !argument.empty()) {
        shell.fireAlarmNotification(argument);
    } else if (name == commands::wait && value && *value >= 0) {
        dispatch::runFor(*value);
    } else if (name == commands::dismiss && argument.empty()) {
        narrator.say("The user dismisses the alarm.");
        shell.dismissAlarm();
    } else if (name == commands::snooze && argument.empty()) {
        narrator.say("The user snoozes the alarm; it rings again in " + minutesText(SpringBoard::snoozeSeconds) + ".");
        shell.snoozeAlarm();
    } else {
        return false;
    }
    shell.runMainLoop();
    return true;
}

}  // namespace

int followCommands(std::istream& in, SpringBoard::Shell& shell, Narrator& narrator) {
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string name, argument, extra;
        words >> name >> argument >> extra;
        if (name.empty()) continue;
        if (!extra.empty() || !follow(name, argument, shell, narrator)) {
            std::cerr << "SpringBoard: unknown command: " << line << std::endl;
            return 1;
        }
    }
    return 0;
}

}  // namespace sim
