#include "device/app_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <string>
#include <system_error>

namespace sim {

namespace {

std::system_error failure(const std::string& what) {
    return std::system_error(errno, std::generic_category(), what);
}

// An app that ends before it read everything must not end the device with
// it (SIGPIPE): its exit status tells what happened.
void writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
}

}  // namespace

int runApp(const std::filesystem::path& executable, std::string_view input) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) throw failure("cannot make a pipe");
    pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        throw failure("cannot start " + executable.string());
    }
    if (child == 0) {
        ::dup2(pipeFds[0], STDIN_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        std::string name = executable.filename().string();
        char* const argv[] = {name.data(), nullptr};
        ::execv(executable.c_str(), argv);
        _exit(127);
    }
    ::close(pipeFds[0]);
    struct sigaction ignore {}, previous{};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous);
    writeAll(pipeFds[1], input);
    ::close(pipeFds[1]);
    ::sigaction(SIGPIPE, &previous, nullptr);

    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR) throw failure("cannot wait for " + executable.string());
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace sim
