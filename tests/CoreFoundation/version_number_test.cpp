/*
 * Checks that kCFCoreFoundationVersionNumber comes from the device setting when that setting
 * parses fully as a number, and falls back to the iOS 9.0 value otherwise. Both an explicit read
 * and the read done as the framework loads in a new process are covered.
 */
#include <CoreFoundation/CFBase.h>
#include <CoreFoundation/version_number.h>

#include <device/settings.h>
#include <device/temporary_root.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

namespace {

struct VersionCase {
    std::optional<std::string> setting;
    double expected;
};

TEST(VersionNumber, ComesFromTheDeviceSettingOrDefaultsToNine) {
    const VersionCase cases[] = {
        {std::nullopt, 1240.1}, {"1240.1", 1240.1}, {"1200.5", 1200.5},
        {"1348", 1348.0},       {"nine", 1240.1},   {"1300abc", 1240.1},
    };
    for (const VersionCase& c : cases) {
        // Each case gets a fresh root, so a setting from one case cannot carry into the next;
        // "nine" and "1300abc" show that non-numeric or trailing text falls back to 1240.1.
        device::TemporaryRoot root;
        if (c.setting) device::setSetting(CoreFoundation::versionSetting, *c.setting);
        CoreFoundation::readVersionNumberFromDevice();
        EXPECT_DOUBLE_EQ(kCFCoreFoundationVersionNumber, c.expected) << c.setting.value_or("(none)");
    }
    // The default used above is this named iOS 9.0 constant.
    EXPECT_DOUBLE_EQ(kCFCoreFoundationVersionNumber_iOS_9_0, 1240.1);
}

TEST(VersionNumber, IsSetAsTheFrameworkLoads) {
    device::TemporaryRoot root;
    device::setSetting(CoreFoundation::versionSetting, "1140.1");
    // The child inherits the device root and reads the version before main.
    FILE* child = ::popen(CF_VERSION_PROBE, "r");
    ASSERT_NE(child, nullptr);
    char line[64] = {};
    ASSERT_NE(std::fgets(line, sizeof line, child), nullptr);
    EXPECT_EQ(::pclose(child), 0);
    // The probe prints two decimals, so 1140.1 reads back as "1140.10".
    EXPECT_STREQ(line, "1140.10\n");
}

}  // namespace
