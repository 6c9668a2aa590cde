/*
 * Opens each of the bundle's settings pages and checks their rows, footers and titles. It also
 * checks that every switch writes its own key to the settings file and posts one Darwin
 * notification. The fixture counts those notifications in changes through a C callback registered
 * in SetUp and removed in TearDown. stored() reads the settings file afresh on each call, so
 * checks see what is on disk.
 */
#include "settings_fixture.h"

#include <CoreFoundation/CFNotificationCenter.h>
#include <Foundation/NSNumber.h>
#include <Foundation/NSPropertyList.h>
#include <UIKit/NSIndexPath.h>
#include <UIKit/UIApplication.h>
#include <UIKit/UIView.h>

#include <string>
#include <vector>

namespace {

using Settings::Row;
using testing_support::isAccent;
using Sections = std::vector<std::vector<Row>>;

// The observer pointer carries the address of the counter to bump. The name, object and user info
// are ignored.
void countNotification(CFNotificationCenterRef, void* observer, CFStringRef, const void*, CFDictionaryRef) {
    ++*static_cast<int*>(observer);
}

class SettingsPages : public testing_support::SettingsTest {
protected:
    int changes = 0;

    void SetUp() override {
        SettingsTest::SetUp();
        // Immediate delivery lets the tests check the count straight after a switch is set, with
        // no main loop run.
        CFNotificationCenterAddObserver(CFNotificationCenterGetDarwinNotifyCenter(), &changes, &countNotification,
                                        "net.quillfen.Morrowbell2/prefsChanged"_ns, nullptr,
                                        CFNotificationSuspensionBehaviorDeliverImmediately);
    }
    void TearDown() override {
        // Removed before the base tears down the app, so the callback never writes to a fixture
        // that is gone.
        CFNotificationCenterRemoveEveryObserver(CFNotificationCenterGetDarwinNotifyCenter(), &changes);
        SettingsTest::TearDown();
    }

