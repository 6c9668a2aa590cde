/*
 * Starts the app with fork and execv, with one pipe feeding its standard input and another
 * carrying its standard output. After that, write, readLine, finish and wait share the descriptor,
 * the stream and the pid, and each sets its handle to -1 or null once that handle is closed or the
 * child is reaped. finish closes the app's input first, so the app sees end of input, and then
 * reaps the child before closing the stream. kill sends SIGKILL and then goes through the same
 * finish.
 */
#include "device/app_process.h"

#include "device/interruption.h"

#include <device/file_io.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

namespace sim {

namespace {

// An app that ends before it read everything must not end the device with
// it (SIGPIPE): its exit status tells what happened.
struct IgnorePipeSignal {
    IgnorePipeSignal() { std::signal(SIGPIPE, SIG_IGN); }
};

}  // namespace

AppProcess::AppProcess(const std::filesystem::path& executable, double dayStart,
                       const std::vector<std::string>& conditions)
    : name_(executable.filename().string()) {
    // Static, so SIGPIPE is ignored once per process, at the first AppProcess.
    static IgnorePipeSignal ignorePipe;
    int toApp[2], fromApp[2];
    // O_CLOEXEC keeps every pipe end out of the exec'd app; dup2 clears that flag on the copies it
    // makes as stdin and stdout.
    if (::pipe2(toApp, O_CLOEXEC) != 0) throw AppEnded("cannot make a pipe for " + name_);
    if (::pipe2(fromApp, O_CLOEXEC) != 0) {
        ::close(toApp[0]);
        ::close(toApp[1]);
        throw AppEnded("cannot make a pipe for " + name_);
    }
    // argv[0] is the file name; a dayStart of 26940 arrives as "26940.000000", followed by each
    // condition.
    std::vector<std::string> arguments = {name_, std::to_string(dayStart)};
    arguments.insert(arguments.end(), conditions.begin(), conditions.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(toApp[0], STDIN_FILENO);
        ::dup2(fromApp[1], STDOUT_FILENO);
        ::execv(executable.c_str(), argv.data());
        // _exit skips atexit handlers and stdio flushing in the child; 127 marks an executable
        // that could not be run.
        _exit(127);
    }
    ::close(toApp[0]);
    ::close(fromApp[1]);
    if (pid_ < 0) {
        ::close(toApp[1]);
        ::close(fromApp[0]);
        throw AppEnded("cannot start " + executable.string());
    }
    input_ = toApp[1];
    output_ = ::fdopen(fromApp[0], "r");
}

AppProcess::~AppProcess() {
    finish();
}

void AppProcess::write(const std::string& bytes) {
    // When the app has ended, its answer never comes: nothing to do here.
    if (input_ >= 0) device::writeAll(input_, bytes);
}

std::optional<std::string> AppProcess::readLine() {
    if (!output_) return std::nullopt;
    std::string line;
    for (;;) {
        int c = std::fgetc(output_);
        if (c == '\n') return line;
        if (c != EOF) {
            line += static_cast<char>(c);
            continue;
        }
        // Plain EOF, or any error other than EINTR, ends the read. EINTR comes from the signal
        // handlers installed without SA_RESTART, so here it checks whether the play was
        // interrupted.
        if (!std::ferror(output_) || errno != EINTR) break;
        std::clearerr(output_);
        stopIfInterrupted();
    }
    // A last line without a newline is still returned; an empty one means the app has ended.
    return line.empty() ? std::nullopt : std::optional(line);
}

void AppProcess::kill() {
    if (pid_ > 0) ::kill(pid_, SIGKILL);
    finish();
}

int AppProcess::finish() {
    if (input_ >= 0) ::close(input_);
    input_ = -1;
    // The child is reaped before the stream is closed, so the status is known first.
    int status = wait();
    if (output_) std::fclose(output_);
    output_ = nullptr;
    return status;
}

int AppProcess::wait() {
    // A second finish or wait returns the status it stored the first time.
    if (pid_ <= 0) return lastStatus_;
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0)
        if (errno != EINTR) break;
    pid_ = -1;
    // An exit with code 3 gives 3; an app ended by SIGKILL (9) gives 137.
    lastStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return lastStatus_;
}

}  // namespace sim
