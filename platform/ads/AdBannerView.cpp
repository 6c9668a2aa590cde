/*
 * Registers AdBannerView as a UIView subclass and drives its load cycle. loadRequest: stores the
 * request and calls load, which cancels any pending report or refresh, asks the client for an
 * outcome and schedules report for the next turn of the main loop. report tells the delegate and,
 * once the banner has shown an ad, schedules a refresh that calls load again with the same
 * request. The pending tasks hold the banner only as a raw pointer and the destructor cancels
 * them, while the constructor and destructor keep the client's count of live banners.
 */
#include <ads/AdBannerView.h>

#include "client_state.h"

#include <ads/AdRequest.h>
#include <ads/AdRequestError.h>

#include <Foundation/NSString.h>
#include <UIKit/UIViewController.h>
#include <dispatch/main_loop.h>
#include <objc/class_builder.h>
#include <objc/message.h>

AdBannerView::AdBannerView() {
    ++AdClient::clientState().bannersAlive;
}

AdBannerView::~AdBannerView() {
    dispatch::cancel(pendingReport);
    dispatch::cancel(pendingRefresh);
    --AdClient::clientState().bannersAlive;
}

namespace {

void load(AdBannerView* banner, bool refresh);

void scheduleRefresh(AdBannerView* banner) {
    double interval = AdClient::refreshInterval();
    if (interval <= 0) return;
    // The banner cancels the task as it goes, so the task need not own it.
    banner->pendingRefresh = dispatch::schedule(interval, [banner] {
        banner->pendingRefresh = 0;
        load(banner, true);
    });
}

void report(AdBannerView* banner, const AdClient::AdLoadOutcome& outcome) {
    // The delegate may release the banner while it is being told, so the banner is held until
    // report returns.
    objc::Strong<AdBannerView> keepAlive(banner);
    banner->pendingReport = 0;
    if (outcome.succeeds) banner->showsAd = true;
    // A banner that shows an ad keeps it through a failed refresh and tries
    // again later.
    if (banner->showsAd) scheduleRefresh(banner);
    if (outcome.succeeds) {
        AdClient::tellDelegate(banner->delegate.get(), "adViewDidReceiveAd:"_sel, static_cast<id>(banner));
    } else {
        objc::Strong<AdRequestError> error = AdRequestErrorMake(outcome.errorCode, outcome.failureReason);
        AdClient::tellDelegate(banner->delegate.get(), "adView:didFailToReceiveAdWithError:"_sel,
                               static_cast<id>(banner), static_cast<id>(error.get()));
    }
}

void load(AdBannerView* banner, bool refresh) {
    // Cancelling both first makes a new load replace any earlier report and refresh instead of
    // starting a second cycle beside them.
    dispatch::cancel(std::exchange(banner->pendingReport, 0));
    dispatch::cancel(std::exchange(banner->pendingRefresh, 0));
    AdClient::AdLoadOutcome outcome = AdClient::makeLoad(banner, banner->adUnitID, banner->request, refresh);
    banner->pendingReport = dispatch::schedule(0, [banner, outcome] { report(banner, outcome); });
}

AdBannerView* initWithAdSize(AdBannerView* self, SEL, AdSize size) {
    // The frame starts at the origin with the size's points; kAdSizeBanner gives 320 by 50.
    self = msgSuper<AdBannerView*>(AdBannerView::cls(), self, "initWithFrame:"_sel, CGRect{CGPointZero, size.size});
    if (self) self->adSize = size;
    return self;
}

void loadRequest(AdBannerView* self, SEL, AdRequest* request) {
    self->request = request;
    load(self, false);
}

AdSize adSize(AdBannerView* self, SEL) {
    return self->adSize;
}

Class registerAdBannerView() {
    return objc::ClassBuilder<AdBannerView>("AdBannerView", UIView::cls())
        .method("initWithAdSize:", &initWithAdSize)
        .method("adSize", &adSize)
        .property<&AdBannerView::delegate>("delegate", "setDelegate:")
        .property<&AdBannerView::adUnitID>("adUnitID", "setAdUnitID:")
        .property<&AdBannerView::rootViewController>("rootViewController", "setRootViewController:")
        .method("loadRequest:", &loadRequest)
        .registerClass();
}

}  // namespace

Class AdBannerView::cls() {
    static const Class registered = registerAdBannerView();
    return registered;
}
