// The device: lays out a fresh phone with the package installed, sets the
// phone up as the user left it (the ringer switch, Morrowbell 2's master
// switch), starts the system shell and plays a scenario through the phone's
// apps, each a process of its own; then tells what the settings file and
// the system log hold.

#include "device/interruption.h"
#include "device/morrowbell_settings.h"
#include "device/options.h"
#include "device/package_install.h"
#include "device/phone_apps.h"
#include "device/phone_root.h"
#include "device/scenario.h"
#include "device/scenario_player.h"

#include <SpringBoard/SpringBoardControls.h>
#include <device/system_log.h>
#include <objc/refcount.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The time of day as the play begins.
constexpr double dayStart = 7 * 3600 + 29 * 60;

struct ScenarioFile {
    std::filesystem::path path;
    std::string shownName;  // as the user named it, or as it ships
};

ScenarioFile scenarioFile(const sim::DeviceOptions& options) {
    std::string named = options.scenario.value_or("alarm-road");
    if (named.find('/') == std::string::npos && !named.ends_with(".txt"))
        return {std::filesystem::path(MB_SCENARIO_FOLDER) / (named + ".txt"), "sim/scenarios/" + named + ".txt"};
    return {named, named};
}

std::string onOff(bool value) {
    return value ? "on" : "off";
}

// What "${name}" stands for in a scenario.
std::map<std::string, std::string> scenarioValues(const sim::DeviceOptions& options) {
    char volume[16];
    std::snprintf(volume, sizeof volume, "%.2f", options.volume);
    return {{"volume", volume},
            {"vibrate-ring", onOff(options.vibrateRing)},
            {"vibrate-silent", onOff(options.vibrateSilent)},
            {"answer", options.answer == sim::Answer::Snooze ? "snooze" : "dismiss"}};
}

// Says which options that fill in "${name}" the scenario never uses.
void tellUnusedValues(const sim::DeviceOptions& options, const ScenarioFile& scenario,
                      const std::vector<std::string>& lines) {
    for (const auto& [name, value] : scenarioValues(options)) {
        if (!options.given.contains("--" + name)) continue;
        std::string placeholder = "${" + name + "}";
        bool used = false;
        for (const std::string& line : lines) used = used || line.find(placeholder) != std::string::npos;
        if (!used)
            std::cerr << "device: --" << name << " plays no part in " << scenario.shownName << ", which has no "
                      << placeholder << "\n";
    }
}

// The story's own words: the comment lines that open the file.
void tellStory(const ScenarioFile& scenario, const std::vector<std::string>& lines) {
    std::cout << "Scenario: " << scenario.shownName << "\n";
    for (const std::string& line : lines) {
        if (!line.starts_with("#")) break;
        std::cout << "  " << (line.starts_with("# ") ? line.substr(2) : line.substr(1)) << "\n";
    }
    std::cout << "\n";
}

int play(const sim::DeviceOptions& options) {
    objc::AutoreleasePool pool;
    ScenarioFile scenario = scenarioFile(options);
    std::vector<std::string> lines = sim::readScenarioLines(scenario.path);
    tellUnusedValues(options, scenario, lines);
    sim::PhoneRoot root(MB_PHONE_IMAGE, options.root, options.keepRoot);
    std::cout << "Device root: " << root.path().string() << "\n";
    std::optional<sim::InstalledPackage> package = sim::installedPackage(MB_PACKAGE_NAME);
    if (!package) throw std::runtime_error("the installed phone lacks " MB_PACKAGE_NAME "; build again");
    std::cout << "Installed " << package->name << " " << package->version << ":\n";
    for (const std::string& file : package->files) std::cout << "  " << file << "\n";
    std::cout << "\n";
    tellStory(scenario, lines);

    SpringBoard::setRingerMuted(options.ringerMuted);
    if (options.enabled) sim::writeMorrowbellEnabled(*options.enabled);
    bool endedWell = false;
    {
        sim::PhoneApps phone(dayStart, std::cout, options.ringtoneVolume);
        try {
            sim::playScenario(lines, scenario.shownName, scenarioValues(options), phone);
        } catch (const sim::ScenarioError& error) {
            phone.finish();
            std::cout.flush();
            std::cerr << "device: " << error.what() << std::endl;
            return 1;
        }
        endedWell = phone.finish();
    }

    std::cout << "\nSettings file: " << sim::morrowbellSettingsPath << "\n";
    for (const std::string& line : sim::describeMorrowbellSettings()) std::cout << "  " << line << "\n";
    std::vector<std::string> log = device::systemLogLines();
    std::cout << (log.empty() ? "System log: empty\n" : "System log:\n");
    for (const std::string& line : log) std::cout << "  " << line << "\n";
    if (root.staysAfterRun()) std::cout << "The device root stays at " << root.path().string() << "\n";
    return endedWell ? 0 : 1;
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
        std::cout << sim::help();
        return 0;
    }
    sim::noteInterruptions();
    try {
        int status = play(options);
        sim::stopIfInterrupted();
        return status;
    } catch (const sim::Interrupted&) {
        std::cout.flush();
        sim::endByInterruption();
    } catch (const std::exception& error) {
        std::cout.flush();
        std::cerr << "device: " << error.what() << "\n";
        return 1;
    }
}
