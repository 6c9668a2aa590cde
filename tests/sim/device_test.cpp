// The device end to end: each case runs the device executable as a child
// process and reads what it tells.

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct DeviceRun {
    int status = -1;
    std::string out;
    std::string err;
};

DeviceRun runDevice(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), MB_DEVICE_EXECUTABLE);
    int out[2], err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0) return {};
    pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        for (int fd : {out[0], out[1], err[0], err[1]}) ::close(fd);
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        _exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    DeviceRun run;
    pollfd fds[] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[] = {&run.out, &run.err};
    for (int open = 2; open > 0;) {
        ::poll(fds, 2, -1);
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !fds[i].revents) continue;
            char buffer[4096];
            ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<size_t>(n));
            } else {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Whether `expected` appear among `lines` in that order.
testing::AssertionResult appearInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected) {
    auto at = lines.begin();
    for (const std::string& line : expected) {
        at = std::find(at, lines.end(), line);
        if (at == lines.end()) return testing::AssertionFailure() << "missing, or out of order: " << line;
        ++at;
    }
    return testing::AssertionSuccess();
}

std::string rootOf(const std::string& out) {
    const std::string prefix = "Device root: ";
    for (const std::string& line : linesOf(out))
        if (line.starts_with(prefix)) return line.substr(prefix.size());
    return {};
}

const std::string alarmId = "5E0C2B7A-41D3-4F8E-9B62-1A7D3C9E0F45";
const std::string goesOff = "The alarm \"Wake up\" set for 07:30 goes off: its alert comes up.";
const std::string labelledBulletin = "The Clock's bulletin comes up: unlock label \"Morrowbell 2\", lock screen slider "
                                     "\"Morrowbell 2\", label override \"Morrowbell 2\".";

TEST(Device, PlaysTheAlarmsRoadAsTheUserSetItUp) {
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> lines;   // in this order
        std::vector<std::string> absent;  // parts of no line
    } cases[] = {
        {{"--volume", "0.3"},
         {"[00:00.000] SpringBoard starts; injected: Morrowbell2Lite.",
          "[00:00.000] The ringtone volume is 0.75.",
          "[00:00.000] " + goesOff,
          "[00:00.000] " + labelledBulletin,
          "[00:00.000] The alarm sound starts at volume 0.30.",
          "[00:00.000] The phone vibrates (the ringer is on).",
          "[00:00.000] The volume indicator stays hidden.",
          "[00:05.000] The user dismisses the alarm.",
          "[00:05.000] The alarm sound stops.",
          "[00:05.000] The alarm's alert goes away.",
          "[00:06.000] The ringtone volume is set to 0.75.",
          "[00:06.000] The volume indicator stays hidden.",
          "[00:07.000] The ringtone volume is 0.75, as before the alarm.",
          "  enabled: yes",
          "  alarm " + alarmId + ": volume 0.30, vibrate with the ringer on: yes, vibrate when muted: yes"},
         {"indicator appears"}},
        // Off, the shell rings at its own volume, with its own labels and
        // vibration settings, and nothing puts the ringtone volume back.
        {{"--enabled", "no", "--ringtone-volume", "0.6", "--vibrate-ring", "no"},
         {"[00:00.000] The ringtone volume is 0.60.",
          "[00:00.000] The Clock's bulletin comes up: unlock label \"view\", lock screen slider \"slide to view\".",
          "[00:00.000] The alarm sound starts at volume 0.60.",
          "[00:00.000] The phone vibrates (the ringer is on).",
          "[00:07.000] The ringtone volume is 0.60, as before the alarm.",
          "  enabled: no"},
         {"Morrowbell 2\"", "volume is set to"}},
        // The ringer switch picks which of the alarm's two choices applies.
        {{"--ringer", "muted", "--vibrate-ring", "yes", "--vibrate-silent", "no"},
         {"[00:00.000] The phone does not vibrate (the ringer is muted)."},
         {}},
        {{"--ringer", "muted", "--vibrate-ring", "no", "--vibrate-silent", "yes"},
         {"[00:00.000] The phone vibrates (the ringer is muted)."},
         {}},
        {{"--ringer", "on", "--vibrate-ring", "no", "--vibrate-silent", "yes"},
         {"[00:00.000] The phone does not vibrate (the ringer is on)."},
         {}},
        // A snoozed alarm puts the ringtone volume back, rings again nine
        // minutes later at its own volume, and puts it back once more.
        {{"--answer", "snooze", "--ringtone-volume", "0.5"},
         {"[00:05.000] The user snoozes the alarm; it rings again in 9 minutes.",
          "[00:05.000] The alarm sound stops.",
          "[00:06.000] The ringtone volume is set to 0.50.",
          "[09:05.000] " + goesOff,
          "[09:05.000] " + labelledBulletin,
          "[09:05.000] The alarm sound starts at volume 0.40.",
          "[09:05.000] The volume indicator stays hidden.",
          "[09:10.000] The user dismisses the alarm.",
          "[09:11.000] The ringtone volume is set to 0.50.",
          "[09:12.000] The ringtone volume is 0.50, as before the alarm."},
         {}},
    };
    for (const Case& c : cases) {
        std::string arguments;
        for (const std::string& argument : c.arguments) arguments += argument + " ";
        SCOPED_TRACE(arguments);
        DeviceRun run = runDevice(c.arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_TRUE(appearInOrder(linesOf(run.out), c.lines)) << run.out;
        for (const std::string& part : c.absent) EXPECT_EQ(run.out.find(part), std::string::npos) << part;
    }
}

TEST(Device, RefusesABadCommandLineWithItsUsage) {
    const std::vector<std::string> cases[] = {
        {"--volume", "1.5"}, {"--volume", "loud"}, {"--volume"},      {"--ringer", "off"},
        {"--enabled=maybe"}, {"--keep-root=yes"},  {"--unknown"},     {"stray"},
    };
    for (const auto& arguments : cases) {
        SCOPED_TRACE(arguments.front());
        DeviceRun run = runDevice(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.starts_with("device: ")) << run.err;
        EXPECT_NE(run.err.find("usage: device"), std::string::npos);
    }
    DeviceRun help = runDevice({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("usage: device")) << help.out;
}

TEST(Device, KeepsTheRootOnlyWhenAskedOrNamed) {
    namespace fs = std::filesystem;
    std::string named = (fs::temp_directory_path() / "mb-device-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(named.data()), nullptr);
    named += "/phone";  // made by the device
    struct Case {
        std::vector<std::string> arguments;
        bool stays;
    } cases[] = {{{}, false}, {{"--keep-root"}, true}, {{"--root", named}, true}};
    for (const Case& c : cases) {
        DeviceRun run = runDevice(c.arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        fs::path root = rootOf(run.out);
        ASSERT_FALSE(root.empty()) << run.out;
        EXPECT_EQ(fs::exists(root), c.stays) << root;
        if (!c.stays) continue;
        EXPECT_TRUE(fs::exists(root / "Library/MobileSubstrate/DynamicLibraries/Morrowbell2Lite.dylib"));
        EXPECT_TRUE(fs::exists(root / "var/mobile/Library/Preferences/com.apple.mobiletimer.plist"));
        EXPECT_NE(run.out.find("The device root stays at " + root.string()), std::string::npos);
        fs::remove_all(root);
    }
    fs::remove_all(fs::path(named).parent_path());
}

}  // namespace
