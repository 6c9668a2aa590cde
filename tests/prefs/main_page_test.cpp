/*
 * Drives the bundle's entry page in the Settings app under test. The tests cover the image it sets
 * as the bar's title, the support mail it composes on the main loop after a row is tapped, and how
 * it takes that composer down. They also cover its two link rows and the bar colours it resets on
 * leaving. The file helpers map phone paths onto the test device's folder through device::resolve,
 * so tests can seed the preferences file and the package database before the page opens and
 * inspect the temporary folder afterwards.
 */
#include "settings_fixture.h"

#include <Foundation/NSData.h>
#include <MessageUI/MFMailComposeViewController.h>
#include <UIKit/UIApplication.h>
#include <UIKit/UIKitControls.h>
#include <UIKit/UIView.h>
#include <device/device_root.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Maps the phone path under the device root, creates any missing parent folders and replaces the
// file's contents.
void writeFile(const std::string& phonePath, const std::string& contents) {
    std::filesystem::path file = device::resolve(phonePath);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << contents;
}

// Reads the whole file into a string. A file that cannot be opened yields an empty string.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Lists the bare names in one phone folder. directory_iterator gives no order, so callers compare
// only empty or one-entry results.
std::vector<std::string> folderEntries(const std::string& phonePath) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(device::resolve(phonePath)))
        names.push_back(entry.path().filename().string());
    return names;
}

using MainPage = testing_support::SettingsTest;

TEST_F(MainPage, TheTitleImageIsCentredInTheBar) {
    UIKit::setMainScreenSize({320, 480});
    id page = openMainPage();
    // With a 320 by 44 bar at y 20, a 120 by 30 image is centred at x (320 - 120) / 2 = 100 and y
    // (44 - 30) / 2 = 7 inside the bar.
    msg<void>(app->window(), "setFrame:"_sel, CGRect{{0, 0}, {320, 480}});
    msg<void>(navigationBar(), "setFrame:"_sel, CGRect{{0, 20}, {320, 44}});
    // The title string is never shown: setting any title puts an image view in the navigation
    // item.
    msg<void>(page, "setTitle:"_sel, "ignored"_ns);
    id imageView = msg(navigationItem(), "titleView"_sel);
    ASSERT_EQ(object_getClass(imageView), objc_getClass("UIImageView"));
    EXPECT_NE(msg(imageView, "image"_sel), nil);
    EXPECT_TRUE(CGRectEqualToRect(msg<CGRect>(imageView, "frame"_sel), CGRect{{100, 7}, {120, 30}}));
    msg<void>(page, "setTitle:"_sel, "ignored"_ns);
    EXPECT_NE(msg(navigationItem(), "titleView"_sel), imageView) << "a new image view per call";
}

TEST_F(MainPage, TheSupportMailCarriesThePreferencesAndThePackageList) {
    writeFile("/var/mobile/Library/Preferences/net.quillfen.morrowbell2lite.plist", "<plist/>");
    writeFile("/var/lib/dpkg/status",
              "Package: net.quillfen.morrowbell2lite\nStatus: install ok installed\n"
              "Version: 1.0\nDescription: Alarms\n");
    id page = openMainPage();
    ASSERT_TRUE(app->tapRow("Contact Support"));
    // The tap only schedules the composer, which is presented once the main loop runs.
    EXPECT_EQ(msg(page, "presentedViewController"_sel), nil) << "composed after the action returns";
    app->runMainLoop();
    auto* mail = static_cast<MFMailComposeViewController*>(msg(page, "presentedViewController"_sel));
    ASSERT_EQ(object_getClass(mail), objc_getClass("MFMailComposeViewController"));
    EXPECT_TRUE(NSStringEquals(mail->subject, "Morrowbell 2 Lite"));
    EXPECT_TRUE(NSStringEquals(msg(mail->toRecipients, "objectAtIndex:"_sel, NSUInteger{0}), "support@quillfen.net"));
    EXPECT_EQ(mail->messageBody.get(), nil);
    ASSERT_EQ(mail->attachments.size(), 2u);
    // The first attachment holds the preferences file's bytes unchanged.
    EXPECT_EQ(NSDataBytes(mail->attachments[0].data), "<plist/>");
    EXPECT_TRUE(NSStringEquals(mail->attachments[0].mimeType, "application/xml"));
    EXPECT_TRUE(NSStringEquals(mail->attachments[0].fileName, "Prefs.plist"));
    std::string_view list = NSDataBytes(mail->attachments[1].data);
    // rfind from position 0 matches only at the start, so this checks that the list begins with
    // the dpkg -l header. The next line looks for the package's installed status line.
    EXPECT_EQ(list.rfind("Desired=", 0), 0u);
    EXPECT_NE(list.find("ii  net.quillfen.morrowbell2lite"), std::string::npos);
    EXPECT_TRUE(NSStringEquals(mail->attachments[1].mimeType, "text/plain"));
    EXPECT_TRUE(NSStringEquals(mail->attachments[1].fileName, "dpkgl.txt"));
    // The package list goes through a file in the phone's /tmp before it is attached, and that
    // file must be gone by now.
    EXPECT_TRUE(folderEntries("/tmp").empty()) << "the list's file is removed once attached";

    // Even a failed result takes the composer down once the main loop runs.
    EXPECT_TRUE(MFMailComposeFinish(mail, MFMailComposeResultFailed));
    app->runMainLoop();
    EXPECT_EQ(msg(page, "presentedViewController"_sel), nil);
}

