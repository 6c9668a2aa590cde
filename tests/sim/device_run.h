// Runs the device executable as a child process and reads what it tells.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace simtest {

struct DeviceRun {
    int status = -1;  // the exit status, or 128 plus the signal that ended it
    std::string out;
    std::string err;
};

// A program started with its standard output and error read by the test.
class RunningProgram {
public:
    // `arguments` start with the program's path; `folder`, when not empty,
    // is the folder it starts in.
    explicit RunningProgram(std::vector<std::string> arguments, const std::filesystem::path& folder = {});
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // The next line of its standard output; none at its end.
    std::optional<std::string> readLine();
    void signal(int number);
    // Reads the rest of both outputs and waits for the end.
    DeviceRun finish();

private:
    int pid_ = -1;
    int out_ = -1, err_ = -1;
    std::string read_;  // standard output read so far
    size_t consumed_ = 0;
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
