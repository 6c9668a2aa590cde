/*
 * Keeps the bundle identifier and executable name in one shared, mutex-guarded record, so a host
 * can set them while other threads read them. Each getter returns a copy taken under the lock.
 */
#include <device/process_identity.h>

#include <errno.h>

#include <mutex>

namespace device {

namespace {

struct Identity {
    std::mutex mutex;
    std::string bundleIdentifier;
    std::string executableName = program_invocation_short_name;
};

Identity& identity() {
    // Allocated once and never deleted, so calls made while static objects are destroyed at exit
    // still find it.
    static auto* shared = new Identity;
    return *shared;
}

}  // namespace

void setProcessIdentity(std::string bundleIdentifier, std::string executableName) {
    Identity& self = identity();
    std::lock_guard lock(self.mutex);
    self.bundleIdentifier = std::move(bundleIdentifier);
    self.executableName = std::move(executableName);
}

std::string bundleIdentifier() {
    Identity& self = identity();
    std::lock_guard lock(self.mutex);
    return self.bundleIdentifier;
}

std::string executableName() {
    Identity& self = identity();
    std::lock_guard lock(self.mutex);
    return self.executableName;
}

}  // namespace device