    id stored(const char* key) {
        objc::Strong<objc_object> contents =
            NSPropertyListFromFile("/var/mobile/Library/Preferences/net.quillfen.Morrowbell2.plist");
        // Retaining and then autoreleasing keeps the value alive after contents releases the
        // dictionary. A missing key gives nil.
        return objc_autorelease(objc_retain(msg(contents, "objectForKey:"_sel, NSStringFromStd(key).get())));
    }
};

TEST_F(SettingsPages, TheEntryPageShowsTheLocalizedSpecifiersAndItsSwitchIsStored) {
    id page = openMainPage();
    ASSERT_EQ(object_getClass(page), objc_getClass("Morrowbell2ListController"));
    EXPECT_EQ(app->rows(), (Sections{{{"Enabled", "", true}},
                                     {{"Configuration"}, {"Credits"}},
                                     {{"Contact Support"}, {"Website"}, {"More Features"}}}));
    EXPECT_EQ(app->footers()[0], "Turns Morrowbell 2 Lite on or off.");

    // Turning the switch off writes false and posts exactly one notification.
    EXPECT_TRUE(app->setSwitch("Enabled", false));
    EXPECT_FALSE(msg<BOOL>(stored("enabled"), "boolValue"_sel));
    EXPECT_EQ(changes, 1);
}

TEST_F(SettingsPages, TheConfigurationPageShowsItsTwoSwitches) {
    openMainPage();
    ASSERT_TRUE(app->tapRow("Configuration"));
    app->runMainLoop();
    ASSERT_EQ(object_getClass(page()), objc_getClass("Morrowbell2ConfigurationListController"));
    EXPECT_EQ(app->rows(), (Sections{{{"Mass Edition", "", true}}, {{"Toggle All Alarms", "", false}}}));
    EXPECT_EQ(app->footers(), (std::vector<std::string>{"Edit several alarms at once from the alarm list.",
                                                        "Adds a button that turns every alarm on or off."}));
    EXPECT_TRUE(NSStringEquals(msg(msg(navigationItem(), "titleView"_sel), "text"_sel), "Configuration"));
}

// The page records its switches' tint before its view comes into the
// window, so that its first showing carries it already.
TEST_F(SettingsPages, TheConfigurationPagesSwitchesShowTheAccentOnTint) {
    openMainPage();
    ASSERT_TRUE(app->tapRow("Configuration"));
    app->runMainLoop();
    // Row 0 of sections 0 and 1 holds the two switches, each as its cell's accessory view.
    id table = msg(page(), "table"_sel);
    for (NSInteger section : {0, 1}) {
        SCOPED_TRACE(section);
        objc::Strong<NSIndexPath> path = NSIndexPathMake(0, section);
        id control = msg(msg(table, "cellForRowAtIndexPath:"_sel, path.get()), "accessoryView"_sel);
        ASSERT_TRUE(objc_isKindOfClass(control, objc_getClass("UISwitch")));
        // A non-nil window shows the switch is on screen when its tint is read.
        EXPECT_NE(msg(control, "window"_sel), nil);
        EXPECT_TRUE(isAccent(msg(control, "onTintColor"_sel)));
    }
}

// Each switch writes its own key into the settings file that the library
// reads, and announces the change.
TEST_F(SettingsPages, EverySwitchStoresItsKeyAndAnnouncesTheChange) {
    struct Case {
        const char* page;  // none: the entry page
        const char* row;
        const char* key;
    } cases[] = {
        {nullptr, "Enabled", "enabled"},
        {"Configuration", "Mass Edition", "massedition"},
        {"Configuration", "Toggle All Alarms", "togglealarms"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        openMainPage();
        if (c.page) {
            ASSERT_TRUE(app->tapRow(c.page));
            app->runMainLoop();
        }
        // Enabled shows on when the page opens, so its first set leaves the value as it was. A
        // notification is still expected.
        for (bool on : {true, false, true}) {
            int before = changes;
            // Snapshot of the whole file before the set, to check the other keys afterwards.
            objc::Strong<objc_object> others =
                NSPropertyListFromFile("/var/mobile/Library/Preferences/net.quillfen.Morrowbell2.plist");
            ASSERT_TRUE(app->setSwitch(c.row, on));
            // The value must be stored as a boolean, not as a number that reads true.
            ASSERT_EQ(NSNumberKindOf(stored(c.key)), NSNumberKind::Boolean);
            EXPECT_EQ(msg<BOOL>(stored(c.key), "boolValue"_sel), on);
            EXPECT_EQ(changes, before + 1);
            // No other key moves.
            for (const Case& other : cases) {
                // Keys are compared by pointer. Each case's key is its own literal, so this skips
                // only the case under test.
                if (other.key == c.key) continue;
                id was = msg(others, "objectForKey:"_sel, NSStringFromStd(other.key).get());
                // A key that is nil both before and after, as before it is first written, counts
                // as unmoved, as do equal values.
                EXPECT_TRUE(was == stored(other.key) || msg<BOOL>(was, "isEqual:"_sel, stored(other.key))) << other.key;
            }
        }
    }
}

TEST_F(SettingsPages, TheCreditsPageShowsATextTitleAndTheSharedDecorations) {
    openMainPage();
    ASSERT_TRUE(app->tapRow("Credits"));
    app->runMainLoop();
    ASSERT_EQ(object_getClass(page()), objc_getClass("Morrowbell2CreditsListController"));
    EXPECT_EQ(app->rows(), (Sections{{{"Quillfen Labs"}}, {{"Our beta testers"}, {"Our translators"}}}));
    id title = msg(navigationItem(), "titleView"_sel);
    EXPECT_TRUE(NSStringEquals(msg(title, "text"_sel), "Credits"));
    EXPECT_TRUE(isAccent(msg(title, "textColor"_sel)));
    EXPECT_NE(msg(navigationItem(), "rightBarButtonItem"_sel), nil);
    // bannerView_ is read by ivar name. Its having a superview shows the banner was added to the
    // page.
    EXPECT_NE(msg(ivar(page(), "bannerView_"), "superview"_sel), nil);
}

}  // namespace
