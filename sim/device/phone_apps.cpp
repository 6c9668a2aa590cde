#include "device/phone_apps.h"

#include "device/time_of_day.h"

#include <device/device_root.h>
#include <device/termination_requests.h>
#include <device/time_stamp.h>

#include <cstdio>
#include <set>
#include <vector>

namespace sim {

namespace {

struct AppInfo {
    Addressee app;
    const char* name;
    const char* bundleIdentifier;
    const char* executable;  // phone path
};

// In the order their main loops turn after a step.
const AppInfo apps[] = {
    {Addressee::Shell, "SpringBoard", "com.apple.springboard", MB_SPRINGBOARD_APP},
    {Addressee::Clock, "Clock", "com.apple.mobiletimer", MB_CLOCK_APP},
    {Addressee::Settings, "Settings", "com.apple.Preferences", MB_SETTINGS_APP},
};

const AppInfo& infoOf(Addressee app) {
    for (const AppInfo& info : apps)
        if (info.app == app) return info;
    return apps[0];
}

std::string timeArgument(double seconds) {
    char text[48];
    std::snprintf(text, sizeof text, "%.6f", seconds);
    return text;
}

}  // namespace

std::string appExecutable(Addressee app) {
    return infoOf(app).executable;
}

PhoneApps::PhoneApps(double dayStart, std::ostream& out, std::optional<double> ringtoneVolume)
    : out_(out), now_(dayStart) {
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
    if (running != apps_.end()) return *running->second;
    auto started = std::make_unique<AppProcess>(device::resolve(appExecutable(app)), now_);
    return *apps_.emplace(app, std::move(started)).first->second;
}

AppReply PhoneApps::send(Addressee app, const std::string& command) {
    return started(app).send(command, [this](const std::string& line) { out_ << line << "\n"; });
}

std::optional<std::string> PhoneApps::play(Addressee app, const std::string& command) {
    AppReply reply = send(app, command);
    if (!reply.refused) {
        noteRequests(app);
        turnOthers(app);
    }
    out_.flush();
    return reply.refused;
}

void PhoneApps::pass(double seconds) {
    now_ += seconds;
    turnOthers(std::nullopt);
    out_.flush();
}

// Every app hears what was posted before the system ends any of them, as
// on the phone, where delivery does not wait for an app to end.
void PhoneApps::turnOthers(std::optional<Addressee> except) {
    for (const AppInfo& info : apps) {
        if (info.app == except || !running(info.app)) continue;
        send(info.app, "time " + timeArgument(now_));
        noteRequests(info.app);
    }
    endRequestedApps();
}

void PhoneApps::noteRequests(Addressee asking) {
    std::vector<device::TerminationRequest> requests = device::terminationRequests();
    for (size_t i = requestsSeen_; i < requests.size(); ++i) {
        const device::TerminationRequest& request = requests[i];
        const AppInfo* named = nullptr;
        for (const AppInfo& info : apps)
            if (request.bundleIdentifier == info.bundleIdentifier) named = &info;
        say(std::string(infoOf(asking).name) + " asks the system to end " +
            (named ? std::string(named->name) : request.bundleIdentifier) + " (reason " +
            std::to_string(request.reason) + ", \"" + request.description + "\").");
        if (named) toEnd_.insert(named->app);
    }
    requestsSeen_ = requests.size();
}

void PhoneApps::endRequestedApps() {
    std::set<Addressee> toEnd = std::move(toEnd_);
    toEnd_.clear();
    for (Addressee app : toEnd) {
        if (!running(app)) continue;
        apps_.at(app)->kill();
        apps_.erase(app);
        say(std::string("The system ends ") + infoOf(app).name + ".");
    }
}

bool PhoneApps::finish() {
    bool well = true;
    for (const AppInfo& info : apps) {
        auto running = apps_.find(info.app);
        if (running == apps_.end()) continue;
        int status = running->second->finish();
        apps_.erase(running);
        if (status == 0) continue;
        say(std::string(info.name) + " ended with status " + std::to_string(status) + ".");
        well = false;
    }
    out_.flush();
    return well;
}

}  // namespace sim
