// The device's wire for Darwin notifications: a folder of mailboxes under
// the device root, one file per process, named by its process id. A post
// appends the name to the mailbox of every other live process; each
// process empties its own at every turn of its main loop and delivers what
// it finds to its observers.
#pragma once

#include <CoreFoundation/darwin_transport.h>

#include <cstdint>
#include <filesystem>

namespace CoreFoundation {

class DarwinMailboxes : public DarwinTransport {
public:
    // Opens this process's mailbox under the current device root (for as
    // long as the object lives) and checks it at every main-loop turn.
    DarwinMailboxes();
    ~DarwinMailboxes() override;
    DarwinMailboxes(const DarwinMailboxes&) = delete;
    DarwinMailboxes& operator=(const DarwinMailboxes&) = delete;

    void deliverToOtherProcesses(std::string_view name) override;

    // Delivers what other processes posted since the last look.
    void receive();

private:
    std::filesystem::path folder_;
    std::filesystem::path own_;
    int processId_;
    uint64_t inputSource_;
};

// The folder of a device's mailboxes, under its root.
std::filesystem::path darwinMailboxFolder(const std::filesystem::path& deviceRoot);

}  // namespace CoreFoundation
