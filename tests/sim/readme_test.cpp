// The README tells what the device plays as the device itself knows it: the
// list of steps is the one that the device's help prints from the table of
// steps, and every scenario that ships is named there.

#include "device_run.h"

#include <device/step_list.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace simtest;

std::vector<std::string> readme() {
    return linesOf(fileText(MB_SOURCE_DIR "/README.md"));
}

TEST(Readme, ListsTheStepsAsTheDeviceHelpDoes) {
    std::vector<std::string> expected;
    for (const std::string& line : sim::stepList()) expected.push_back("    " + line);
    std::vector<std::string> lines = readme();
    auto at = std::search(lines.begin(), lines.end(), expected.begin(), expected.end());
    EXPECT_NE(at, lines.end()) << "the README's list of steps differs from the table's; `device --help` prints it";

    DeviceRun help = runDevice({"--help"});
    for (const std::string& line : sim::stepList()) EXPECT_NE(help.out.find(line + "\n"), std::string::npos) << line;
}

TEST(Readme, NamesEveryScenarioThatShips) {
    std::string text = fileText(MB_SOURCE_DIR "/README.md");
    for (const auto& entry : std::filesystem::directory_iterator(MB_SOURCE_DIR "/sim/scenarios")) {
        std::string name = entry.path().stem().string();
        EXPECT_NE(text.find("- `" + name + "`"), std::string::npos) << name;
    }
}

}  // namespace
