#include <CoreFoundation/CFBase.h>
#include <CoreFoundation/version_number.h>

#include <device/settings.h>

#include <charconv>

double kCFCoreFoundationVersionNumber = CoreFoundation::defaultVersionNumber;

namespace CoreFoundation {

void readVersionNumberFromDevice() {
    double version = defaultVersionNumber;
    if (auto text = device::setting(versionSetting)) {
        double parsed = 0;
        auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), parsed);
        if (error == std::errc() && end == text->data() + text->size()) version = parsed;
    }
    kCFCoreFoundationVersionNumber = version;
}

}  // namespace CoreFoundation

namespace {

// Runs before any library that links Core Foundation or is loaded later
// can read the version.
__attribute__((constructor)) void readVersionNumberAtLoad() {
    CoreFoundation::readVersionNumberFromDevice();
}

}  // namespace
