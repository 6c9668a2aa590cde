// The phone's three apps as processes of their own, on one device clock.
// The system shell runs from the start; the Clock app and the Settings app
// start at the first step addressed to them. After every step the other
// apps' main loops turn (so that a Darwin notification posted in one
// reaches the others through the device's mailboxes), and every request to
// end an app (BackBoardServices) ends that app's process; the next step
// addressed to it starts it again. The phone's conditions (steps/steps.h)
// reach every app that takes them: those running at once, the others as
// they start.
#pragma once

#include "device/app_process.h"
#include "device/scenario.h"

#include <steps/step.h>

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>

namespace sim {

// The phone path of the app's executable, which the device starts from the
// device root.
std::string appExecutable(Addressee app);

class PhoneApps {
public:
    // Starts the shell at `dayStart` (seconds into the day). With a
    // ringtone volume, the shell sets it quietly first, as a phone that was
    // already on.
    PhoneApps(double dayStart, std::ostream& out, std::optional<double> ringtoneVolume);
    ~PhoneApps();
    PhoneApps(const PhoneApps&) = delete;
    PhoneApps& operator=(const PhoneApps&) = delete;

    double now() const { return now_; }
    bool running(Addressee app) const { return apps_.contains(app); }

    // "[07:30:00] Device: <line>".
    void say(const std::string& line);

    // Carries out a step in the app (started first when it is not
    // running). Answers what the step needs when the app's screen does not
    // offer it; nothing happened then.
    std::optional<std::string> play(Addressee app, const std::string& command);

    // Time passes on the device clock, for every running app.
    void pass(double seconds);

    // The device's step that sets a condition of the phone ("ads fail"):
    // every app that takes the condition of that name follows it, from now
    // on and whenever it starts again.
    void setCondition(const steps::Step& condition);

    // Ends every app's input and waits for it; answers whether each ended
    // well (it tells of one that did not).
    bool finish();

private:
    AppProcess& started(Addressee app);
    AppReply send(Addressee app, const std::string& command);
    // Turns the main loops of the running apps but `except`, then ends
    // the apps whose end was asked for.
    void turnOthers(std::optional<Addressee> except);
    // Tells the requests to end an app made since the last look, as made
    // by `asking`, and remembers which apps to end.
    void noteRequests(Addressee asking);
    void endRequestedApps();

    std::ostream& out_;
    double now_;
    std::map<Addressee, std::unique_ptr<AppProcess>> apps_;
    size_t requestsSeen_ = 0;
    std::set<Addressee> toEnd_;
    std::map<std::string, std::string> conditions_;  // by name: the condition as written
};

}  // namespace sim
