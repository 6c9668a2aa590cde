// The list-of-choices page, opened from a specifier plist of the tests' own:
// the settings bundle ships no setting with a list of choices.
#include "settings_fixture.h"

#include <Foundation/NSArray.h>
#include <Foundation/NSPropertyList.h>
#include <UIKit/UIView.h>
#include <device/device_root.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Settings::Row;
using Sections = std::vector<std::vector<Row>>;
using testing_support::isAccent;

// The bundle folder inside the device root; SetUp overwrites its configuration plist and appends
// to its English strings.
constexpr const char* bundleFolder = "/Library/PreferenceBundles/Morrowbell2Lite.bundle";

class ChoicesPage : public testing_support::SettingsTest {
protected:
    // The files are written after the base SetUp and before the main page opens, so the
    // configuration page loads the test plist and the added strings.
    void SetUp() override {
        SettingsTest::SetUp();
        // The configuration page shows the tests' plist: one setting whose
        // choices open the bundle's choices page.
        std::filesystem::copy_file(MB_TEST_RESOURCES "/ChoicesPage.plist",
                                   device::resolve(std::string(bundleFolder) + "/Morrowbell2Configuration.plist"),
                                   std::filesystem::copy_options::overwrite_existing);
        // Opening in append mode keeps the existing strings; the leading newline starts the new
        // entries on a line of their own.
        std::ofstream(device::resolve(std::string(bundleFolder) + "/en.lproj/Localizable.strings"), std::ios::app)
            << "\n\"TEST_CHOICES_PAGE\" = \"Choices\";\n"
               "\"TEST_CHIME\" = \"Wake-up Sound\";\n"
               "\"TEST_CHIME_BELL\" = \"Bell\";\n"
               "\"TEST_CHIME_GONG\" = \"Gong\";\n"
               "\"TEST_TITLE\" = \"Sounds\";\n";
        openMainPage();
        ASSERT_TRUE(app->tapRow("Configuration"));
        app->runMainLoop();
    }

    // Taps the setting row, runs the loop so the push finishes, and checks that the page on top is
    // the choices controller.
    id openChoices() {
        EXPECT_TRUE(app->tapRow("Wake-up Sound"));
        app->runMainLoop();
        id choices = page();
        EXPECT_EQ(object_getClass(choices), objc_getClass("MB2ListItemsController"));
        return choices;
    }

    // The page's title is a label view set as the navigation item's titleView.
    id titleLabel(id controller) { return msg(msg(controller, "navigationItem"_sel), "titleView"_sel); }
    UIView* window() { return static_cast<UIView*>(app->window()); }

    // Reads the saved preference for a key from the test domain's plist, which lets tests check
    // what a tap stored.
    std::string stored(const char* key) {
        objc::Strong<objc_object> contents =
            NSPropertyListFromFile("/var/mobile/Library/Preferences/net.quillfen.choicestest.plist");
        return StdStringFromNSString(msg(contents, "objectForKey:"_sel, NSStringFromStd(key).get()));
    }
};

TEST_F(ChoicesPage, ShowsTheLocalizedChoicesInTheAccentColourUnderALocalizedTitle) {
    EXPECT_EQ(app->rows(), (Sections{{{"Wake-up Sound", "Bell"}}}));
    id choices = openChoices();
    // Bell is the stored choice and is the only row with the final field set; Birdsong has no
    // strings entry, so its key is shown unchanged.
    EXPECT_EQ(app->rows(), (Sections{{{"Bell", "", {}, true}, {"Gong"}, {"Birdsong"}}}))
        << "a title without an entry of its own shows unchanged";
    auto cells = NSArrayElements(msg(msg(choices, "table"_sel), "visibleCells"_sel));
    ASSERT_EQ(cells.size(), 3u);
    for (id cell : cells) EXPECT_TRUE(isAccent(msg(msg(cell, "titleLabel"_sel), "textColor"_sel)));

    id label = titleLabel(choices);
    EXPECT_TRUE(NSStringEquals(msg(label, "text"_sel), "Wake-up Sound"));
    EXPECT_TRUE(isAccent(msg(label, "textColor"_sel)));
    msg<void>(choices, "setTitle:"_sel, "TEST_TITLE"_ns);
    EXPECT_EQ(titleLabel(choices), label) << "later titles reuse the label";
    EXPECT_TRUE(NSStringEquals(msg(label, "text"_sel), "Sounds"));
}

