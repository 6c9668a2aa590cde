/*
 * Implements ScreenFollower's start and output. say stamps each line with dayStart_ plus the main
 * loop's current time. tellScreen keeps the last screen it told in shown_, so that time passing
 * can tell only a screen that changed.
 */
#include "steps/screen_follower.h"

#include "steps/arguments.h"

#include <device/time_stamp.h>
#include <dispatch/main_loop.h>

namespace steps {

ScreenFollower::ScreenFollower(std::ostream& out, double dayStart, std::string appName, std::string userName)
    : out_(out), dayStart_(dayStart), appName_(std::move(appName)), userName_(std::move(userName)) {}

// The screen is told in full at start. startShown_ lets follow() treat the first user step as
// looking at that screen.
void ScreenFollower::start(const std::string& startLine) {
    startApp();
    runMainLoop();
    say(startLine);
    tellScreen(false);
    startShown_ = true;
}

void ScreenFollower::say(const std::string& line) {
    out_ << device::timeStamp(dayStart_ + dispatch::now()) << " " << appName_ << ": " << line << "\n";
    told_ = true;
}

void ScreenFollower::followTime(const Step& step) {
    // Runs the main loop up to the given time of day. For example, dayStart_ 25200, now 60 and
    // argument 25320 run it for 60 seconds.
    dispatch::runFor(number(step.argument(0)) - dayStart_ - dispatch::now());
    runMainLoop();
    tellScreen(true);
}

void ScreenFollower::followLook() {
    // On the first user step after start, the screen was just told, so nothing is said. told_ then
    // stays false and follow() does not tell the screen again.
    if (lookingAtStart_) return;
    say("The user looks at " + userName_ + ".");
}

void ScreenFollower::tellScreen(bool onlyChanges) {
    std::vector<std::string> screen = describeScreen();
    if (onlyChanges && screen == shown_) return;
    if (onlyChanges) say("The screen changes.");
    for (const std::string& line : screen) out_ << "    " << line << "\n";
    shown_ = std::move(screen);
}

}  // namespace steps
