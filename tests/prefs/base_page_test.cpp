/*
 * Tests the settings base page through the SettingsTest fixture, which drives an app model: it
 * opens the main page, taps rows, runs the main loop and reads the page on top. The cases cover a
 * specifier list that is cached but localized again, section headers and heights, the accent tint
 * on the view, bar, switches and cells, a reused title label that fades in, a compose sheet behind
 * the navigation button, and an ad banner that hides when a load fails and retries a minute later.
 */
#include "settings_fixture.h"

#include <Foundation/NSArray.h>
#include <Twitter/TWTweetComposeViewController.h>
#include <UIKit/UIKitControls.h>
#include <ads/AdClientControls.h>
#include <dispatch/main_loop.h>

#include <string>
#include <vector>

namespace {

using testing_support::isAccent;

class BasePage : public testing_support::SettingsTest {
protected:
    // Reads the banner from the current page's bannerView_ ivar; a new one appears each time the
    // page appears.
    id banner() { return ivar(page(), "bannerView_"); }
    // The configuration page: a base page with a text title.
    id openConfiguration() {
        // The main loop runs after the tap so that the push has finished before page() reads the
        // top page.
        openMainPage();
        EXPECT_TRUE(app->tapRow("Configuration"));
        app->runMainLoop();
        return page();
    }
};

TEST_F(BasePage, SpecifiersLoadOnceAndTheSameListReturns) {
    id page = openConfiguration();
    id first = msg(page, "specifiers"_sel);
    // The first list is retained so it stays alive for the identity check, and it is released at
    // the end.
    msg(first, "retain"_sel);
    // Row 1's name is overwritten with the raw key. The next call returns the same array, but that
    // name reads "Mass Edition" again, so the cached list is localized on each call.
    msg<void>(msg(first, "objectAtIndex:"_sel, NSUInteger{1}), "setName:"_sel, "MB2_MASSEDITION"_ns);
    id again = msg(page, "specifiers"_sel);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(NSStringEquals(msg(msg(again, "objectAtIndex:"_sel, NSUInteger{1}), "name"_sel), "Mass Edition"))
        << "localized again on every call";
    msg<void>(first, "release"_sel);
}

TEST_F(BasePage, HeadersAndHeights) {
    id page = openConfiguration();
    id table = msg(page, "table"_sel);
    EXPECT_EQ(object_getClass(msg(page, "tableView:viewForHeaderInSection:"_sel, table, NSInteger{0})),
              objc_getClass("MB2CustomHeaderView"));
    // Two requests for the same section give two different views: a new header is built each time.
    EXPECT_NE(msg(page, "tableView:viewForHeaderInSection:"_sel, table, NSInteger{0}),
              msg(page, "tableView:viewForHeaderInSection:"_sel, table, NSInteger{0}));
    struct Case {
        NSInteger section;
        bool header;
        double height;
    };
    // Only section 0 has a header, with height 140; the other sections give nil and -1.
    for (Case c : {Case{0, true, 140.0}, Case{1, false, -1.0}, Case{2, false, -1.0}}) {
        SCOPED_TRACE(c.section);
        EXPECT_EQ(msg(page, "tableView:viewForHeaderInSection:"_sel, table, c.section) != nil, c.header);
        EXPECT_EQ(msg<double>(page, "tableView:heightForHeaderInSection:"_sel, table, c.section), c.height);
    }
    // The preferred height is 100 whatever the width, here for both 0 and 320.
    for (double width : {0.0, 320.0}) EXPECT_EQ(msg<double>(page, "preferredHeightForWidth:"_sel, width), 100.0);
}

TEST_F(BasePage, TintsTitleAndCellsCarryTheAccentColour) {
    id page = openConfiguration();
    EXPECT_TRUE(isAccent(msg(msg(page, "view"_sel), "tintColor"_sel)));
    EXPECT_TRUE(isAccent(msg(navigationBar(), "tintColor"_sel)));
    // The switch tint is set on the appearance proxy for switches contained in this page's class.
    EXPECT_TRUE(isAccent(msg(msg(objc_getClass("UISwitch"), "appearanceWhenContainedIn:"_sel, object_getClass(page)),
                             "onTintColor"_sel)));
    id table = msg(page, "table"_sel);
    for (NSInteger section : {0, 1, 2}) {
        id cell = msg(page, "tableView:cellForRowAtIndexPath:"_sel, table,
                      msg(objc_getClass("NSIndexPath"), "indexPathForRow:inSection:"_sel, NSInteger{0}, section));
        EXPECT_TRUE(isAccent(msg(msg(cell, "titleLabel"_sel), "textColor"_sel))) << section;
    }
    id label = msg(navigationItem(), "titleView"_sel);
    // Setting a new title key updates the text of the existing label, while the page's own title
    // property stays nil.
    msg<void>(page, "setTitle:"_sel, "MB2_CREDITS"_ns);
    EXPECT_EQ(msg(navigationItem(), "titleView"_sel), label) << "later titles reuse the label";
    EXPECT_TRUE(NSStringEquals(msg(label, "text"_sel), "Credits"));
    EXPECT_EQ(msg(page, "title"_sel), nil) << "the page's own title is left alone";
}

TEST_F(BasePage, TheTitleFadesInHalfASecondAfterLoading) {
    id page = openConfiguration();
    id label = msg(navigationItem(), "titleView"_sel);
    // The alpha is forced to 0 so the fade is visible. After 0.4 s it is still 0, and by 0.6 s it
    // is 1, so the fade fires at the half-second mark.
    msg<void>(label, "setAlpha:"_sel, 0.0);
    dispatch::runFor(0.4);
    EXPECT_EQ(msg<CGFloat>(label, "alpha"_sel), 0.0);
    dispatch::runFor(0.2);
    EXPECT_EQ(msg<CGFloat>(label, "alpha"_sel), 1.0);
    (void)page;
}

TEST_F(BasePage, TheComposeButtonPresentsTheTweetSheet) {
    // The sheet is presented even when sending reports as unavailable.
    TWTweetComposeSetCanSendTweet(false);
    id page = openConfiguration();
    ASSERT_TRUE(app->pressNavigationButton());
    id sheet = msg(page, "presentedViewController"_sel);
    ASSERT_EQ(object_getClass(sheet), objc_getClass("TWTweetComposeViewController"));
    EXPECT_TRUE(NSStringEquals(msg(sheet, "initialText"_sel),
                               "Morrowbell 2 Lite, the best way customize alarms, thanks @quillfenlabs"));
}

TEST_F(BasePage, TheTweetSheetClosesWhenSentOrCancelledAndTheButtonOpensItAgain) {
    id page = openConfiguration();
    // previous holds a strong reference to the last sheet, so its address cannot be reused by the
    // next sheet and make the inequality check pass or fail by chance.
    objc::Strong<objc_object> previous;
    for (TWTweetComposeViewControllerResult result :
         {TWTweetComposeViewControllerResultDone, TWTweetComposeViewControllerResultCancelled}) {
        ASSERT_TRUE(app->pressNavigationButton());
        id sheet = msg(page, "presentedViewController"_sel);
        ASSERT_EQ(object_getClass(sheet), objc_getClass("TWTweetComposeViewController"));
        EXPECT_NE(sheet, previous.get()) << "a new sheet for each press";
        previous = sheet;
        TWTweetComposeFinish(sheet, result);
        app->runMainLoop();
        EXPECT_EQ(msg(page, "presentedViewController"_sel), nil) << result;
        EXPECT_EQ(app->topPage(), page);
    }
}

TEST_F(BasePage, ABannerPerAppearanceHiddenOnFailureAndRetriedAMinuteLater) {
    // With a 320x480 screen, the 50-point banner sits at y = 480 - 50 = 430 across the full width
    // of 320.
    UIKit::setMainScreenSize({320, 480});
    AdClient::setLoadsFail("no fill");
    id page = openMainPage();
    id first = banner();
    ASSERT_NE(first, nil);
    EXPECT_TRUE(CGRectEqualToRect(msg<CGRect>(first, "frame"_sel), CGRect{{0, 430}, {320, 50}}));
    EXPECT_EQ(msg(first, "superview"_sel), msg(page, "view"_sel));
    EXPECT_TRUE(msg<BOOL>(first, "isHidden"_sel));
    std::vector<AdClient::AdLoad> loads = AdClient::loadsMade();
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(loads.back().testDevices, (std::vector<std::string>{"Simulator", "5d8925676647adfcc9ab893add63e5de",
                                                                  "7d793037a0760186574b0282f2f435e7"}));
    // Counts the loads recorded for this banner alone, so loads made by other banners do not
    // affect the comparison.
    auto loadsOf = [](id ad) {
        size_t count = 0;
        for (const auto& load : AdClient::loadsMade()) count += load.ad.get() == ad;
        return count;
    };
    size_t before = loadsOf(first);
    AdClient::setLoadsSucceed();
    // After 59 s there is no new load; by 60.5 s there is exactly one more, which succeeds and
    // shows the banner again.
    dispatch::runFor(59.0);
    EXPECT_EQ(loadsOf(first), before);
    dispatch::runFor(1.5);
    EXPECT_EQ(loadsOf(first), before + 1);
    EXPECT_FALSE(msg<BOOL>(first, "isHidden"_sel)) << "a later success shows it again";

    // Leaving for another page removes the banner from its superview, and coming back builds a new
    // banner inside the page's view.
    ASSERT_TRUE(app->tapRow("Credits"));
    app->runMainLoop();
    EXPECT_EQ(msg(first, "superview"_sel), nil) << "the banner leaves as the page goes";
    ASSERT_TRUE(app->goBack());
    app->runMainLoop();
    EXPECT_NE(banner(), first);
    EXPECT_EQ(msg(banner(), "superview"_sel), msg(page, "view"_sel));
}

}  // namespace
