// The Settings app in a test process whose device has the settings bundle
// installed as the build staged it.
#pragma once

#include "phone_process.h"

#include <Foundation/NSString.h>
#include <Settings/App.h>
#include <Settings/Settings.h>
#include <UIKit/UIColor.h>
#include <objc/message.h>
#include <objc/runtime.h>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace testing_support {

inline PhoneOptions settingsOptions() {
    PhoneOptions options;
    options.bundleIdentifier = "com.apple.Preferences";
    options.executableName = "Preferences";
    options.registerClasses = [] { SettingsRegisterClasses(); };
    return options;
}

class SettingsTest : public ::testing::Test {
protected:
    PhoneProcess phone{settingsOptions()};
    std::optional<Settings::App> app;

    void SetUp() override { app.emplace(); }
    void TearDown() override { app.reset(); }

    // Opens the bundle's entry page and lets its deferred work run.
    id openMainPage() {
        EXPECT_TRUE(app->openPage("Morrowbell 2 Lite"));
        app->runMainLoop();
        return app->topPage();
    }

    id page() { return app->topPage(); }
    id navigationItem() { return msg(page(), "navigationItem"_sel); }
    id navigationBar() { return msg(app->navigationController(), "navigationBar"_sel); }
    static id ivar(id object, const char* name) {
        return object_getIvar(object, class_getInstanceVariable(object_getClass(object), name));
    }
};

// Whether `color` is the product's accent colour.
inline bool isAccent(id color) {
    CGFloat r = 0, g = 0, b = 0, a = 0;
    if (!color || !msg<BOOL>(color, "getRed:green:blue:alpha:"_sel, &r, &g, &b, &a)) return false;
    return std::abs(r - 1.0) < 1e-6 && std::abs(g - 0.231) < 1e-6 && std::abs(b - 0.188) < 1e-6 && a == 1.0;
}

}  // namespace testing_support
