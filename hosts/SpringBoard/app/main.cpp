// The system shell as the device runs it: it starts as the phone's shell
// does (its identity, its own classes and the Clock's, the Core Foundation
// version, the injection), then follows the device's commands on its
// standard input and tells on its standard output what it shows. Its one
// argument is the device's time of day, in seconds, as it starts.

#include "app/command_follower.h"
#include "app/narrator.h"

#include <CoreFoundation/version_number.h>
#include <MobileTimer/MobileTimer.h>
#include <SpringBoard/Shell.h>
#include <SpringBoard/SpringBoard.h>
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
    if (injected.empty()) return "SpringBoard starts; nothing is injected.";
    std::string line = "SpringBoard starts; injected:";
    for (const std::string& library : injected) line += " " + library;
    return line + ".";
}

int run(double dayStart) {
    objc::AutoreleasePool pool;
    device::setProcessIdentity("com.apple.springboard", "SpringBoard");
    MobileTimerRegisterClasses();
    SpringBoardRegisterClasses();
    CoreFoundation::readVersionNumberFromDevice();
    std::vector<std::string> injected = substrate::loadInjectedLibraries();

    SpringBoard::Shell shell;
    sim::Narrator narrator(shell, std::cout, dayStart);
    narrator.say(startLine(injected));
    return sim::followCommands(std::cin, shell, narrator);
}

}  // namespace

int main(int argc, char** argv) {
    if (device::root().empty()) {
        std::cerr << "SpringBoard: no device root; " << device::rootVariable << " names it." << std::endl;
        return 1;
    }
    try {
        return run(argc > 1 ? std::stod(argv[1]) : 0);
    } catch (const std::exception& error) {
        std::cerr << "SpringBoard: " << error.what() << std::endl;
        return 1;
    }
}
