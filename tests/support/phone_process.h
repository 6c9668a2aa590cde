// A test process that plays one app of the phone: its own device root laid
// out from what the build staged, its identity, its host classes, and the
// injection of the libraries whose filters match it.
#pragma once

#include <device/temporary_root.h>
#include <objc/refcount.h>

#include <dlfcn.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

inline constexpr const char* springBoardBundle = "com.apple.springboard";
inline constexpr const char* clockBundle = "com.apple.mobiletimer";

struct PhoneOptions {
    std::string bundleIdentifier = springBoardBundle;
    std::string executableName = "SpringBoard";
    // None leaves the device's default.
    std::optional<std::string> coreFoundationVersion;
    bool withBackBoardServices = true;
    bool withSettingsBundle = true;
    // Registers the app's own classes before the injection.
    std::function<void()> registerClasses;
};

class PhoneProcess {
public:
    explicit PhoneProcess(PhoneOptions options = {});

    // Runs the loader, as the app does at start; answers what it loaded.
    std::vector<std::string> inject();

    // A symbol that an injected library exports.
    template <class T>
    T* symbol(const char* name) const {
        return reinterpret_cast<T*>(dlsym(RTLD_DEFAULT, name));
    }

    const std::filesystem::path& root() const { return root_.path(); }

private:
    device::TemporaryRoot root_;
    PhoneOptions options_;
    objc::AutoreleasePool pool_;
};

// The folder the build lays the shipped files out in.
std::filesystem::path stagedLayout();

}  // namespace testing_support
