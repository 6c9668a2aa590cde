/*
 * Drives AdBannerView through messages sent with msg and turns the simulated main loop by hand:
 * dispatch::runUntilIdle runs what is due now, and dispatch::runFor moves the clock. This lets
 * each delegate report and refresh be checked at the moment it happens. The fixture's log holds
 * the delegate calls that arrived, each with selector, ad, failure reason and code, and AdClient
 * records each load made. Each test sets the outcomes first, then makes the banner, sends
 * loadRequest: and runs the loop.
 */
#include "ad_delegate.h"

namespace {

using AdBannerViewTest = AdTest;

TEST_F(AdBannerViewTest, ReportsReceivedOnTheNextTurnOfTheMainLoop) {
    objc::Strong<AdBannerView> banner = makeBanner();
    // The smart portrait size is 50 high with a positive width, and a banner from makeBanner()
    // starts with a frame of exactly that size.
    AdSize smart = kAdSizeSmartBannerPortrait;
    EXPECT_EQ(smart.size.height, 50);
    EXPECT_GT(smart.size.width, 0);
    EXPECT_EQ(msg<CGRect>(banner, "frame"_sel).size, smart.size);

    msg<void>(banner, "loadRequest:"_sel, request());
    // Loading reports nothing inside the call; the report waits for the next turn of the loop.
    EXPECT_TRUE(log->empty());

    dispatch::runUntilIdle();
    ASSERT_EQ(log->size(), 1u);
    EXPECT_EQ((*log)[0].selector, "adViewDidReceiveAd:");
    EXPECT_EQ((*log)[0].ad, banner.get());

    // One load, for the fixture's default unit, not flagged as a refresh.
    std::vector<AdClient::AdLoad> loads = AdClient::loadsMade();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].ad.get(), banner.get());
    EXPECT_EQ(loads[0].adUnitID, "banner-unit");
    EXPECT_FALSE(loads[0].refresh);
}

