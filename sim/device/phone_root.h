// The folder that holds the phone's file system for one play, laid out
// afresh from the installed phone that the build made: the folder the user
// named, which stays, or a temporary one that goes away with this object
// unless kept. It becomes this process's device root, and so that of every
// app the device starts.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>

namespace sim {

// A folder that the device will not lay a phone out in.
struct RootRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class PhoneRoot {
public:
    // `named` must be a new or empty folder, or a phone that the device laid
    // out before, which is emptied first. Throws RootRefused otherwise,
    // having written nothing.
    PhoneRoot(const std::filesystem::path& image, const std::optional<std::filesystem::path>& named, bool keep);
    ~PhoneRoot();
    PhoneRoot(const PhoneRoot&) = delete;
    PhoneRoot& operator=(const PhoneRoot&) = delete;

    const std::filesystem::path& path() const { return path_; }
    bool staysAfterRun() const { return !removeAtEnd_; }

private:
    void removeIfTemporary();

    std::filesystem::path path_;
    bool removeAtEnd_ = false;
};

// Where temporary phones go: TMPDIR when it is set, else memory (/dev/shm)
// where the machine has it, where a play waits on no disk, else the
// machine's temporary folder.
std::filesystem::path temporaryFolder();

// Marks `folder` as a phone that the device laid out: the installed phone
// carries the mark into every root laid out from it.
void markLaidOut(const std::filesystem::path& folder);

}  // namespace sim
