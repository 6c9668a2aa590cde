// Runs the device executable as a child process and reads what it tells.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace simtest {

struct DeviceRun {
    int status = -1;
    std::string out;
    std::string err;
};

DeviceRun runDevice(std::vector<std::string> arguments);

std::vector<std::string> linesOf(const std::string& text);

// Whether `expected` appear among `lines` in that order.
testing::AssertionResult appearInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected);

size_t countOf(const std::string& text, const std::string& part);

// The folder named on the line "Device root: ..." of what the device told.
std::string rootOf(const std::string& out);

std::string fileText(const std::filesystem::path& file);

// Everything under `folder`, as paths relative to it, sorted.
std::vector<std::string> folderContents(const std::filesystem::path& folder);

// A folder of its own for one test, removed with the object.
class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The settings file that a play left in the phone laid out at `root`: its
// flags and each alarm entry's volume, by alarm identifier.
struct SettingsFile {
    bool exists = false;
    std::vector<std::pair<std::string, double>> volumes;
    std::optional<bool> flag(const std::string& key) const;
    std::vector<std::pair<std::string, bool>> flags;
};
SettingsFile readSettingsFile(const std::filesystem::path& root);

}  // namespace simtest
