#include <device/settings.h>
#include <device/system_log.h>
#include <device/temporary_root.h>
#include <device/termination_requests.h>

#include <gtest/gtest.h>

#include <outside_folder.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;

// What someone else may have put at a name the device writes.
enum class Planted { Pipe, LinkToMissingFileOutside, LinkToFileOutside };

void plant(Planted kind, const fs::path& at, const testing_support::OutsideFolder& outside) {
    fs::create_directories(at.parent_path());
    switch (kind) {
    case Planted::Pipe: ASSERT_EQ(::mkfifo(at.c_str(), 0666), 0); break;
    case Planted::LinkToMissingFileOutside: fs::create_symlink(outside.path() / "made", at); break;
    case Planted::LinkToFileOutside:
        std::ofstream(outside.path() / "kept") << "kept\n";
        fs::create_symlink(outside.path() / "kept", at);
        break;
    }
}

std::string settingOrNone(const char* key) {
    return device::setting(key).value_or("(none)");
}

// What the device makes of a setting stored after the planting.
std::string storeSetting() {
    try {
        device::setSetting("Language", "de");
    } catch (const std::runtime_error&) {
        return "refused, " + settingOrNone("Language");
    }
    return settingOrNone("Language");
}

std::string logAndReadBack() {
    device::appendToSystemLog("hello");
    return std::to_string(device::systemLogLines().size()) + " lines";
}

std::string requestAndReadBack() {
    device::recordTerminationRequest({"com.apple.mobiletimer", 5, true, "Killed to Refresh UI."});
    return std::to_string(device::terminationRequests().size()) + " requests";
}

// Whatever is planted at one of the device's own files, using it neither
// waits nor changes anything outside the device root; what was planted is
// never read as the file.
TEST(PlantedFiles, NeitherHangTheDeviceNorLeadOutOfItsRoot) {
    const struct {
        const char* file;  // under the device root
        std::function<std::string()> use;
        const char* seen;
    } cases[] = {
        {"var/log/syslog", logAndReadBack, "0 lines"},
        {".device/termination-requests", requestAndReadBack, "0 requests"},
        // The settings file and the one written beside it are replaced, not
        // written through; the lock is not taken, and nothing is stored.
        {".device/settings", storeSetting, "de"},
        {".device/settings.new", storeSetting, "de"},
        {".device/settings.lock", storeSetting, "refused, (none)"},
    };
    for (Planted kind : {Planted::Pipe, Planted::LinkToMissingFileOutside, Planted::LinkToFileOutside}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.file) + ", planted kind " + std::to_string(int(kind)));
            testing_support::OutsideFolder outside;
            device::TemporaryRoot root;
            plant(kind, root.path() / c.file, outside);
            std::string before = outside.listing();

            EXPECT_EQ(c.use(), c.seen);
            EXPECT_EQ(outside.listing(), before);
        }
    }
}

// No other user can open the lock and so hold it against the device.
TEST(PlantedFiles, TheSettingsLockIsTheOwnersAlone) {
    device::TemporaryRoot root;
    mode_t previous = ::umask(0);
    device::setSetting("Language", "de");
    ::umask(previous);
    struct stat status {};
    ASSERT_EQ(::lstat((root.path() / ".device/settings.lock").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
}

}  // namespace
