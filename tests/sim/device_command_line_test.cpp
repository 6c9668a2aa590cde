// What the device's command line names, taken as the user meant it: the
// scenario file, read once and only when it is a regular file; the folder
// for the phone, laid out afresh and never one that holds something else;
// relative paths from the folder the user is in; and an interrupted play
// that leaves no temporary phone behind.

#include "device_run.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace simtest;
namespace fs = std::filesystem;

// A pipe, a FIFO without a writer, a device or a folder would give another
// story each time it is read, or none, or never end: the device refuses
// them before it lays anything out.
TEST(DeviceCommandLine, AScenarioThatIsNoRegularFileIsRefused) {
    TestFolder folder;
    fs::path fifo = folder.path() / "story.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(folder.path() / "stories");
    for (const fs::path& scenario : {fifo, folder.path() / "stories", fs::path("/dev/zero"), fs::path("/dev/stdin")}) {
        SCOPED_TRACE(scenario);
        DeviceRun run = runDevice({"--scenario", scenario.string(), "--root", (folder.path() / "phone").string()});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "device: the scenario " + scenario.string() + " is not a regular file\n");
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(fs::exists(folder.path() / "phone")) << "nothing is laid out";
    }
}

// A root the device laid out before is laid out afresh: nothing of the
// earlier play is left in it.
TEST(DeviceCommandLine, ASecondPlayIntoOneRootStartsFromAFreshPhone) {
    TestFolder folder;
    std::string root = (folder.path() / "phone").string();
    ASSERT_EQ(runDevice({"--root", root, "--volume", "0.3"}).status, 0);
    DeviceRun again = runDevice({"--root", root});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(countOf(again.out, "The Clock holds the alarm"), 1u) << again.out;
    EXPECT_EQ(countOf(again.out, "      2. "), 0u) << "one alarm in the list\n" << again.out;
    EXPECT_TRUE(appearInOrder(linesOf(again.out),
                              {"[07:29:00] Clock: The user taps the alarm in row 1.", "      [slider at 1.00]",
                               "[07:29:00] Clock: The user moves the volume slider to 0.40."}))
        << again.out;
    SettingsFile settings = readSettingsFile(root);
    ASSERT_EQ(settings.volumes.size(), 1u);
    EXPECT_FLOAT_EQ(settings.volumes[0].second, 0.4f);
}

// A folder that holds anything the device did not lay out (this machine's
// own root, say) is no phone: the device writes nothing there.
TEST(DeviceCommandLine, AFolderThatHoldsSomethingElseIsRefusedUntouched) {
    TestFolder folder;
    fs::path occupied = folder.path() / "occupied";
    fs::create_directories(occupied / "var/lib/dpkg");
    std::ofstream(occupied / "var/lib/dpkg/status") << "Package: host-tool\nStatus: install ok installed\n";
    fs::path file = folder.path() / "file";
    std::ofstream(file) << "not a folder\n";
    struct Case {
        fs::path root;
        std::string message;
    } cases[] = {
        {occupied, "device: the device root " + occupied.string() +
                       " holds files that the device did not lay out; name a new or empty folder\n"},
        {file, "device: the device root " + file.string() + " is not a folder\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        std::vector<std::string> before = folderContents(folder.path());
        DeviceRun run = runDevice({"--root", c.root.string()});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.message);
        EXPECT_EQ(folderContents(folder.path()), before);
    }
    EXPECT_EQ(fileText(occupied / "var/lib/dpkg/status"), "Package: host-tool\nStatus: install ok installed\n");
    EXPECT_EQ(fileText(file), "not a folder\n");

    fs::create_directory(folder.path() / "empty");
    DeviceRun run = runDevice({"--root", (folder.path() / "empty").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(rootOf(run.out), (folder.path() / "empty").string());
}

// SIGINT or SIGTERM in the middle of a play: the apps end, the temporary
// phone goes, and the device ends by the signal.
TEST(DeviceCommandLine, AnInterruptedPlayLeavesNoTemporaryPhone) {
    TestFolder folder;
    fs::path scenario = folder.path() / "long.txt";
    {
        // Far more to tell than a pipe holds: the play waits for the test
        // to read, which it does only once the signal is sent.
        std::ofstream story(scenario);
        story << "device alarm 07:30 Wake up\n";
        for (int i = 0; i < 3000; ++i) story << "device show-settings\n";
    }
    for (int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        RunningProgram device({MB_DEVICE_EXECUTABLE, "--scenario", scenario.string()});
        std::optional<std::string> first = device.readLine();
        ASSERT_TRUE(first && first->starts_with("Device root: ")) << first.value_or("(nothing)");
        fs::path root = rootOf(*first);
        ASSERT_TRUE(fs::exists(root));
        device.signal(signal);
        DeviceRun run = device.finish();
        EXPECT_EQ(run.status, 128 + signal) << run.err;
        EXPECT_FALSE(fs::exists(root));
    }
}

// scripts/device.sh, run from another folder: the paths given are the
// caller's, and nothing is laid out in the source tree.
TEST(DeviceCommandLine, TheScriptTakesPathsFromTheCallersFolder) {
    TestFolder folder;
    std::ofstream(folder.path() / "mine.txt") << "# Mine.\ndevice alarm 07:30 Wake up\nclock show\n";
    RunningProgram script({"/usr/bin/env", "MB_BUILD_DIR=" MB_BUILD_DIR, "bash", MB_SOURCE_DIR "/scripts/device.sh",
                           "--scenario", "./mine.txt", "--root", "./phone"},
                          folder.path());
    DeviceRun run = script.finish();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(appearInOrder(linesOf(run.out), {"Device root: " + (folder.path() / "phone").string(),
                                                 "Scenario: ./mine.txt", "  Mine.", "      1. 07:30 Wake up [on]"}))
        << run.out;
    EXPECT_TRUE(fs::exists(folder.path() / "phone/var/mobile/Library/Preferences/com.apple.mobiletimer.plist"));
    EXPECT_FALSE(fs::exists(fs::path(MB_SOURCE_DIR) / "phone"));
}

}  // namespace
