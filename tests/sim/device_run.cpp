/*
 * Starts a program as a child process with its standard output and error on pipes, and gives a
 * test its output line by line or all at once with the exit status. It also holds helpers that
 * split, search and count that output, make and remove a test's own folder, and read the flags and
 * alarm volumes from a settings property list. A `RunningProgram` must be finished, by `finish` or
 * its destructor, before its pipes close and the child is reaped.
 */
#include "device_run.h"

#include <device/phone_root.h>

#include <Foundation/NSArray.h>
#include <Foundation/NSDictionary.h>
#include <Foundation/NSNumber.h>
#include <Foundation/NSPropertyList.h>
#include <Foundation/NSString.h>
#include <device/device_root.h>
#include <objc/message.h>
#include <objc/refcount.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace simtest {

RunningProgram::RunningProgram(std::vector<std::string> arguments, const std::filesystem::path& folder) {
    int out[2], err[2];
    // If a pipe cannot be made, `pid_` and both descriptors stay -1, and `finish` returns empty
    // output with status -1.
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        // Exit 126 means the folder could not be entered; 127 below means `execv` failed. Both
        // come back as the child's status.
        if (!folder.empty() && ::chdir(folder.c_str()) != 0) _exit(126);
        std::vector<char*> argv;
        // The pointers point into `arguments`, which `execv` needs to live until it replaces the
        // process.
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        _exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    out_ = out[0];
    err_ = err[0];
}

RunningProgram::~RunningProgram() {
    if (pid_ > 0) finish();
}

std::optional<std::string> RunningProgram::readLine() {
    for (;;) {
        // `read_` keeps everything read so far; `consumed_` marks the start of the first line not
        // yet returned.
        size_t end = read_.find('\n', consumed_);
        if (end != std::string::npos) {
            std::string line = read_.substr(consumed_, end - consumed_);
            consumed_ = end + 1;
            return line;
        }
        char buffer[4096];
        ssize_t n = out_ < 0 ? 0 : ::read(out_, buffer, sizeof buffer);
        // End of output or a read error both end the lines; a trailing part without a newline is
        // never returned here.
        if (n <= 0) return std::nullopt;
        read_.append(buffer, static_cast<size_t>(n));
    }
}

void RunningProgram::signal(int number) {
    if (pid_ > 0) ::kill(pid_, number);
}

DeviceRun RunningProgram::finish() {
    DeviceRun run;
    // `read_` is never trimmed, so the result holds lines `readLine` already returned as well.
    run.out = read_;
    pollfd fds[] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    std::string* sinks[] = {&run.out, &run.err};
    // `open` counts the pipes still open; the loop ends once both have reached end of file.
    for (int open = (out_ >= 0) + (err_ >= 0); open > 0;) {
        ::poll(fds, 2, -1);
        for (int i = 0; i < 2; ++i) {
            // A hang-up also sets `revents`; the `read` then returns 0 and the pipe is closed.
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
    out_ = err_ = -1;
    int status = 0;
    if (pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_)
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    pid_ = -1;
    return run;
}

DeviceRun runDevice(std::vector<std::string> arguments) {
    // The path of the device executable becomes `argv[0]`, which `execv` also uses as the program
    // to run.
    arguments.insert(arguments.begin(), MB_DEVICE_EXECUTABLE);
    return RunningProgram(std::move(arguments)).finish();
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

testing::AssertionResult appearInOrder(const std::vector<std::string>& lines,
                                       const std::vector<std::string>& expected) {
    auto at = lines.begin();
    for (const std::string& line : expected) {
        // Each search starts after the last match, so an expected line given twice needs two
        // separate occurrences.
        at = std::find(at, lines.end(), line);
        if (at == lines.end()) return testing::AssertionFailure() << "missing, or out of order: " << line;
        ++at;
    }
    return testing::AssertionSuccess();
}

size_t countOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    // Matches do not overlap: "aa" in "aaaa" counts 2, not 3.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

std::string rootOf(const std::string& out) {
    const std::string prefix = "Device root: ";
    for (const std::string& line : linesOf(out))
        if (line.starts_with(prefix)) return line.substr(prefix.size());
    // No such line gives an empty string.
    return {};
}

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> folderContents(const std::filesystem::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        found.push_back(entry.path().lexically_relative(folder).string());
    std::sort(found.begin(), found.end());
    return found;
}

TestFolder::TestFolder() {
    std::string pattern = (sim::temporaryFolder() / "mb-sim-test-XXXXXX").string();
    // `mkdtemp` fills in the X's; if it fails, `path_` stays empty and the destructor removes
    // nothing.
    if (::mkdtemp(pattern.data())) path_ = pattern;
}

TestFolder::~TestFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::optional<bool> SettingsFile::flag(const std::string& key) const {
    for (const auto& [name, value] : flags)
        if (name == key) return value;
    return std::nullopt;
}

SettingsFile readSettingsFile(const std::filesystem::path& root) {
    objc::AutoreleasePool pool;
    device::setRoot(root);
    SettingsFile settings;
    objc::Strong<objc_object> file =
        NSPropertyListFromFile("/var/mobile/Library/Preferences/net.quillfen.Morrowbell2.plist");
    // A missing or non-dictionary file leaves `exists` false and everything else empty.
    if (!NSIsDictionary(file)) return settings;
    settings.exists = true;
    for (const char* key : {"enabled", "massedition", "togglealarms"}) {
        id value = msg(file, "objectForKey:"_sel, NSStringFromStd(key).get());
        // A key whose value is not a number is left out of `flags`, so `flag` reports nothing for
        // it.
        if (NSNumberKindOf(value)) settings.flags.emplace_back(key, msg<BOOL>(value, "boolValue"_sel));
    }
    for (id entry : NSArrayElements(msg(file, "objectForKey:"_sel, "Alarms"_ns))) {
        settings.volumes.emplace_back(StdStringFromNSString(msg(entry, "objectForKey:"_sel, "alarmId"_ns)),
                                      msg<double>(msg(entry, "objectForKey:"_sel, "volume"_ns), "doubleValue"_sel));
    }
    return settings;
}

}  // namespace simtest
