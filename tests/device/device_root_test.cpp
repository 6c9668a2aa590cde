#include <device/device_root.h>
#include <device/temporary_root.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

TEST(DeviceRoot, PhonePathsResolveUnderTheRootAndNeverAboveIt) {
    device::TemporaryRoot root;
    const struct {
        const char* phonePath;
        const char* underRoot;
    } cases[] = {
        {"/var/mobile/Library/Preferences/a.plist", "var/mobile/Library/Preferences/a.plist"},
        {"relative/file", "relative/file"},
        {"/a/./b//c/", "a/b/c"},
        {"/a/b/..", "a"},
        {"/a/../../b", "b"},
        {"/../../../etc/passwd", "etc/passwd"},
        {"../..", ""},
        {"/", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        std::filesystem::path expected = root.path();
        if (*c.underRoot) expected /= c.underRoot;
        EXPECT_EQ(device::resolve(c.phonePath), expected) << c.phonePath;
    }
}

TEST(DeviceRoot, WithoutARootNothingResolves) {
    ::unsetenv(device::rootVariable);
    EXPECT_EQ(device::root(), std::filesystem::path());
    EXPECT_EQ(device::resolve("/var/mobile"), std::filesystem::path());
}

TEST(DeviceRoot, ChildProcessesInheritTheRoot) {
    device::setRoot("/somewhere/device");
    FILE* child = ::popen("printenv MB_DEVICE_ROOT", "r");
    ASSERT_NE(child, nullptr);
    char line[256] = {};
    ASSERT_NE(std::fgets(line, sizeof line, child), nullptr);
    ::pclose(child);
    EXPECT_STREQ(line, "/somewhere/device\n");
}

TEST(DeviceRoot, ATemporaryRootIsRemovedAndThePreviousRootRestored) {
    device::setRoot("/previous");
    std::filesystem::path made;
    {
        device::TemporaryRoot root;
        made = root.path();
        EXPECT_EQ(device::root(), made);
        std::filesystem::create_directories(device::resolve("/var/mobile"));
    }
    EXPECT_FALSE(std::filesystem::exists(made));
    EXPECT_EQ(device::root(), "/previous");
}

}  // namespace
