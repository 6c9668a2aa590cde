// An app of the device as an OS process of its own, with its own runtime
// and its own copy of whatever is injected into it. It inherits the device
// root and writes where the device writes. The device talks to it through
// its standard input and output: one command a line, answered by what the
// app tells and a last line "@done" or "@refused <what the step needs>".
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/types.h>

namespace sim {

// The app ended, or could not be started, while the device talked to it.
struct AppEnded : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct AppReply {
    std::vector<std::string> lines;      // what the app told, in order
    std::optional<std::string> refused;  // what the step needs, when the app refused it
};

class AppProcess {
public:
    // Starts the executable with the device's time of day (seconds) and
    // the phone's conditions ("ads fail") as its arguments. Throws AppEnded
    // when it cannot be started.
    AppProcess(const std::filesystem::path& executable, double dayStart,
               const std::vector<std::string>& conditions = {});
    // Lets a running app finish as finish() does.
    ~AppProcess();
    AppProcess(const AppProcess&) = delete;
    AppProcess& operator=(const AppProcess&) = delete;

    // Sends one command and reads the app's answer; `onLine` hears each
    // line as it comes. Throws AppEnded when the app ends before answering.
    template <typename OnLine>
    AppReply send(const std::string& command, OnLine onLine);

    // Ends the process at once, as the system ends an app.
    void kill();
    // Ends the app's input and waits for it to end: its exit status, or 128
    // plus the signal that ended it.
    int finish();

    // The process's id while it runs.
    pid_t pid() const { return pid_; }

private:
    std::optional<std::string> readLine();
    void write(const std::string& bytes);
    int wait();

    std::string name_;
    pid_t pid_ = -1;
    int input_ = -1;
    std::FILE* output_ = nullptr;
    int lastStatus_ = 0;
};

template <typename OnLine>
AppReply AppProcess::send(const std::string& command, OnLine onLine) {
    write(command + "\n");
    AppReply reply;
    while (std::optional<std::string> line = readLine()) {
        if (*line == "@done") return reply;
        if (line->starts_with("@refused ")) {
            reply.refused = line->substr(9);
            return reply;
        }
        onLine(*line);
        reply.lines.push_back(std::move(*line));
    }
    throw AppEnded(name_ + " ended while it carried out \"" + command + "\" (status " + std::to_string(finish()) + ")");
}

}  // namespace sim
