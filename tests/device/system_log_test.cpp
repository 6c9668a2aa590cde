/*
 * Tests device::appendToSystemLog, which adds a line prefixed with the executable name set by
 * device::setProcessIdentity, and systemLogLines, which reads back the log of the current root
 * line by line.
 */
#include <device/process_identity.h>
#include <device/system_log.h>
#include <device/temporary_root.h>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace {

TEST(SystemLog, LinesArePrefixedWithTheExecutableName) {
    device::TemporaryRoot root;
    EXPECT_EQ(device::executableName(), "device_tests");  // until a host says otherwise
    device::appendToSystemLog("before");
    device::setProcessIdentity("com.apple.springboard", "SpringBoard");
    EXPECT_EQ(device::bundleIdentifier(), "com.apple.springboard");
    device::appendToSystemLog("after");
    EXPECT_EQ(device::systemLogLines(), (std::vector<std::string>{"device_tests: before", "SpringBoard: after"}));
}

TEST(SystemLog, ProcessesLoggingAtOnceNeverSplitALine) {
    device::TemporaryRoot root;
    constexpr int processes = 4;
    constexpr int linesEach = 200;
    for (int p = 0; p < processes; ++p) {
        if (::fork() != 0) continue;
        // Each child logs as P0 to P3, so a line is "Pn: " (4 characters) followed by 2000 copies
        // of the letter 'a' + n; _exit keeps the child out of the test runner.
        device::setProcessIdentity("", "P" + std::to_string(p));
        for (int i = 0; i < linesEach; ++i) device::appendToSystemLog(std::string(2000, static_cast<char>('a' + p)));
        ::_exit(0);
    }
    for (int p = 0; p < processes; ++p) ::wait(nullptr);

    std::vector<std::string> lines = device::systemLogLines();
    ASSERT_EQ(lines.size(), size_t{processes * linesEach});
    for (const std::string& line : lines) {
        ASSERT_EQ(line.size(), 4 + 2000u);
        // The digit at line[1] names the writer, so the rest must be its letter throughout, or two
        // writes were mixed.
        char mark = static_cast<char>('a' + (line[1] - '0'));
        EXPECT_EQ(line.substr(4), std::string(2000, mark));
    }
}

}  // namespace