// Whatever became of the mail, the page only takes the composer down.
TEST_F(MainPage, EveryMailResultDismissesTheComposerAndNothingElse) {
    id page = openMainPage();
    // Captured once, so each round can show that the page's rows did not change.
    const auto rows = app->rows();
    for (MFMailComposeResult result :
         {MFMailComposeResultSent, MFMailComposeResultSaved, MFMailComposeResultCancelled, MFMailComposeResultFailed}) {
        SCOPED_TRACE(result);
        ASSERT_TRUE(app->tapRow("Contact Support"));
        app->runMainLoop();
        id mail = msg(page, "presentedViewController"_sel);
        ASSERT_EQ(object_getClass(mail), objc_getClass("MFMailComposeViewController"));
        EXPECT_TRUE(MFMailComposeFinish(mail, result)) << "the page hears the result";
        app->runMainLoop();
        EXPECT_EQ(msg(page, "presentedViewController"_sel), nil);
        EXPECT_EQ(app->topPage(), page);
        EXPECT_EQ(app->rows(), rows);
        // No result leads the page to open any URL.
        EXPECT_TRUE(UIKit::openedURLs().empty());
    }
}

TEST_F(MainPage, AMissingPreferencesFileLeavesOnlyThePackageList) {
    id page = openMainPage();
    ASSERT_TRUE(app->tapRow("Contact Support"));
    app->runMainLoop();
    auto* mail = static_cast<MFMailComposeViewController*>(msg(page, "presentedViewController"_sel));
    ASSERT_NE(mail, nil);
    // With no preferences file seeded, only the package list is attached.
    ASSERT_EQ(mail->attachments.size(), 1u);
    EXPECT_TRUE(NSStringEquals(mail->attachments[0].fileName, "dpkgl.txt"));
}

// The support group's footer promises only what the mail carries: the
// package list, never the settings file.
TEST_F(MainPage, TheSupportFooterSaysWhatTheMailCarries) {
    // This is the file the switches write. It exists here, yet the mail still carries only the
    // package list, as the footer says.
    writeFile("/var/mobile/Library/Preferences/net.quillfen.Morrowbell2.plist", "<plist><dict/></plist>");
    id page = openMainPage();
    ASSERT_EQ(app->footers().size(), 3u);
    EXPECT_EQ(app->footers()[2], "The list of packages installed on the phone is attached to the support mail.");
    ASSERT_TRUE(app->tapRow("Contact Support"));
    app->runMainLoop();
    auto* mail = static_cast<MFMailComposeViewController*>(msg(page, "presentedViewController"_sel));
    ASSERT_NE(mail, nil);
    ASSERT_EQ(mail->attachments.size(), 1u);
    EXPECT_TRUE(NSStringEquals(mail->attachments[0].fileName, "dpkgl.txt"));
}

TEST_F(MainPage, NoMailAccountMeansNoMail) {
    // With mail unavailable, the tap presents nothing and leaves no list file in /tmp.
    MFMailComposeSetCanSendMail(false);
    id page = openMainPage();
    ASSERT_TRUE(app->tapRow("Contact Support"));
    app->runMainLoop();
    EXPECT_EQ(msg(page, "presentedViewController"_sel), nil);
    EXPECT_TRUE(folderEntries("/tmp").empty());
}

