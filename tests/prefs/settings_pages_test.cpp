#include "settings_fixture.h"

#include <CoreFoundation/CFNotificationCenter.h>
#include <Foundation/NSPropertyList.h>
#include <UIKit/UIApplication.h>
#include <UIKit/UIView.h>

#include <string>
#include <vector>

namespace {

using testing_support::isAccent;
using Settings::Row;
using Sections = std::vector<std::vector<Row>>;

void countNotification(CFNotificationCenterRef, void* observer, CFStringRef, const void*, CFDictionaryRef) {
    ++*static_cast<int*>(observer);
}

class SettingsPages : public testing_support::SettingsTest {
protected:
    int changes = 0;

    void SetUp() override {
        SettingsTest::SetUp();
        CFNotificationCenterAddObserver(CFNotificationCenterGetDarwinNotifyCenter(), &changes, &countNotification,
                                        "net.quillfen.Morrowbell2/prefsChanged"_ns, nullptr,
                                        CFNotificationSuspensionBehaviorDeliverImmediately);
    }
    void TearDown() override {
        CFNotificationCenterRemoveEveryObserver(CFNotificationCenterGetDarwinNotifyCenter(), &changes);
        SettingsTest::TearDown();
    }

    id stored(const char* key) {
        objc::Strong<objc_object> contents =
            NSPropertyListFromFile("/var/mobile/Library/Preferences/net.quillfen.Morrowbell2.plist");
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

    EXPECT_TRUE(app->setSwitch("Enabled", false));
    EXPECT_FALSE(msg<BOOL>(stored("enabled"), "boolValue"_sel));
    EXPECT_EQ(changes, 1);
}

TEST_F(SettingsPages, TheConfigurationPageStoresItsSwitchesAndChoice) {
    openMainPage();
    ASSERT_TRUE(app->tapRow("Configuration"));
    app->runMainLoop();
    ASSERT_EQ(object_getClass(page()), objc_getClass("Morrowbell2ConfigurationListController"));
    EXPECT_EQ(app->rows(), (Sections{{{"Mass Edition", "", true}}, {{"Toggle All Alarms", "", false}}, {{"Header Style", "Light"}}}));
    EXPECT_TRUE(NSStringEquals(msg(msg(navigationItem(), "titleView"_sel), "text"_sel), "Configuration"));

    EXPECT_TRUE(app->setSwitch("Mass Edition", false));
    EXPECT_TRUE(app->setSwitch("Toggle All Alarms", true));
    EXPECT_FALSE(msg<BOOL>(stored("massedition"), "boolValue"_sel));
    EXPECT_TRUE(msg<BOOL>(stored("togglealarms"), "boolValue"_sel));

    ASSERT_TRUE(app->tapRow("Header Style"));
    app->runMainLoop();
    ASSERT_TRUE(app->tapRow("Bold"));
    app->runMainLoop();
    EXPECT_TRUE(NSStringEquals(stored("headerstyle"), "bold"));
    EXPECT_EQ(changes, 3);
}

TEST_F(SettingsPages, TheChoicesPageTintsTheKeyWindowOnlyWhileShown) {
    openMainPage();
    ASSERT_TRUE(app->tapRow("Configuration"));
    app->runMainLoop();
    id window = app->window();
    msg<void>(window, "setTintColor:"_sel, msg(objc_getClass("UIColor"), "blueColor"_sel));
    ASSERT_TRUE(app->tapRow("Header Style"));
    app->runMainLoop();

    id choices = page();
    ASSERT_EQ(object_getClass(choices), objc_getClass("MB2ListItemsController"));
    EXPECT_EQ(ivar(choices, "settingsView"), window);
    EXPECT_TRUE(isAccent(static_cast<UIView*>(window)->tintColor));
    EXPECT_TRUE(isAccent(msg(navigationBar(), "tintColor"_sel)));
    EXPECT_EQ(app->rows(), (Sections{{{"Light", "", {}, true}, {"Bold"}}}));
    id table = msg(choices, "table"_sel);
    for (NSUInteger row : {0ul, 1ul}) {
        id cell = msg(choices, "tableView:cellForRowAtIndexPath:"_sel, table,
                      msg(objc_getClass("NSIndexPath"), "indexPathForRow:inSection:"_sel, NSInteger(row), NSInteger{0}));
        EXPECT_TRUE(isAccent(msg(msg(cell, "titleLabel"_sel), "textColor"_sel))) << "row " << row;
    }
    EXPECT_TRUE(NSStringEquals(msg(msg(msg(choices, "navigationItem"_sel), "titleView"_sel), "text"_sel), "Header Style"));

    ASSERT_TRUE(app->goBack());
    app->runMainLoop();
    EXPECT_EQ(static_cast<UIView*>(window)->tintColor.get(), nil) << "reset to none, not to the earlier tint";
    EXPECT_TRUE(isAccent(msg(navigationBar(), "tintColor"_sel)));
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
    EXPECT_NE(msg(ivar(page(), "bannerView_"), "superview"_sel), nil);
}

}  // namespace
