// Requests to end an app, as the system's app manager receives them. Any
// process of the device may ask; the device reads the requests back to end
// those apps (and tests read them to see what was asked).
#pragma once

#include <string>
#include <vector>

namespace device {

struct TerminationRequest {
    std::string bundleIdentifier;
    int reason = 0;
    bool report = false;
    std::string description;

    bool operator==(const TerminationRequest&) const = default;
};

// Appends the request to the device's record as one write, so that requests
// of processes asking at once never mix. Without a device root nobody
// listens, and the request is dropped.
void recordTerminationRequest(const TerminationRequest& request);

// Every request recorded on this device, oldest first.
std::vector<TerminationRequest> terminationRequests();

}  // namespace device
