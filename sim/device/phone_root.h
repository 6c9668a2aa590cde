// The folder that holds the phone's file system for one run: the one the
// user named, which stays, or a temporary one that goes away with this
// object unless kept. It becomes this process's device root, and so that
// of every app the device starts.
#pragma once

#include <filesystem>
#include <optional>

namespace sim {

class PhoneRoot {
public:
    PhoneRoot(const std::optional<std::filesystem::path>& named, bool keep);
    ~PhoneRoot();
    PhoneRoot(const PhoneRoot&) = delete;
    PhoneRoot& operator=(const PhoneRoot&) = delete;

    const std::filesystem::path& path() const { return path_; }
    bool staysAfterRun() const { return !removeAtEnd_; }

private:
    std::filesystem::path path_;
    bool removeAtEnd_ = false;
};

}  // namespace sim
