#include "device/phone_root.h"

#include <device/device_root.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace sim {

namespace {

namespace fs = std::filesystem;

const char* const markName = ".device-laid-out";

bool laidOutByDevice(const fs::path& folder) {
    return fs::is_regular_file(fs::symlink_status(folder / markName));
}

// The named folder, made when it is missing, emptied when the device laid
// it out before.
fs::path preparedFolder(const fs::path& named) {
    fs::file_status status = fs::status(named);
    if (fs::exists(status) && !fs::is_directory(status))
        throw RootRefused("the device root " + named.string() + " is not a folder");
    fs::create_directories(named);
    fs::path folder = fs::canonical(named);
    if (fs::is_empty(folder)) return folder;
    if (!laidOutByDevice(folder))
        throw RootRefused("the device root " + folder.string() +
                          " holds files that the device did not lay out; name a new or empty folder");
    // remove_all takes a link away, never what it points to.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
    return folder;
}

// Lays the installed phone out in `folder`. As on the phone, only /var holds
// what the phone changes: the rest is shared with the installed phone
// through hard links (a copy where the two are on different file systems),
// which makes a root quick to lay out and to remove.
void layOut(const fs::path& image, const fs::path& folder) {
    for (auto entry = fs::recursive_directory_iterator(image); entry != fs::recursive_directory_iterator(); ++entry) {
        fs::path relative = entry->path().lexically_relative(image);
        fs::path target = folder / relative;
        fs::file_type type = entry->symlink_status().type();
        if (type == fs::file_type::directory) {
            fs::create_directory(target, entry->path());
        } else if (type == fs::file_type::symlink) {
            fs::copy_symlink(entry->path(), target);
        } else if (*relative.begin() == "var") {
            fs::copy_file(entry->path(), target);
        } else {
            std::error_code unlinkable;
            fs::create_hard_link(entry->path(), target, unlinkable);
            if (unlinkable) fs::copy_file(entry->path(), target);
        }
    }
}

}  // namespace

PhoneRoot::PhoneRoot(const fs::path& image, const std::optional<fs::path>& named, bool keep) {
    if (!laidOutByDevice(image))
        throw std::runtime_error("the installed phone is not laid out at " + image.string() + "; build first");
    if (named) {
        path_ = preparedFolder(*named);
    } else {
        std::string pattern = (temporaryFolder() / "mb-device-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder for the phone");
        path_ = pattern;
        removeAtEnd_ = !keep;
    }
    try {
        layOut(image, path_);
    } catch (...) {
        removeIfTemporary();
        throw;
    }
    device::setRoot(path_);
}

PhoneRoot::~PhoneRoot() {
    removeIfTemporary();
}

void PhoneRoot::removeIfTemporary() {
    if (!removeAtEnd_) return;
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

fs::path temporaryFolder() {
    const char* named = std::getenv("TMPDIR");
    if (!named || !*named) {
        std::error_code unusable;
        if (fs::is_directory("/dev/shm", unusable) && ::access("/dev/shm", W_OK | X_OK) == 0) return "/dev/shm";
    }
    return fs::temp_directory_path();
}

void markLaidOut(const fs::path& folder) {
    std::ofstream(folder / markName) << "A phone that the device laid out: each play lays it out afresh.\n";
    if (!laidOutByDevice(folder)) throw std::runtime_error("cannot mark " + folder.string() + " as laid out");
}

}  // namespace sim
