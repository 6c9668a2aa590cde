// An app of the phone as the device runs it. Every app's process has one
// main (main.cpp): it starts as the phone starts the app (its identity, its
// own classes, the Core Foundation version, the injection), takes the
// phone's conditions that the device gives on its command line, brings up
// the app's first screen, then follows the device's steps on its standard
// input, one a line, until the input ends. The app tells on its standard
// output what the user did and what its screen shows, stamped with the
// device's time of day; every step ends with a line "@done", or
// "@refused <what the step needs>" when the screen does not offer it
// (nothing happened then), or "@refused a command that <app> knows" for a
// line that is no step of the app (steps.h).
//
// Command line: the device's time of day in seconds as the app starts,
// then one argument per condition of the phone ("ads fail").
#pragma once

#include "steps/step.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace steps {

class AppFollower {
public:
    virtual ~AppFollower() = default;
    // Brings up the app's first screen; tells `startLine`, then the screen.
    virtual void start(const std::string& startLine) = 0;
    // Performs one of the app's steps; before start(), only a condition.
    // Throws StepRefused.
    virtual void perform(const Step& step) = 0;
};

struct AppDefinition {
    Addressee addressee;
    // Registers the app's own classes and sets up what the app has before
    // anything is injected into it.
    void (*prepare)();
    // The app's follower, which tells on `out`; `dayStart` is the device's
    // time of day (seconds) as the app starts.
    std::unique_ptr<AppFollower> (*follower)(std::ostream& out, double dayStart);
};

// An AppDefinition's `follower` for a follower made from those two.
template <class Follower>
std::unique_ptr<AppFollower> makeFollower(std::ostream& out, double dayStart) {
    return std::make_unique<Follower>(out, dayStart);
}

// Each app's executable defines its own.
extern const AppDefinition thisApp;

}  // namespace steps