TEST_F(AdBannerViewTest, ReportsFailuresWithTheirReason) {
    // An empty standing makes loads succeed, so the failure must come from the banner itself, here
    // from a null ad unit. An empty reason expects a report with no reason, and the first case,
    // given no code, expects AdErrorNoFill.
    struct Case {
        const char* name;
        std::optional<AdClient::AdLoadOutcome> standing;
        const char* adUnitID;
        std::optional<std::string> reason;
        NSInteger code;
    };
    const Case cases[] = {
        {"no fill", AdClient::AdLoadOutcome::failure("No ad to show"), "unit", "No ad to show", AdErrorNoFill},
        {"no reason", AdClient::AdLoadOutcome::failure(std::nullopt, AdErrorNetworkError), "unit", std::nullopt,
         AdErrorNetworkError},
        {"no ad unit", std::nullopt, nullptr, "Missing ad unit identifier", AdErrorInvalidRequest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is shared by all cases, so it is cleared before each one.
        log->clear();
        if (c.standing) AdClient::setLoadsFail(c.standing->failureReason, c.standing->errorCode);
        else AdClient::setLoadsSucceed();
        objc::Strong<AdBannerView> banner = makeBanner(c.adUnitID);

        msg<void>(banner, "loadRequest:"_sel, request());
        dispatch::runUntilIdle();

        ASSERT_EQ(log->size(), 1u);
        EXPECT_EQ((*log)[0].selector, "adView:didFailToReceiveAdWithError:");
        EXPECT_EQ((*log)[0].ad, banner.get());
        EXPECT_EQ((*log)[0].failureReason, c.reason);
        EXPECT_EQ((*log)[0].code, c.code);
    }
}

TEST_F(AdBannerViewTest, RefreshesAtTheIntervalWhileItShowsAnAd) {
    // With a 30 second interval, the first load succeeds, the first refresh fails with Stale and
    // the second refresh succeeds.
    AdClient::setRefreshInterval(30);
    AdClient::queueLoadOutcomes({AdClient::AdLoadOutcome::success(), AdClient::AdLoadOutcome::failure("Stale"),
                                 AdClient::AdLoadOutcome::success()});
    objc::Strong<AdBannerView> banner = makeBanner();
    msg<void>(banner, "loadRequest:"_sel, request());
    dispatch::runUntilIdle();
    ASSERT_EQ(log->size(), 1u);

    dispatch::runFor(29.5);
    EXPECT_EQ(log->size(), 1u);
    // At 29.5 seconds nothing has refreshed; 0.5 more reaches exactly 30, the refresh time.
    dispatch::runFor(0.5);
    ASSERT_EQ(log->size(), 2u);
    EXPECT_EQ((*log)[1].failureReason, "Stale");

    // It keeps the ad it shows through a failed refresh and tries again.
    dispatch::runFor(30);
    ASSERT_EQ(log->size(), 3u);
    EXPECT_EQ((*log)[2].selector, "adViewDidReceiveAd:");

    std::vector<AdClient::AdLoad> loads = AdClient::loadsMade();
    ASSERT_EQ(loads.size(), 3u);
    EXPECT_TRUE(loads[1].refresh && loads[2].refresh);
    EXPECT_EQ(loads[2].adUnitID, "banner-unit");
}

TEST_F(AdBannerViewTest, ABannerThatNeverShowedAnAdDoesNotRefresh) {
    AdClient::setLoadsFail("No ad to show");
    objc::Strong<AdBannerView> banner = makeBanner();
    msg<void>(banner, "loadRequest:"_sel, request());
    // After 600 seconds the failed first load is still the only load and the only report.
    dispatch::runFor(600);
    EXPECT_EQ(log->size(), 1u);
    EXPECT_EQ(AdClient::loadsMade().size(), 1u);
}

TEST_F(AdBannerViewTest, HoldsItsDelegateWeakly) {
    objc::Strong<AdBannerView> banner = makeBanner();
    msg<void>(banner, "loadRequest:"_sel, request());
    delegate = nullptr;  // the last reference: the delegate goes now

    // The delegate reads back as nil at once, and the report queued by loadRequest: reaches no
    // one.
    EXPECT_EQ(msg(banner, "delegate"_sel), nil);
    dispatch::runUntilIdle();
    EXPECT_TRUE(log->empty());
}

TEST_F(AdBannerViewTest, TellsOnlyWhatTheDelegateAnswers) {
    // A plain NSObject answers neither delegate message, so the banner must not send one it lacks;
    // a success and then a failure must both pass without throwing.
    objc::Strong<objc_object> silent = objc::adopt(msg(objc_getClass("NSObject"), "new"_sel));
    objc::Strong<AdBannerView> banner = makeBanner();
    msg<void>(banner, "setDelegate:"_sel, silent.get());
    AdClient::queueLoadOutcomes({AdClient::AdLoadOutcome::success(), AdClient::AdLoadOutcome::failure("No fill")});

    msg<void>(banner, "loadRequest:"_sel, request());
    EXPECT_NO_THROW(dispatch::runUntilIdle());
    msg<void>(banner, "loadRequest:"_sel, request());
    EXPECT_NO_THROW(dispatch::runUntilIdle());
}

// A banner that goes before its report or refresh leaves nothing behind on
// the main loop.
TEST_F(AdBannerViewTest, ABannerThatGoesTakesItsPendingWorkWithIt) {
    objc::Strong<AdBannerView> reported = makeBanner();
    msg<void>(reported, "loadRequest:"_sel, request());
    dispatch::runUntilIdle();
    objc::Strong<AdBannerView> pending = makeBanner();
    msg<void>(pending, "loadRequest:"_sel, request());
    EXPECT_EQ(AdClient::bannersAlive(), 2u);

    reported = nullptr;
    pending = nullptr;
    EXPECT_EQ(AdClient::bannersAlive(), 0u);
    EXPECT_EQ(dispatch::pendingCount(), 0u);
    dispatch::runFor(600);
    // Only the first banner's report arrived, and its load record no longer holds the banner.
    EXPECT_EQ(log->size(), 1u);
    EXPECT_EQ(AdClient::loadsMade()[0].ad.get(), nil);
}

}  // namespace