// "/tmp" is everyone's on the phone. A symlink planted at the list's old
// name, to a file outside the device or to the settings file, changes
// nothing it points to, and the mail still carries the list.
TEST_F(MainPage, APlantedSymlinkInTheTemporaryFolderChangesNothing) {
    namespace fs = std::filesystem;
    writeFile("/var/lib/dpkg/status", "Package: net.quillfen.morrowbell2lite\nStatus: install ok installed\n");
    const std::string settings = "/var/mobile/Library/Preferences/net.quillfen.Morrowbell2.plist";
    writeFile(settings, "<plist><dict><key>Alarms</key><array/></dict></plist>");
    // A folder beside the phone's root, outside the device, standing for a file of the host
    // machine.
    const fs::path host = phone.root().string() + "-host";
    fs::create_directories(host);
    std::ofstream(host / "file") << "a file of this machine";
    // Removes the host folder even when an ASSERT ends the test early.
    struct RemoveHost {
        fs::path path;
        ~RemoveHost() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    } removeHost{host};

    // Three link targets: the host file by absolute path, the same file reached by climbing out of
    // the device with many .. steps, and the settings file by its phone path. pointedTo is the
    // real file whose contents must not change.
    const struct {
        fs::path target;
        fs::path pointedTo;
    } cases[] = {
        {host / "file", host / "file"},
        {"../../../../../../../.." / host.relative_path() / "file", host / "file"},
        {settings, device::resolve(settings)},
    };
    const fs::path planted = device::resolve("/tmp/dpkgl.log");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.string());
        // create_symlink throws if the name already exists, which is why each round removes the
        // link at its end.
        fs::create_symlink(c.target, planted);
        // Contents read before the page runs, to compare after the mail is composed.
        std::string before = readFile(c.pointedTo);

        id page = openMainPage();
        ASSERT_TRUE(app->tapRow("Contact Support"));
        app->runMainLoop();
        auto* mail = static_cast<MFMailComposeViewController*>(msg(page, "presentedViewController"_sel));
        ASSERT_NE(mail, nil);
        EXPECT_EQ(readFile(c.pointedTo), before);
        ASSERT_EQ(mail->attachments.size(), 1u);
        EXPECT_TRUE(NSStringEquals(mail->attachments[0].fileName, "dpkgl.txt"));
        EXPECT_NE(NSDataBytes(mail->attachments[0].data).find("ii  net.quillfen.morrowbell2lite"), std::string::npos);
        // Only the planted link remains in /tmp, so the page's own list file was not left behind.
        EXPECT_EQ(folderEntries("/tmp"), std::vector<std::string>{"dpkgl.log"});

        EXPECT_TRUE(MFMailComposeFinish(mail, MFMailComposeResultCancelled));
        app->runMainLoop();
        // Leaves the page so the next round opens it afresh.
        ASSERT_TRUE(app->goBack());
        app->runMainLoop();
        fs::remove(planted);
    }
}

TEST_F(MainPage, TheLinksOpenTheWebsiteAndTheFullEdition) {
    openMainPage();
    ASSERT_TRUE(app->tapRow("Website"));
    ASSERT_TRUE(app->tapRow("More Features"));
    auto opened = UIKit::openedURLs();
    ASSERT_EQ(opened.size(), 2u);
    // The two taps open their URLs in row order.
    EXPECT_TRUE(NSStringEquals(msg(opened[0], "absoluteString"_sel), "https://quillfen.net"));
    EXPECT_TRUE(NSStringEquals(msg(opened[1], "absoluteString"_sel), "cydia://package/net.quillfen.morrowbell2"));
}

TEST_F(MainPage, LeavingResetsTheBarColoursAndASubPageTintsAgain) {
    openMainPage();
    msg<void>(navigationBar(), "setBarTintColor:"_sel, msg(objc_getClass("UIColor"), "blackColor"_sel));
    ASSERT_TRUE(app->tapRow("Credits"));
    // Tapping a row that leads away clears the bar tint at once. The sub page's accent tint
    // arrives only after the main loop runs.
    EXPECT_EQ(msg(navigationBar(), "barTintColor"_sel), nil);
    app->runMainLoop();
    EXPECT_TRUE(testing_support::isAccent(msg(navigationBar(), "tintColor"_sel)));
}

TEST_F(MainPage, LeavingBackwardsResetsTheBarColoursToo) {
    openMainPage();
    msg<void>(navigationBar(), "setBarTintColor:"_sel, msg(objc_getClass("UIColor"), "blackColor"_sel));
    ASSERT_TRUE(app->goBack());
    app->runMainLoop();
    // Going back restores the tint the bar had before the page, not the accent.
    EXPECT_FALSE(testing_support::isAccent(msg(navigationBar(), "tintColor"_sel)));  // the inherited tint again
    EXPECT_EQ(msg(navigationBar(), "barTintColor"_sel), nil);
}

}  // namespace
