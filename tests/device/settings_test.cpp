/*
 * Tests device::setting and device::setSetting, which read and store string settings of the
 * current device root in a file under it, so that each process using that root shares them.
 */
#include <device/device_root.h>
#include <device/settings.h>
#include <device/temporary_root.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

namespace {

TEST(DeviceSettings, AreStoredPerDeviceAndReplacedInPlace) {
    device::TemporaryRoot root;
    EXPECT_EQ(device::setting("CoreFoundationVersion"), std::nullopt);
    device::setSetting("CoreFoundationVersion", "1348.0");
    device::setSetting("Language", "de");
    device::setSetting("CoreFoundationVersion", "1240.1");
    EXPECT_EQ(device::setting("CoreFoundationVersion"), "1240.1");
    EXPECT_EQ(device::setting("Language"), "de");
    // An empty value is stored and reads as "", not as a missing setting.
    device::setSetting("Empty", "");
    EXPECT_EQ(device::setting("Empty"), "");

    // A second temporary root is now the current device, and it has none of the first root's
    // settings.
    device::TemporaryRoot otherDevice;
    EXPECT_EQ(device::setting("Language"), std::nullopt);
}

TEST(DeviceSettings, EveryProcessOfTheDeviceSeesThem) {
    device::TemporaryRoot root;
    device::setSetting("Language", "en");
    // The parent seeing Ringer, set only in the child after fork, shows the settings live outside
    // process memory.
    pid_t child = ::fork();
    if (child == 0) {
        device::setSetting("Ringer", "off");
        ::_exit(device::setting("Language") == "en" ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(device::setting("Ringer"), "off");
    EXPECT_EQ(device::setting("Language"), "en");
}

TEST(DeviceSettings, KeysAndValuesThatWouldBreakTheFileAreRefused) {
    device::TemporaryRoot root;
    // "=" is refused in a key and a newline in a value, both with std::invalid_argument.
    EXPECT_THROW(device::setSetting("a=b", "c"), std::invalid_argument);
    EXPECT_THROW(device::setSetting("a", "two\nlines"), std::invalid_argument);
    device::setSetting("Value", "a=b");  // '=' is fine in a value
    EXPECT_EQ(device::setting("Value"), "a=b");
}

// No writer ever opens the pipe: reading answers at once, as for no file.
TEST(DeviceSettings, APipeInPlaceOfTheFileReadsAsNoSettings) {
    device::TemporaryRoot root;
    std::filesystem::create_directories(root.path() / ".device");
    ASSERT_EQ(::mkfifo((root.path() / ".device/settings").c_str(), 0644), 0);
    EXPECT_EQ(device::setting("Language"), std::nullopt);
}

}  // namespace
