// What the device's command line names, taken as the user meant it: the
// folder for the phone, laid out afresh and never one that holds something
// else.

#include "device_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace simtest;
namespace fs = std::filesystem;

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
    EXPECT_TRUE(appearInOrder(linesOf(again.out), {"[07:29:00] Clock: The user taps the alarm in row 1.",
                                                    "      [slider at 1.00]",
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

}  // namespace
