// The phone's apps driven directly, one command line at a time, as the
// device drives them: started from the phone's root, each finds the phone's
// frameworks there, and refuses what its screen does not offer.

#include "device_run.h"

#include <device/app_process.h>
#include <device/clock_alarm.h>
#include <device/device_root.h>
#include <device/phone_apps.h>
#include <device/phone_root.h>
#include <device/scenario.h>

#include <objc/refcount.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr double dayStart = 7 * 3600 + 29 * 60;

struct App {
    sim::Addressee app;
    const char* name;
    const char* known;  // a command the app offers on its first screen
};

const App apps[] = {
    {sim::Addressee::Shell, "SpringBoard", "show-ringtone-volume"},
    {sim::Addressee::Clock, "Clock", "show"},
    {sim::Addressee::Settings, "Settings", "show"},
};

sim::AppProcess start(sim::Addressee app, const std::vector<std::string>& conditions = {}) {
    return sim::AppProcess(device::resolve(sim::appExecutable(app)), dayStart, conditions);
}

sim::AppReply send(sim::AppProcess& app, const std::string& command) {
    return app.send(command, [](const std::string&) {});
}

class PhoneApps : public ::testing::Test {
protected:
    sim::PhoneRoot root{MB_PHONE_IMAGE, std::nullopt, false};
    objc::AutoreleasePool pool;
};

TEST_F(PhoneApps, EachAppRefusesACommandItDoesNotKnowAndCarriesOn) {
    for (const App& app : apps) {
        SCOPED_TRACE(app.name);
        sim::AppProcess process = start(app.app);
        sim::AppReply first = send(process, app.known);
        EXPECT_FALSE(first.refused);
        for (const char* unknown : {"fly", "fly to 07:30", "show-ringtone-volume now"}) {
            sim::AppReply reply = send(process, unknown);
            EXPECT_EQ(reply.refused, std::string("a command that ") + app.name + " knows") << unknown;
            EXPECT_TRUE(reply.lines.empty()) << unknown;
        }
        sim::AppReply again = send(process, app.known);
        EXPECT_FALSE(again.refused);
        EXPECT_FALSE(again.lines.empty());
        EXPECT_EQ(process.finish(), 0);
    }
}

TEST_F(PhoneApps, TheClockRefusesARowPastTheLast) {
    sim::addClockAlarm(7, 30, "Wake up");
    sim::AppProcess clock = start(sim::Addressee::Clock);
    EXPECT_TRUE(simtest::appearInOrder(send(clock, "show").lines, {"      1. 07:30 Wake up [on]"}));
    sim::AppReply past = send(clock, "open-alarm 2");
    EXPECT_EQ(past.refused, "a row from 1 to 1 of the list, not 2");
    EXPECT_TRUE(past.lines.empty());
    sim::AppReply last = send(clock, "open-alarm 1");
    EXPECT_FALSE(last.refused);
    EXPECT_TRUE(simtest::appearInOrder(last.lines, {"[07:29:00] Clock: The user taps the alarm in row 1."}));
    EXPECT_EQ(clock.finish(), 0);
}

bool tells(const sim::AppReply& reply, const std::string& part) {
    for (const std::string& line : reply.lines)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

// The phone's conditions reach an app from its start, before its first
// screen asks for an ad, and change while it runs.
TEST_F(PhoneApps, TheClockFollowsTheAdNetworkFromItsStart) {
    sim::addClockAlarm(7, 30, "Wake up");
    sim::AppProcess clock = start(sim::Addressee::Clock, {"ads fail"});
    sim::AppReply opened = send(clock, "open-alarm 1");
    EXPECT_TRUE(tells(opened, "The alarm editor shows:"));
    EXPECT_FALSE(tells(opened, "Advertisement"));
    EXPECT_FALSE(send(clock, "ads load").refused);
    sim::AppReply later = send(clock, "time " + std::to_string(dayStart + 5));  // the editor's retry
    EXPECT_TRUE(tells(later, "A full-screen \"Advertisement\" covers the alarm editor.")) << later.lines.size();
    EXPECT_EQ(clock.finish(), 0);
}

// Only a condition may come on the command line; the app says what it
// could not take, and ends.
TEST_F(PhoneApps, AnAppStartsOnlyWithConditionsItKnows) {
    for (const char* wrong : {"open-alarm 1", "ads maybe", "mail-account none"}) {
        SCOPED_TRACE(wrong);
        sim::AppProcess clock = start(sim::Addressee::Clock, {wrong});
        EXPECT_THROW(send(clock, "show"), sim::AppEnded);
        EXPECT_EQ(clock.finish(), 1);
    }
}

// What a running process has mapped from files.
std::set<std::string> mappedFiles(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> files;
    for (std::string line; std::getline(maps, line);) {
        size_t slash = line.find('/');
        if (slash != std::string::npos) files.insert(line.substr(slash));
    }
    return files;
}

// The apps and what they load come from the phone's root, found the
// phone's way: nothing is mapped from the build.
TEST_F(PhoneApps, TheAppsLoadThePhonesFrameworksFromItsRoot) {
    const std::string phone = root.path().string() + "/";
    for (const App& app : apps) {
        SCOPED_TRACE(app.name);
        sim::AppProcess process = start(app.app);
        send(process, app.known);  // started, and injected
        std::set<std::string> files = mappedFiles(process.pid());
        for (const std::string& file : files) {
            EXPECT_FALSE(file.starts_with(MB_BUILD_DIR "/")) << file;
            EXPECT_FALSE(file.starts_with(MB_SOURCE_DIR "/")) << file;
        }
        for (const char* framework :
             {"usr/lib/libobjc.A.dylib", "System/Library/Frameworks/Foundation.framework/Foundation",
              "System/Library/Frameworks/UIKit.framework/UIKit",
              "Library/Frameworks/CydiaSubstrate.framework/CydiaSubstrate"})
            EXPECT_TRUE(files.contains(phone + framework)) << framework;
        EXPECT_TRUE(files.contains(phone + sim::appExecutable(app.app).substr(1)));
        EXPECT_EQ(process.finish(), 0);
    }
    sim::AppProcess clock = start(sim::Addressee::Clock);
    send(clock, "show");
    std::set<std::string> files = mappedFiles(clock.pid());
    for (const char* injected : {"Library/MobileSubstrate/DynamicLibraries/Morrowbell2Lite.dylib",
                                 "Library/Frameworks/AdClient.framework/AdClient"})
        EXPECT_TRUE(files.contains(phone + injected)) << injected;
}

}  // namespace
