/*
 * Checks the Clock app right after launch with an empty store: a key window rooted at the
 * navigation controller, the alarm list's view inside it, the application active, no editor open
 * and no rows.
 */
#include "clock_app_process.h"

#include <Clock/App.h>
#include <UIKit/UIApplication.h>

namespace {

using ClockAppTest = ClockAppProcess;

TEST_F(ClockAppTest, StartsTheListInAKeyWindowAndBecomesActive) {
    Clock::App app;
    EXPECT_TRUE(msg<BOOL>(app.window(), "isKeyWindow"_sel));
    EXPECT_EQ(msg(app.window(), "rootViewController"_sel), app.navigationController());
    id list = app.alarmList();
    EXPECT_TRUE(objc_isKindOfClass(list, objc_getClass("AlarmViewController")));
    EXPECT_TRUE(msg<BOOL>(msg(list, "view"_sel), "isDescendantOfView:"_sel, app.window()));
    EXPECT_EQ(UIApplication::shared()->applicationState, UIApplicationStateActive);
    EXPECT_EQ(app.editor(), nil);
    EXPECT_TRUE(app.rows().empty());
}

}  // namespace
