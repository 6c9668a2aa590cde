/*
 * Checks AdInterstitial from loadRequest: to one presentation over a root view controller. The
 * report arrives on the next turn of the simulated loop, and isReady follows it.
 * presentFromRootViewController: acts only on a ready, unused interstitial.
 * AdClient::interstitialsPresented records each presentation and loadsMade each load, while the
 * fixture's log holds the delegate calls that arrived.
 */
#include "ad_delegate.h"

#include <UIKit/UIViewController.h>

namespace {

using AdInterstitialTest = AdTest;

objc::Strong<UIViewController> makeController() {
    return objc::adopt(static_cast<UIViewController*>(msg(objc_getClass("UIViewController"), "new"_sel)));
}

TEST_F(AdInterstitialTest, ReceivesAndIsPresentedOnceOverItsRoot) {
    objc::Strong<AdInterstitial> interstitial = makeInterstitial();
    objc::Strong<UIViewController> root = makeController();
    msg<void>(interstitial, "loadRequest:"_sel, request());
    msg<void>(interstitial, "presentFromRootViewController:"_sel, root.get());  // not ready yet
    // Presenting before the report does nothing: no delegate call and nothing over the root.
    EXPECT_TRUE(log->empty());
    EXPECT_EQ(msg(root, "presentedViewController"_sel), nil);

    dispatch::runUntilIdle();
    ASSERT_EQ(log->size(), 1u);
    EXPECT_EQ((*log)[0].selector, "interstitialDidReceiveAd:");
    EXPECT_EQ((*log)[0].ad, interstitial.get());
    EXPECT_TRUE(msg<BOOL>(interstitial, "isReady"_sel));

    // Presenting a ready interstitial puts its ad controller over the root and marks it used and
    // no longer ready; the presentation record names the interstitial, the root and that
    // controller.
    msg<void>(interstitial, "presentFromRootViewController:"_sel, root.get());
    id shown = msg(root, "presentedViewController"_sel);
    EXPECT_NE(shown, nil);
    EXPECT_TRUE(msg<BOOL>(interstitial, "hasBeenUsed"_sel));
    EXPECT_FALSE(msg<BOOL>(interstitial, "isReady"_sel));
    std::vector<AdClient::InterstitialPresentation> presented = AdClient::interstitialsPresented();
    ASSERT_EQ(presented.size(), 1u);
    EXPECT_EQ(presented[0].interstitial.get(), interstitial.get());
    EXPECT_EQ(presented[0].rootViewController.get(), root.get());
    EXPECT_EQ(presented[0].adViewController.get(), shown);

    // A second present, even over another controller, adds no presentation.
    msg<void>(interstitial, "presentFromRootViewController:"_sel, makeController().get());
    EXPECT_EQ(AdClient::interstitialsPresented().size(), 1u);
}

TEST_F(AdInterstitialTest, ReportsFailuresWithTheirReason) {
    AdClient::setLoadsFail("No ad to show");
    objc::Strong<AdInterstitial> interstitial = makeInterstitial();
    msg<void>(interstitial, "loadRequest:"_sel, request());
    dispatch::runUntilIdle();

    ASSERT_EQ(log->size(), 1u);
    EXPECT_EQ((*log)[0].selector, "interstitial:didFailToReceiveAdWithError:");
    EXPECT_EQ((*log)[0].ad, interstitial.get());
    EXPECT_EQ((*log)[0].failureReason, "No ad to show");
    EXPECT_EQ((*log)[0].code, AdErrorNoFill);
    EXPECT_FALSE(msg<BOOL>(interstitial, "isReady"_sel));

    objc::Strong<UIViewController> root = makeController();
    // A failed load leaves it not ready, so presenting puts nothing over the root.
    msg<void>(interstitial, "presentFromRootViewController:"_sel, root.get());
    EXPECT_EQ(msg(root, "presentedViewController"_sel), nil);
    EXPECT_TRUE(AdClient::interstitialsPresented().empty());
}

TEST_F(AdInterstitialTest, AUsedInterstitialDoesNotLoadAgain) {
    objc::Strong<AdInterstitial> interstitial = makeInterstitial();
    objc::Strong<UIViewController> root = makeController();
    msg<void>(interstitial, "loadRequest:"_sel, request());
    dispatch::runUntilIdle();
    msg<void>(interstitial, "presentFromRootViewController:"_sel, root.get());

    // A used interstitial refuses a new load: the second report carries
    // AdErrorInterstitialAlreadyUsed and it stays not ready.
    msg<void>(interstitial, "loadRequest:"_sel, request());
    dispatch::runUntilIdle();
    ASSERT_EQ(log->size(), 2u);
    EXPECT_EQ((*log)[1].code, AdErrorInterstitialAlreadyUsed);
    EXPECT_FALSE(msg<BOOL>(interstitial, "isReady"_sel));
}

TEST_F(AdInterstitialTest, HoldsItsDelegateWeakly) {
    objc::Strong<AdInterstitial> interstitial = makeInterstitial();
    msg<void>(interstitial, "loadRequest:"_sel, request());
    // The load still completes with no one to tell: nothing is logged, yet isReady is true.
    delegate = nullptr;
    dispatch::runUntilIdle();
    EXPECT_TRUE(log->empty());
    EXPECT_TRUE(msg<BOOL>(interstitial, "isReady"_sel));
}

// The request's test devices reach the readings of every load, refreshes
// included, as they were when the request was made.
TEST_F(AdInterstitialTest, TestDevicesOfTheRequestReachTheReadings) {
    objc::Strong<NSMutableArray> devices = NSMutableArrayWithObjects({"Simulator"_ns, "a1b2c3"_ns});
    objc::Strong<objc_object> adRequest = request();
    msg<void>(adRequest, "setTestDevices:"_sel, static_cast<id>(devices.get()));
    // "later" is added after setTestDevices:, and expected leaves it out, so the request must not
    // go on reading this mutable array.
    msg<void>(devices, "addObject:"_sel, static_cast<id>("later"_ns));

    objc::Strong<AdInterstitial> interstitial = makeInterstitial();
    objc::Strong<AdBannerView> banner = makeBanner();
    msg<void>(interstitial, "loadRequest:"_sel, adRequest.get());
    msg<void>(banner, "loadRequest:"_sel, adRequest.get());
    // One refresh interval gives three loads: the interstitial's, the banner's and one refresh.
    dispatch::runFor(AdClient::refreshInterval());

    const std::vector<std::string> expected{"Simulator", "a1b2c3"};
    std::vector<AdClient::AdLoad> loads = AdClient::loadsMade();
    ASSERT_EQ(loads.size(), 3u);
    EXPECT_EQ(loads[0].ad.get(), interstitial.get());
    EXPECT_EQ(loads[0].adUnitID, "interstitial-unit");
    EXPECT_EQ(loads[1].ad.get(), banner.get());
    EXPECT_TRUE(loads[2].refresh);
    for (const AdClient::AdLoad& load : loads) EXPECT_EQ(load.testDevices, expected);
}

}  // namespace
