/*
 * Builds a phone process for a test. The constructor copies the staged layout into a fresh
 * temporary root, drops the optional parts, sets any CoreFoundation version and the identity, and
 * then registers the app's classes. After that, inject reads the version and runs the loader.
 */
#include "phone_process.h"

#include <CoreFoundation/version_number.h>
#include <device/process_identity.h>
#include <device/settings.h>
#include <substrate/loader.h>

namespace testing_support {

namespace {

// Both paths have no leading slash, because root() / "/x" would throw the root away.
const char* const backBoardServices = "System/Library/PrivateFrameworks/BackBoardServices.framework";
const char* const settingsBundle = "Library/PreferenceBundles/Morrowbell2Lite.bundle";

}  // namespace

std::filesystem::path stagedLayout() {
    return MB_STAGED_LAYOUT;
}

PhoneProcess::PhoneProcess(PhoneOptions options) : options_(std::move(options)) {
    namespace fs = std::filesystem;
    fs::copy(stagedLayout(), root(), fs::copy_options::recursive);
    if (!options_.withBackBoardServices) fs::remove_all(root() / backBoardServices);
    if (!options_.withSettingsBundle) fs::remove_all(root() / settingsBundle);
    fs::create_directories(root() / "var/mobile/Library/Preferences");
    if (options_.coreFoundationVersion) device::setSetting("CoreFoundationVersion", *options_.coreFoundationVersion);
    device::setProcessIdentity(options_.bundleIdentifier, options_.executableName);
    // The classes must exist before inject, so that injected libraries find them.
    if (options_.registerClasses) options_.registerClasses();
}

std::vector<std::string> PhoneProcess::inject() {
    CoreFoundation::readVersionNumberFromDevice();
    return substrate::loadInjectedLibraries();
}

}  // namespace testing_support
