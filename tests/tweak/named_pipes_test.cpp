// A named pipe where a file the library reads should be. Nothing ever
// writes to it; the host starts as if the file were missing.
#include "store_fixture.h"

#include <device/device_root.h>
#include <objc/handles.h>

#include <sys/stat.h>

#include <filesystem>

namespace testing_support {
namespace {

// Swaps the file at a device path for a FIFO of the same name. remove ignores a missing file, and
// an mkfifo failure fails the test with the path.
void plantPipe(const std::string& phonePath) {
    std::filesystem::path file = device::resolve(phonePath);
    std::filesystem::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0666), 0) << phonePath;
}

// Reading the pipe gives nothing, so the preference is nil. Storing an alarm then replaces the
// pipe with a regular file that holds A1.
TEST(NamedPipes, AtTheSettingsPathTheStoreReadsNothingAndWritesAFile) {
    PhoneProcess phone;
    plantPipe(settingsPath);
    // inject returns the names of the libraries it loaded; here only this one is expected.
    ASSERT_EQ(phone.inject(), std::vector<std::string>{"Morrowbell2Lite"});
    EXPECT_EQ(phone.symbol<id(id)>("MorrowbellGetPref")("enabled"_ns), nil);

    auto alarm = objc::adopt(msg(msg(objc_getClass("MBAlarm"), "alloc"_sel), "initWithDefaultValues"_sel));
    msg<void>(alarm, "setAlarmId:"_sel, "A1"_ns);
    phone.symbol<void(id)>("MorrowbellSetAlarm")(alarm);
    EXPECT_EQ(storedIds(), std::vector<std::string>{"A1"});
    EXPECT_TRUE(std::filesystem::is_regular_file(device::resolve(settingsPath)));
}

TEST(NamedPipes, AtTheStringTableTheLabelsAreTheirKeys) {
    PhoneProcess phone;
    plantPipe("/Library/PreferenceBundles/Morrowbell2Lite.bundle/en.lproj/Localizable.strings");
    ASSERT_EQ(phone.inject(), std::vector<std::string>{"Morrowbell2Lite"});
    // symbol gives a pointer to a global label; with the table unreadable, the label equals its
    // key.
    auto* label = phone.symbol<objc::Strong<NSString>>("lVolumeOptions");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(NSStringEquals(label->get(), "VOLUME_OPTIONS"));
}

// A pipe at another library's filter plist leaves that library unloaded while this one still
// loads.
TEST(NamedPipes, AtAnotherLibrarysFilterOnlyThatLibraryIsLeftOut) {
    PhoneProcess phone;
    plantPipe("/Library/MobileSubstrate/DynamicLibraries/Aardvark.plist");
    EXPECT_EQ(phone.inject(), std::vector<std::string>{"Morrowbell2Lite"});
}

}  // namespace
}  // namespace testing_support
