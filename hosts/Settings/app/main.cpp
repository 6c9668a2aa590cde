// The Settings app as the device runs it: it starts as the phone starts an
// app (its identity, its own classes, the Core Foundation version, the
// injection), brings up the root list, then follows the device's commands
// on its standard input.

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

int run() {
    objc::AutoreleasePool pool;
    device::setProcessIdentity("com.apple.Preferences", "Preferences");
    NSBundleSetMainBundlePath("/Applications/Preferences.app");
    SettingsRegisterClasses();
    CoreFoundation::readVersionNumberFromDevice();
    std::vector<std::string> injected = substrate::loadInjectedLibraries();

    Settings::App app;
    app.runMainLoop();
    std::cout << startLine(injected) << std::endl;
    return sim::followSettingsCommands(std::cin, std::cout, app);
}

}  // namespace

int main() {
    if (device::root().empty()) {
        std::cerr << "Settings: no device root; " << device::rootVariable << " names it." << std::endl;
        return 1;
    }
    try {
        return run();
    } catch (const std::exception& error) {
        std::cerr << "Settings: " << error.what() << std::endl;
        return 1;
    }
}
