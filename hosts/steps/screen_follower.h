// What an app with a screen that the user looks at (the Clock, the Settings
// app) does with every step: it tells what the user did, stamped with the
// device's time of day ("[07:29:00] Clock: The user taps +."), then, after
// its main loop has turned, what the screen in front shows. A step that the
// screen refuses tells nothing; time passing tells the screen only when it
// changed.
#pragma once

#include "steps/app_follower.h"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace steps {

class ScreenFollower : public AppFollower {
public:
    void start(const std::string& startLine) override;

protected:
    // `appName` stamps what the app tells ("Clock"); the user looks at
    // `userName` ("the Clock").
    ScreenFollower(std::ostream& out, double dayStart, std::string appName, std::string userName);

    // Calls `function` on the step; after a user's step that told something,
    // turns the main loop and tells the screen.
    template <class Function>
    void follow(const Step& step, Function function) {
        bool user = step.definition->reach == Reach::Scenario;
        lookingAtStart_ = user && std::exchange(startShown_, false);
        told_ = false;
        function();
        if (!user || !told_) return;
        runMainLoop();
        tellScreen(false);
    }

    void say(const std::string& line);

    // The steps that every such app has: the device's time of day, which
    // the app's clock runs on to; the user's look at the screen.
    void followTime(const Step& step);
    void followLook();

    // Brings up the app's first screen.
    virtual void startApp() = 0;
    // Runs what is due on the main loop now, and tells what the phone did
    // outside the app's screen meanwhile.
    virtual void runMainLoop() = 0;
    // The screen in front, in lines a user would read.
    virtual std::vector<std::string> describeScreen() const = 0;

private:
    // What the screen shows now; with `onlyChanges`, only when it changed
    // since it was last told.
    void tellScreen(bool onlyChanges);

    std::ostream& out_;
    double dayStart_;
    std::string appName_;
    std::string userName_;
    std::vector<std::string> shown_;
    bool startShown_ = false;  // until the first user's step: the start told the screen
    bool lookingAtStart_ = false;
    bool told_ = false;
};

}  // namespace steps
