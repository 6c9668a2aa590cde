// How a process's Darwin mailbox is named: "<process id>.<start>.<random>",
// the start being the process's start time in clock ticks after the
// machine booted. The random part keeps anyone from taking or blocking a
// process's name before the process makes it; the id and the start tell a
// poster whether that very process still runs, also once its id has gone
// to a later process.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace CoreFoundation {

struct MailboxName {
    int processId = 0;
    uint64_t start = 0;
    std::string random;

    // A new name for this process, never given before.
    static MailboxName forThisProcess();

    // None for a name of another form.
    static std::optional<MailboxName> parse(std::string_view text);

    std::string text() const;

    // Whether its process has ended (a process that has ended but not yet
    // been waited for included).
    bool processHasEnded() const;
};

}  // namespace CoreFoundation
