// The device: lays out a fresh phone, installs the package, writes what the
// user set up before the alarm (Morrowbell 2's settings, the Clock's alarm,
// the ringer switch), starts the system shell and plays the alarm's road in
// it, then tells what the settings file holds.

#include "device/alarm_road.h"
#include "device/app_process.h"
#include "device/clock_alarm.h"
#include "device/morrowbell_settings.h"
#include "device/options.h"
#include "device/package_install.h"
#include "device/phone_root.h"
#include "device/phone_system.h"

#include <SpringBoard/SpringBoardControls.h>
#include <device/system_log.h>
#include <objc/refcount.h>

#include <cstdio>
#include <exception>
#include <iostream>
#include <span>
#include <string>
#include <vector>

namespace {

std::string yesNo(bool value) {
    return value ? "yes" : "no";
}

std::string volumeText(double volume) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", volume);
    return text;
}

void tellSetup(const sim::DeviceOptions& options, const sim::ClockAlarm& alarm) {
    char time[8];
    std::snprintf(time, sizeof time, "%02ld:%02ld", alarm.hour, alarm.minute);
    std::cout << "Clock alarm: \"" << alarm.title << "\" at " << time << " (" << alarm.identifier << ")\n"
              << "Morrowbell 2: " << (options.enabled ? "on" : "off") << "; this alarm's volume "
              << volumeText(options.volume) << ", vibrates with the ringer on: " << yesNo(options.vibrateRing)
              << ", when muted: " << yesNo(options.vibrateSilent) << "\n"
              << "Ringer switch: " << (options.ringerMuted ? "muted" : "on") << "\n\n";
}

int play(const sim::DeviceOptions& options) {
    objc::AutoreleasePool pool;
    sim::PhoneRoot root(options.root, options.keepRoot);
    std::cout << "Device root: " << root.path().string() << "\n";
    sim::layOutPhoneSystem(MB_STAGED_LAYOUT);
    sim::InstalledPackage package = sim::installPackage(MB_PACKAGE_FILE);
    std::cout << "Installed " << package.name << " " << package.version << ":\n";
    for (const std::string& file : package.files) std::cout << "  " << file << "\n";

    sim::ClockAlarm alarm = sim::scenarioAlarm();
    sim::addClockAlarm(alarm);
    sim::writeMorrowbellSettings(options.enabled,
                                 {alarm.identifier, options.volume, options.vibrateRing, options.vibrateSilent});
    SpringBoard::setRingerMuted(options.ringerMuted);
    tellSetup(options, alarm);
    std::cout.flush();

    int status = sim::runApp(MB_SPRINGBOARD_EXECUTABLE, sim::alarmRoad(options, alarm.identifier));
    std::cout << "\n";
    if (status != 0) std::cout << "SpringBoard ended with status " << status << ".\n";

    std::cout << "Settings file: " << sim::morrowbellSettingsPath << "\n";
    for (const std::string& line : sim::describeMorrowbellSettings(alarm.identifier)) std::cout << "  " << line << "\n";
    std::vector<std::string> log = device::systemLogLines();
    if (!log.empty()) std::cout << "System log:\n";
    for (const std::string& line : log) std::cout << "  " << line << "\n";
    if (root.staysAfterRun()) std::cout << "The device root stays at " << root.path().string() << "\n";
    return status == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    sim::DeviceOptions options;
    try {
        options = sim::parseOptions(std::span<char* const>(argv + 1, argc - 1));
    } catch (const sim::OptionError& error) {
        std::cerr << "device: " << error.what() << "\n\n" << sim::usage();
        return 2;
    }
    if (options.help) {
        std::cout << sim::usage();
        return 0;
    }
    try {
        return play(options);
    } catch (const std::exception& error) {
        std::cerr << "device: " << error.what() << "\n";
        return 1;
    }
}
