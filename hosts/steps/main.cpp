// The main of every app of the phone (app_follower.h); each app's
// executable gives its own steps::thisApp.

#include "steps/app_follower.h"
#include "steps/apps.h"

#include <CoreFoundation/version_number.h>
#include <device/device_root.h>
#include <device/process_identity.h>
#include <objc/refcount.h>
#include <substrate/loader.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace steps;

// Builds the line the follower starts with. For an app named "Clock" with injected {"x", "y"} it
// gives "Clock starts; injected: x y."; with none injected it gives "Clock starts; nothing is
// injected."
std::string startLine(const AppIdentity& app, const std::vector<std::string>& injected) {
    std::string line = std::string(app.name) + " starts; ";
    if (injected.empty()) return line + "nothing is injected.";
    line += "injected:";
    for (const std::string& library : injected) line += " " + library;
    return line + ".";
}

// True for an empty line as well as for one of only white space. Each char is passed as unsigned
// char because std::isspace takes no negative values.
bool blank(const std::string& line) {
    return std::all_of(line.begin(), line.end(), [](unsigned char c) { return std::isspace(c); });
}

// Reads stdin until end of input. Each non-blank line is read with Device reach, so any of the
// app's steps may be named. Each answer is "@done" or one of two "@refused" lines. Exceptions
// other than StepRefused and StepError leave this loop and reach main.
int follow(const AppIdentity& app, AppFollower& follower) {
    for (std::string line; std::getline(std::cin, line);) {
        if (blank(line)) continue;
        try {
            // A fresh pool for each step, so objects autoreleased while performing a step are
            // released before the answer line.
            objc::AutoreleasePool pool;
            follower.perform(readStep(app.addressee, line, Reach::Device));
            std::cout << "@done" << std::endl;
        } catch (const StepRefused& refused) {
            std::cout << "@refused " << refused.needs << std::endl;
        } catch (const StepError&) {
            std::cout << "@refused a command that " << app.name << " knows" << std::endl;
        }
    }
    return 0;
}

int run(const AppIdentity& app, int argc, char** argv) {
    objc::AutoreleasePool pool;
    device::setProcessIdentity(app.bundleIdentifier, app.executableName);
    thisApp.prepare();
    CoreFoundation::readVersionNumberFromDevice();
    std::vector<std::string> injected = substrate::loadInjectedLibraries();

    // argv[1] is the device's time of day at the start, in seconds (0 when absent). A value that
    // is not a number makes std::stod throw, which main turns into exit status 1.
    double dayStart = argc > 1 ? std::stod(argv[1]) : 0;
    std::unique_ptr<AppFollower> follower = thisApp.follower(std::cout, dayStart);
    // The remaining arguments are Condition steps, performed before start so the app takes them
    // before its first screen. A StepError here ends the process through main.
    for (int i = 2; i < argc; ++i) follower->perform(readStep(app.addressee, argv[i], Reach::Condition));
    follower->start(startLine(app, injected));
    // Flushes the start output before follow blocks on stdin, so the reader sees it first.
    std::cout << std::flush;
    return follow(app, *follower);
}

}  // namespace

int main(int argc, char** argv) {
    const AppIdentity& app = identity(thisApp.addressee);
    // Without a device root the app ends at once with status 1, naming the variable that sets it.
    if (device::root().empty()) {
        std::cerr << app.name << ": no device root; " << device::rootVariable << " names it." << std::endl;
        return 1;
    }
    try {
        return run(app, argc, argv);
    } catch (const std::exception& error) {
        std::cerr << app.name << ": " << error.what() << std::endl;
        return 1;
    }
}
