/*
 * Drives a Settings::App end to end on a temporary device root that holds one installed preference
 * bundle and two root-list entries. One of those entries points at a bundle that is not installed.
 * Before each test constructs an App, the fixture copies the test bundle's executable into place,
 * writes its Info.plist and page plist, writes both entries and registers the Settings classes.
 * The tests open pages, tap rows, flip switches and press the navigation button through App. They
 * then check the rows, titles, footers, the stored preferences file and the Darwin notifications
 * that were posted.
 */
#include <CoreFoundation/CFNotificationCenter.h>
#include <Foundation/NSPropertyList.h>
#include <Foundation/NSString.h>
#include <Settings/App.h>
#include <Settings/Settings.h>
#include <device/device_root.h>
#include <device/temporary_root.h>
#include <objc/message.h>
#include <objc/refcount.h>
#include <objc/runtime.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Settings {
// gtest finds this PrintTo by argument-dependent lookup and uses it to show rows in failure
// messages. switchOn prints as - when the row has no switch.
inline void PrintTo(const Row& row, std::ostream* out) {
    *out << "{" << row.text << ", " << row.detail << ", " << (row.switchOn ? (*row.switchOn ? "on" : "off") : "-")
         << (row.checked ? ", checked" : "") << "}";
}
}  // namespace Settings

