// The device's wire for Darwin notifications: a folder of mailboxes under
// the device root, one file for each process that has one (named as
// mailbox_name.h says). A post appends the name to the mailbox of every
// other live process; each process reads what came into its own at every
// turn of its main loop and delivers it to its observers.
//
// Every process of the device posts into the others' mailboxes, whoever
// runs it, and anyone else may write there too. So no one takes a lock on a
// mailbox (a post is one appended write; the owner reads on from where it
// stopped and frees what it has read), and an owner takes no more than
// `turnLimit` bytes at a turn.
#pragma once

#include <CoreFoundation/darwin_transport.h>

#include <device/file_io.h>

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace CoreFoundation {

class DarwinMailboxes : public DarwinTransport {
public:
    // What a turn takes from the mailbox at the most: when more came, the
    // newest this much is delivered, the rest dropped, and the system log
    // says how much.
    static constexpr size_t turnLimit = 64 * 1024;

    // Opens a mailbox of this process under the current device root and
    // checks it at every main-loop turn. The mailbox goes with the object,
    // or when the process exits.
    DarwinMailboxes();
    ~DarwinMailboxes() override;
    DarwinMailboxes(const DarwinMailboxes&) = delete;
    DarwinMailboxes& operator=(const DarwinMailboxes&) = delete;

    // Also removes the mailboxes of processes that have ended, where this
    // process may.
    void deliverToOtherProcesses(std::string_view name) override;

    // Delivers what other processes posted since the last look.
    void receive();

private:
    std::filesystem::path folder_;
    std::filesystem::path own_;
    device::FileDescriptor mailbox_;
    off_t readUpTo_ = 0;
    int processId_;
    uint64_t inputSource_;
};

// The folder of a device's mailboxes, under its root.
std::filesystem::path darwinMailboxFolder(const std::filesystem::path& deviceRoot);

}  // namespace CoreFoundation
