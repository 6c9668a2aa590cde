/*
 * Runs the phone's apps as child processes on a shared simulated clock and copies what they print
 * to out. An app starts on its first send, given the conditions set so far that it takes. After a
 * step an app accepts, or after time passes, every other running app is sent the new time.
 * Termination requests from the device's record are then read, announced and acted on.
 * requestsSeen_ keeps each request from being reported twice, and toEnd_ collects apps until
 * endRequestedApps kills them. finish, also called by the destructor, waits for the apps left and
 * reports nonzero statuses.
 */
#include "device/phone_apps.h"

#include <device/device_root.h>
#include <device/termination_requests.h>
#include <device/time_stamp.h>

#include <steps/apps.h>

#include <cstdio>
#include <set>
#include <vector>

namespace sim {

namespace {

const char* appName(Addressee app) {
    return steps::identity(app).name;
}

// Whether the app takes the condition of that name.
bool takes(Addressee app, const std::string& condition) {
    // Only definitions whose reach is Condition count. An app without that name, or with it as
    // another kind of step, does not take it.
    const steps::Definition* definition = steps::find(app, condition);
    return definition && definition->reach == steps::Reach::Condition;
}

// Six decimals: 3600 seconds gives "3600.000000".
std::string timeArgument(double seconds) {
    char text[48];
    std::snprintf(text, sizeof text, "%.6f", seconds);
    return text;
}

}  // namespace

std::string appExecutable(Addressee app) {
    switch (app) {
    case Addressee::Shell: return MB_SPRINGBOARD_APP;
    case Addressee::Clock: return MB_CLOCK_APP;
    case Addressee::Settings: return MB_SETTINGS_APP;
    case Addressee::Device: break;
    }
    // Device has no executable and gets an empty path.
    return "";
}

PhoneApps::PhoneApps(double dayStart, std::ostream& out, std::optional<double> ringtoneVolume)
    : out_(out), now_(dayStart) {
    // Either command starts the shell, so it runs from construction at dayStart.
    if (ringtoneVolume) send(Addressee::Shell, "set-ringtone-volume " + std::to_string(*ringtoneVolume));
    else send(Addressee::Shell, "time " + timeArgument(now_));
    out_.flush();
}

PhoneApps::~PhoneApps() {
    finish();
}

void PhoneApps::say(const std::string& line) {
    out_ << device::timeStamp(now_) << " Device: " << line << "\n";
}

AppProcess& PhoneApps::started(Addressee app) {
    auto running = apps_.find(app);
    // Returns the running process if there is one; otherwise starts a fresh one with every stored
    // condition text it takes.
    if (running != apps_.end()) return *running->second;
    std::vector<std::string> conditions;
    for (const auto& [name, condition] : conditions_)
        if (takes(app, name)) conditions.push_back(condition);
    auto started = std::make_unique<AppProcess>(device::resolve(appExecutable(app)), now_, conditions);
    return *apps_.emplace(app, std::move(started)).first->second;
}

AppReply PhoneApps::send(Addressee app, const std::string& command) {
    // Every line the app hands to the callback is copied to out.
    return started(app).send(command, [this](const std::string& line) { out_ << line << "\n"; });
}

std::optional<std::string> PhoneApps::play(Addressee app, const std::string& command) {
    AppReply reply = send(app, command);
    // A refused command changes nothing else: no requests are read and no other app moves on. The
    // refusal text is returned, and none when the command is accepted.
    if (!reply.refused) {
        noteRequests(app);
        turnOthers(app);
    }
    out_.flush();
    return reply.refused;
}

void PhoneApps::pass(double seconds) {
    now_ += seconds;
    // With no exception, every running app is told the new time.
    turnOthers(std::nullopt);
    out_.flush();
}

void PhoneApps::setCondition(const steps::Step& condition) {
    std::string name = condition.definition->name;
    // Stored by the definition's name, so a later condition of the same name replaces the text. It
    // is sent now to running apps that take it, and apps started later get it from started.
    conditions_[name] = condition.text;
    for (const steps::AppIdentity& app : steps::apps())
        if (running(app.addressee) && takes(app.addressee, name)) send(app.addressee, condition.text);
    out_.flush();
}

// Every app hears what was posted before the system ends any of them, as
// on the phone, where delivery does not wait for an app to end.
void PhoneApps::turnOthers(std::optional<Addressee> except) {
    for (const steps::AppIdentity& app : steps::apps()) {
        // The app that just played a step is skipped, since play has already read its requests.
        if (app.addressee == except || !running(app.addressee)) continue;
        send(app.addressee, "time " + timeArgument(now_));
        noteRequests(app.addressee);
    }
    endRequestedApps();
}

void PhoneApps::noteRequests(Addressee asking) {
    // The device's list only grows, so entries below requestsSeen_ have already been announced.
    std::vector<device::TerminationRequest> requests = device::terminationRequests();
    for (size_t i = requestsSeen_; i < requests.size(); ++i) {
        const device::TerminationRequest& request = requests[i];
        const steps::AppIdentity* named = nullptr;
        for (const steps::AppIdentity& app : steps::apps())
            if (request.bundleIdentifier == app.bundleIdentifier) named = &app;
        say(std::string(appName(asking)) + " asks the system to end " +
            (named ? std::string(named->name) : request.bundleIdentifier) + " (reason " +
            std::to_string(request.reason) + ", \"" + request.description + "\").");
        // A request for a bundle that is not one of the apps is announced by its identifier but
        // ends nothing.
        if (named) toEnd_.insert(named->addressee);
    }
    requestsSeen_ = requests.size();
}

void PhoneApps::endRequestedApps() {
    // Taken out and cleared, so the next call starts from an empty set.
    std::set<Addressee> toEnd = std::move(toEnd_);
    toEnd_.clear();
    for (Addressee app : toEnd) {
        // An app asked for twice, or no longer running, is skipped.
        if (!running(app)) continue;
        apps_.at(app)->kill();
        apps_.erase(app);
        say(std::string("The system ends ") + appName(app) + ".");
    }
}

bool PhoneApps::finish() {
    // Goes through the apps in steps::apps() order, erasing each after its process finishes. The
    // result is false when any of them ended with a nonzero status, each of which is announced.
    bool well = true;
    for (const steps::AppIdentity& app : steps::apps()) {
        auto running = apps_.find(app.addressee);
        if (running == apps_.end()) continue;
        int status = running->second->finish();
        apps_.erase(running);
        if (status == 0) continue;
        say(std::string(app.name) + " ended with status " + std::to_string(status) + ".");
        well = false;
    }
    out_.flush();
    return well;
}

}  // namespace sim