namespace {

using Settings::Row;
using Sections = std::vector<std::vector<Row>>;

// A device path, which device::resolve maps onto the temporary root.
constexpr const char* bundlePath = "/Library/PreferenceBundles/Chimes.bundle";

// Creates any missing parent directories first, because the temporary root starts empty.
void writeFile(const std::string& phonePath, const std::string& contents) {
    std::filesystem::path file = device::resolve(phonePath);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << contents;
}

void writePlist(const std::string& phonePath, const std::string& body) {
    writeFile(phonePath, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>\n");
}

// Builds a root-list entry with a link cell for the given bundle name and label.
std::string entry(const std::string& bundle, const std::string& label) {
    return "<dict><key>entry</key><dict><key>bundle</key><string>" + bundle +
           "</string><key>cell</key><string>PSLinkCell</string><key>label</key><string>" + label +
           "</string><key>icon</key><string>icon.png</string><key>isController</key><true/></dict></dict>";
}

// observer is the address of the test's counter, passed in when the observer was added, and each
// delivered notification increments it.
void countNotification(CFNotificationCenterRef, void* observer, CFStringRef, const void*, CFDictionaryRef) {
    ++*static_cast<int*>(observer);
}

// A Settings process whose device has the test bundle installed: its
// executable, Info.plist and page plist, and its entry in the root list
// (beside the entry of a bundle that is not there).
class SettingsApp : public ::testing::Test {
protected:
    // Runs after the root member is constructed, so every device::resolve here maps into this
    // test's fresh temporary root.
    SettingsApp() {
        std::filesystem::create_directories(device::resolve(bundlePath));
        std::filesystem::copy_file(MB_TEST_BUNDLE_EXECUTABLE,
                                   device::resolve(std::string(bundlePath) + "/ChimesSettings"));
        // CFBundleExecutable must match the name of the copied file, and NSPrincipalClass names
        // the class the bundle registers as it loads.
        writePlist(std::string(bundlePath) + "/Info.plist",
                   "<dict><key>CFBundleExecutable</key><string>ChimesSettings</string>"
                   "<key>CFBundleIdentifier</key><string>com.example.chimes.settings</string>"
                   "<key>NSPrincipalClass</key><string>ChimesListController</string></dict>");
        // The page: a group whose footer becomes the page's only footer, a switch that defaults to
        // on, and a list of two tones that defaults to harp. Both settings post
        // com.example.chimes/changed when they change.
        writePlist(std::string(bundlePath) + "/Chimes.plist", R"(<dict>
            <key>title</key><string>Chimes</string>
            <key>items</key><array>
              <dict><key>cell</key><string>PSGroupCell</string><key>footerText</key><string>Rings with the alarm.</string></dict>
              <dict><key>cell</key><string>PSSwitchCell</string><key>label</key><string>Enabled</string>
                    <key>key</key><string>enabled</string><key>default</key><true/>
                    <key>defaults</key><string>com.example.chimes</string>
                    <key>PostNotification</key><string>com.example.chimes/changed</string></dict>
              <dict><key>cell</key><string>PSLinkListCell</string><key>label</key><string>Tone</string>
                    <key>key</key><string>tone</string><key>default</key><string>harp</string>
                    <key>defaults</key><string>com.example.chimes</string>
                    <key>detail</key><string>PSListItemsController</string>
                    <key>validValues</key><array><string>bell</string><string>harp</string></array>
                    <key>validTitles</key><array><string>Bell</string><string>Harp</string></array>
                    <key>PostNotification</key><string>com.example.chimes/changed</string></dict>
            </array></dict>)");
        writePlist("/Library/PreferenceLoader/Preferences/Chimes.plist", entry("Chimes", "Chimes"));
        // No bundle directory is written for Ghost, so its entry points at nothing.
        writePlist("/Library/PreferenceLoader/Preferences/Ghost.plist", entry("Ghost", "Ghost"));
        SettingsRegisterClasses();
    }

    // Reads one key directly from the file the page writes, so the checks see what reached disk.
    // The retain and autorelease let the value outlive contents, which is released when this
    // function returns.
    id stored(const char* key) {
        objc::Strong<objc_object> contents =
            NSPropertyListFromFile("/var/mobile/Library/Preferences/com.example.chimes.plist");
        return objc_autorelease(objc_retain(msg(contents, "objectForKey:"_sel, NSStringFromStd(key).get())));
    }

    // Declared before pool, so the pool drains before the temporary root is torn down.
    device::TemporaryRoot root;
    objc::AutoreleasePool pool;
};

TEST_F(SettingsApp, RootListsTheInstalledEntriesAndOpensABundlesPage) {
    Settings::App app;
    EXPECT_EQ(app.title(), "Settings");
    // Both entries are listed, although Ghost's bundle is missing.
    EXPECT_EQ(app.rows(), (Sections{{{"Chimes"}, {"Ghost"}}}));
    EXPECT_EQ(objc_getClass("ChimesListController"), nil) << "the bundle loads only when its page opens";

    ASSERT_TRUE(app.openPage("Chimes"));
    EXPECT_EQ(object_getClass(app.topPage()), objc_getClass("ChimesListController"));
    EXPECT_EQ(app.title(), "Chimes");
    // Tone shows the title Harp for its default value harp, and the group cell adds a footer
    // instead of a row.
    EXPECT_EQ(app.rows(), (Sections{{{"Enabled", "", true}, {"Tone", "Harp"}}}));
    EXPECT_EQ(app.footers(), std::vector<std::string>{"Rings with the alarm."});
    id bundle = msg(objc_getClass("NSBundle"), "bundleForClass:"_sel, objc_getClass("ChimesListController"));
    EXPECT_TRUE(NSStringEquals(msg(bundle, "bundlePath"_sel), bundlePath));

    EXPECT_TRUE(app.goBack());
    EXPECT_FALSE(app.goBack()) << "nothing under the root list";
    ASSERT_TRUE(app.openPage("Chimes")) << "a loaded bundle opens again";
}

TEST_F(SettingsApp, AMissingBundleOpensNothing) {
    Settings::App app;
    EXPECT_FALSE(app.openPage("Ghost"));
    EXPECT_FALSE(app.openPage("Nobody"));
    EXPECT_EQ(app.title(), "Settings");
}

TEST_F(SettingsApp, ThePagesSwitchAndChoicesAreStoredAndAnnounced) {
    int changes = 0;
    // Counts every post of the notification name that both settings on the page use.
    CFNotificationCenterAddObserver(CFNotificationCenterGetDarwinNotifyCenter(), &changes, &countNotification,
                                    "com.example.chimes/changed"_ns, nullptr,
                                    CFNotificationSuspensionBehaviorDeliverImmediately);
    Settings::App app;
    ASSERT_TRUE(app.openPage("Chimes"));

    EXPECT_TRUE(app.setSwitch("Enabled", false));
    EXPECT_FALSE(app.setSwitch("Tone", false)) << "the row has no switch";
    EXPECT_FALSE(msg<BOOL>(stored("enabled"), "boolValue"_sel));
    EXPECT_EQ(changes, 1);

    ASSERT_TRUE(app.tapRow("Tone"));
    // Tapping Tone opens a list whose rows are the validTitles, with the current value Harp
    // checked.
    EXPECT_EQ(app.rows(), (Sections{{{"Bell"}, {"Harp", "", {}, true}}}));
    // Tapping Bell stores bell and returns to the Chimes page, as the title and rows below show.
    ASSERT_TRUE(app.tapRow("Bell"));
    EXPECT_TRUE(NSStringEquals(stored("tone"), "bell"));
    EXPECT_FALSE(msg<BOOL>(stored("enabled"), "boolValue"_sel)) << "the earlier value stays";
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(app.title(), "Chimes");
    EXPECT_EQ(app.rows(), (Sections{{{"Enabled", "", false}, {"Tone", "Bell"}}}));
    // The observer is the address of a local variable, so it must be removed before the test
    // returns.
    CFNotificationCenterRemoveEveryObserver(CFNotificationCenterGetDarwinNotifyCenter(), &changes);
}

TEST_F(SettingsApp, ThePagesNavigationButtonRunsItsAction) {
    Settings::App app;
    EXPECT_FALSE(app.pressNavigationButton()) << "the root list has none";
    ASSERT_TRUE(app.openPage("Chimes"));
    ASSERT_TRUE(app.pressNavigationButton());
    app.runMainLoop();
    id sheet = msg(app.topPage(), "presentedViewController"_sel);
    ASSERT_EQ(object_getClass(sheet), objc_getClass("MFMailComposeViewController"));
    EXPECT_TRUE(NSStringEquals(msg(sheet, "subject"_sel), "Chimes"));
    // The page has a single navigation button, so index 1 presses nothing.
    EXPECT_FALSE(app.pressNavigationButton(1));
}

}  // namespace
