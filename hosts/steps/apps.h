// The phone's apps as the device and each app's own process know them.
#pragma once

#include "steps.h"

#include <span>

namespace steps {

struct AppIdentity {
    Addressee addressee;
    const char* name;  // as the device tells it: "Clock"
    const char* bundleIdentifier;
    const char* executableName;
};

// In the order their main loops turn after a step.
std::span<const AppIdentity> apps();

// The app's identity; `addressee` is an app, not the device.
const AppIdentity& identity(Addressee addressee);

}  // namespace steps
