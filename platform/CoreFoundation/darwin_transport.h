// How Darwin notifications travel between the processes of a device. The
// notify center hands every post to the transport; the transport hands what
// other processes posted back to the center. A process with a device root
// starts with the device's mailboxes (darwin_mailboxes.h); without a
// transport a post reaches this process only.
#pragma once

#include <memory>
#include <string_view>

namespace CoreFoundation {

class DarwinTransport {
public:
    virtual ~DarwinTransport() = default;

    // A notification posted in this process, for the other processes of the
    // device that observe `name`.
    virtual void deliverToOtherProcesses(std::string_view name) = 0;
};

// Replaces the process's transport; none to deliver locally only.
void setDarwinTransport(std::unique_ptr<DarwinTransport> transport);

// Delivers a notification that another process posted to this process's
// observers, as a post here would (but without sending it on).
void deliverDarwinNotificationFromOtherProcess(std::string_view name);

}  // namespace CoreFoundation
