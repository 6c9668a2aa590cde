/*
 * Forks and execs the program with stdout on a pipe, and with stderr in an unnamed temporary file
 * that parent and child share. The parent reads the pipe to its end, reaps the child, rewinds the
 * file and reads what the program said there. A failed fork, a failed wait or any non-zero exit
 * status turns into a runtime_error carrying that text.
 */
#include "device/host_command.h"

#include <device/file_io.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

namespace sim {

std::string runHostCommand(const std::vector<std::string>& arguments) {
    if (arguments.empty()) throw std::invalid_argument("no program to run");
    // Standard error goes to a temporary file so that a chatty program
    // cannot block on one pipe while we read the other.
    std::FILE* errors = std::tmpfile();
    int out[2];
    if (!errors || ::pipe(out) != 0) {
        if (errors) std::fclose(errors);
        throw std::runtime_error("cannot run " + arguments[0]);
    }
    pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(::fileno(errors), STDERR_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        std::vector<char*> argv;
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        // This message lands in the temporary file, so the parent's error reads "<program> failed:
        // cannot start <program>".
        std::fprintf(stderr, "cannot start %s\n", argv[0]);
        _exit(127);
    }
    ::close(out[1]);
    // When fork failed, child is negative, so nothing is read and `ended` stays false.
    std::string output = child > 0 ? device::readAll(out[0]).value_or("") : std::string();
    ::close(out[0]);
    int status = 0;
    bool ended = child > 0 && ::waitpid(child, &status, 0) == child;
    // The child's writes moved the shared file offset, so it must go back to 0 before reading.
    std::rewind(errors);
    std::string said = device::readAll(::fileno(errors)).value_or("");
    std::fclose(errors);
    if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(arguments[0] + " failed" + (said.empty() ? "" : ": " + said));
    return output;
}

}  // namespace sim
