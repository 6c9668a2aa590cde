// The Settings app as the device runs it: it starts as the phone starts an
// app (its identity, its own classes, the Core Foundation version, the
// injection), brings up the root list, then follows the device's commands
// on its standard input. Its one argument is the device's time of day, in
// seconds, as it starts.

#include "app/command_follower.h"

#include <CoreFoundation/version_number.h>
#include <Foundation/NSBundle.h>
#include <Settings/App.h>
#include <Settings/Settings.h>
#include <device/device_root.h>
#include <device/process_identity.h>
#include <objc/refcount.h>
#include <substrate/loader.h>

#include <exception>
#include <iostream>
#include <string>
#include <vector>

namespace {

std::string startLine(const std::vector<std::string>& injected) {
    if (injected.empty()) return "Settings starts; nothing is injected.";
    std::string line = "Settings starts; injected:";
    for (const std::string& library : injected) line += " " + library;
    return line + ".";
}

int run(double dayStart) {
    objc::AutoreleasePool pool;
    device::setProcessIdentity("com.apple.Preferences", "Preferences");
    NSBundleSetMainBundlePath("/Applications/Preferences.app");
    SettingsRegisterClasses();
    CoreFoundation::readVersionNumberFromDevice();
    std::vector<std::string> injected = substrate::loadInjectedLibraries();

    Settings::App app;
    app.runMainLoop();
    return sim::followSettingsCommands(std::cin, std::cout, app, dayStart, startLine(injected));
}

}  // namespace

int main(int argc, char** argv) {
    if (device::root().empty()) {
        std::cerr << "Settings: no device root; " << device::rootVariable << " names it." << std::endl;
        return 1;
    }
    try {
        return run(argc > 1 ? std::stod(argv[1]) : 0);
    } catch (const std::exception& error) {
        std::cerr << "Settings: " << error.what() << std::endl;
        return 1;
    }
}
