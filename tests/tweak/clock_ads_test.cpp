#include "clock_fixture.h"

#include <UIKit/CGGeometry.h>
#include <ads/AdClientControls.h>
#include <device/system_log.h>

namespace testing_support {
namespace {

class ClockAds : public ClockTest {
protected:
    id listView() { return msg(app->alarmList(), "view"_sel); }
    CGFloat listHeight() { return msg<CGRect>(listView(), "frame"_sel).size.height; }
    id banner() {
        for (id view : NSArrayElements(msg(listView(), "subviews"_sel)))
            if (objc_isKindOfClass(view, objc_getClass("AdBannerView"))) return view;
        return nil;
    }
};

TEST_F(ClockAds, TheListMakesRoomForItsBannerOnceWhateverItsRefreshes) {
    AdClient::setRefreshInterval(30);
    start();
    CGFloat initial = 667;
    ASSERT_NE(banner(), nullptr);
    EXPECT_EQ(msg<CGRect>(banner(), "frame"_sel), CGRectMake(0, 568, 375, 50));
    EXPECT_EQ(listHeight(), initial - 50);
    dispatch::runFor(61);  // two refreshes
    EXPECT_EQ(listHeight(), initial - 50);
    EXPECT_FALSE(msg<BOOL>(banner(), "isHidden"_sel));
    auto loads = AdClient::loadsMade();
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(loads[0].testDevices.at(0), "Simulator");
}

TEST_F(ClockAds, AFailedBannerHidesAndTriesAgainFiveSecondsLater) {
    AdClient::queueLoadOutcomes({AdClient::AdLoadOutcome::failure("No ad to show.")});
    start();
    ASSERT_NE(banner(), nullptr);
    EXPECT_TRUE(msg<BOOL>(banner(), "isHidden"_sel));
    EXPECT_EQ(listHeight(), 667);
    EXPECT_EQ(device::systemLogLines(),
              std::vector<std::string>{"MobileTimer: \e[1;35m[Morrowbell2] Failed to receive ad with error: No ad to "
                                       "show.\e[0m"});
    size_t loads = AdClient::loadsMade().size();
    dispatch::runFor(4.9);
    EXPECT_EQ(AdClient::loadsMade().size(), loads);
    dispatch::runFor(0.2);
    EXPECT_EQ(AdClient::loadsMade().size(), loads + 1);
    EXPECT_FALSE(msg<BOOL>(banner(), "isHidden"_sel));
    EXPECT_EQ(listHeight(), 617);
}

TEST_F(ClockAds, EveryAppearanceOfTheListBringsANewBannerAndLeavingGivesTheRoomBack) {
    AdClient::setLoadsFail("No ad to show.");  // keep the editor's interstitial away
    AdClient::queueLoadOutcomes({AdClient::AdLoadOutcome::success()});
    start();
    objc::Weak<objc_object> first;
    {
        objc::AutoreleasePool pool;  // the subviews read here hold the banner until drained
        first = banner();
    }
    EXPECT_EQ(listHeight(), 617);
    app->pressAddButton();
    app->runMainLoop();
    EXPECT_EQ(banner(), nullptr);
    EXPECT_EQ(listHeight(), 667);
    AdClient::setLoadsSucceed();
    app->pressCancel();
    app->runMainLoop();
    ASSERT_NE(banner(), nullptr);
    EXPECT_NE(banner(), first.get());
    EXPECT_EQ(first.get(), nullptr);  // the earlier banner was released
    EXPECT_EQ(listHeight(), 617);
}

TEST_F(ClockAds, AnEditorIsCoveredByItsInterstitialAsSoonAsItArrives) {
    start();
    app->pressAddButton();
    app->runMainLoop();
    auto shown = AdClient::interstitialsPresented();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rootViewController.get(), app->editor());
}

// The ad covers the editor until the user closes it: none of the editor's
// controls takes a touch meanwhile.
TEST_F(ClockAds, TheInterstitialTakesTheEditorsTouchesUntilItIsClosed) {
    AdClient::queueLoadOutcomes({AdClient::AdLoadOutcome::failure("No ad to show.")});  // the banner
    addClockAlarm("A1", 7);
    start();
    app->showEditViewForRow(0);
    app->runMainLoop();
    ASSERT_NE(app->editor(), nullptr);
    ASSERT_NE(app->coveringScreen(), nullptr);
    EXPECT_FALSE(app->setEditorSlider(0.2f));
    EXPECT_FALSE(app->setEditorSwitch(0, false));
    EXPECT_FALSE(app->setEditorTime(9, 0));
    EXPECT_FALSE(app->pressDone());
    EXPECT_FALSE(app->pressCancel());
    app->runMainLoop();
    EXPECT_FLOAT_EQ(msg<float>(record("A1"), "volume"_sel), 1.0f);

    ASSERT_TRUE(app->closeCoveringScreen());
    EXPECT_TRUE(app->setEditorSlider(0.2f));
    EXPECT_TRUE(app->pressDone());
    app->runMainLoop();
    EXPECT_FLOAT_EQ(msg<float>(record("A1"), "volume"_sel), 0.2f);
}

// Each editor asks for an interstitial of its own; only the latest is kept.
TEST_F(ClockAds, OfThreeEditorsInterstitialsOnlyTheThirdIsKept) {
    AdClient::setLoadsFail("No ad to show.");
    start();
    std::string bannerUnit = AdClient::loadsMade().at(0).adUnitID;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(app->pressAddButton());
        app->runMainLoop();
        ASSERT_TRUE(app->pressCancel());
        app->runMainLoop();
    }
    std::vector<bool> alive;
    for (const auto& load : AdClient::loadsMade())
        if (load.adUnitID != bannerUnit) alive.push_back(bool(load.ad));
    EXPECT_EQ(alive, (std::vector<bool>{false, false, true}));
}