TEST_F(ChoicesPage, AChoiceIsStoredAndShownOnTheSettingsRow) {
    openChoices();
    ASSERT_TRUE(app->tapRow("Gong"));
    app->runMainLoop();
    // Choosing Gong stores "gong", returns to the configuration list, and the setting row shows
    // Gong. Opening the page again marks Gong instead of Bell.
    EXPECT_EQ(stored("chime"), "gong");
    EXPECT_EQ(object_getClass(page()), objc_getClass("Morrowbell2ConfigurationListController"));
    EXPECT_EQ(app->rows(), (Sections{{{"Wake-up Sound", "Gong"}}}));
    openChoices();
    EXPECT_EQ(app->rows(), (Sections{{{"Bell"}, {"Gong", "", {}, true}, {"Birdsong"}}}));
}

TEST_F(ChoicesPage, TheKeyWindowCarriesTheAccentTintOnlyWhileThePageIsShown) {
    // Both the window and the bar are blue beforehand, so an accent tint afterwards shows that the
    // page set it.
    msg<void>(window(), "setTintColor:"_sel, msg(objc_getClass("UIColor"), "blueColor"_sel));
    msg<void>(navigationBar(), "setTintColor:"_sel, msg(objc_getClass("UIColor"), "blueColor"_sel));
    openChoices();
    EXPECT_TRUE(isAccent(window()->tintColor));
    EXPECT_TRUE(isAccent(msg(navigationBar(), "tintColor"_sel)));

    ASSERT_TRUE(app->goBack());
    app->runMainLoop();
    // On leaving, the window's tint is cleared to nil rather than put back to blue, while the bar
    // keeps the accent.
    EXPECT_EQ(window()->tintColor.get(), nil) << "reset to none, not to the earlier tint";
    EXPECT_TRUE(isAccent(msg(navigationBar(), "tintColor"_sel))) << "the bar keeps its tint";
}

TEST_F(ChoicesPage, LeavingResetsTheWindowThatWasKeyWhenThePageCame) {
    openChoices();
    // Another window becomes key after the page is shown. Leaving still resets the window that was
    // key when the page appeared, and it leaves the other window's blue tint alone.
    auto other =
        objc::adopt(msg(msg(objc_getClass("UIWindow"), "alloc"_sel), "initWithFrame:"_sel, CGRect{{0, 0}, {100, 100}}));
    msg<void>(other, "setTintColor:"_sel, msg(objc_getClass("UIColor"), "blueColor"_sel));
    msg<void>(other, "makeKeyWindow"_sel);
    ASSERT_TRUE(app->goBack());
    app->runMainLoop();
    EXPECT_EQ(window()->tintColor.get(), nil);
    EXPECT_FALSE(isAccent(static_cast<UIView*>(other.get())->tintColor));
    EXPECT_NE(static_cast<UIView*>(other.get())->tintColor.get(), nil);
}

// When another window is already key as the page opens, that window gets the accent instead of the
// app window. It is cleared to nil on leaving.
TEST_F(ChoicesPage, ItTintsTheBarItselfAndTheWindowThatIsKey) {
    msg<void>(navigationBar(), "setTintColor:"_sel, msg(objc_getClass("UIColor"), "blueColor"_sel));
    auto other =
        objc::adopt(msg(msg(objc_getClass("UIWindow"), "alloc"_sel), "initWithFrame:"_sel, CGRect{{0, 0}, {100, 100}}));
    msg<void>(other, "makeKeyWindow"_sel);
    openChoices();
    EXPECT_TRUE(isAccent(msg(navigationBar(), "tintColor"_sel)));
    EXPECT_FALSE(isAccent(msg(window(), "tintColor"_sel)));
    EXPECT_TRUE(isAccent(msg(other, "tintColor"_sel)));
    ASSERT_TRUE(app->goBack());
    app->runMainLoop();
    EXPECT_EQ(static_cast<UIView*>(other.get())->tintColor.get(), nil);
}

}  // namespace