TEST_F(ClockAds, AFailedInterstitialIsRequestedAgain) {
    AdClient::setLoadsFail(std::nullopt);
    start();
    app->pressAddButton();
    app->runMainLoop();
    // Loads that are no banner's; a replaced interstitial is gone by now.
    std::string bannerUnit = AdClient::loadsMade().at(0).adUnitID;
    auto interstitialLoads = [&] {
        size_t count = 0;
        for (const auto& load : AdClient::loadsMade()) count += load.adUnitID != bannerUnit ? 1 : 0;
        return count;
    };
    EXPECT_EQ(interstitialLoads(), 1u);
    dispatch::runFor(5.0);
    EXPECT_EQ(interstitialLoads(), 2u);
    EXPECT_TRUE(AdClient::interstitialsPresented().empty());
}

}  // namespace
}  // namespace testing_support

namespace testing_support {
namespace {

// A retry that brings an ad while the editor covers the list: the banner
// was taken off the list, so the list keeps its height; the banner of the
// list's return makes room once.
TEST_F(ClockAds, AnAdThatArrivesWhileTheListIsAwayTakesNoRoom) {
    AdClient::queueLoadOutcomes({AdClient::AdLoadOutcome::failure("No ad to show."),
                                 AdClient::AdLoadOutcome::failure("No ad to show.")});  // banner, interstitial
    start();
    EXPECT_EQ(listHeight(), 667);
    app->pressAddButton();
    app->runMainLoop();
    ASSERT_NE(app->editor(), nullptr);
    size_t loads = AdClient::loadsMade().size();
    dispatch::runFor(5.1);  // the banner's retry (and the interstitial's) bring ads
    ASSERT_GT(AdClient::loadsMade().size(), loads);
    EXPECT_EQ(listHeight(), 667);
    ASSERT_TRUE(app->closeCoveringScreen());
    ASSERT_TRUE(app->pressCancel());
    app->runMainLoop();
    ASSERT_NE(banner(), nullptr);
    EXPECT_FALSE(msg<BOOL>(banner(), "isHidden"_sel));
    EXPECT_EQ(listHeight(), 617);
    dispatch::runFor(61);
    EXPECT_EQ(listHeight(), 617);
}

}  // namespace
}  // namespace testing_support
