/*
 * Registers AdInterstitial as a plain object and runs its single load and show. loadRequest:
 * records a load with the client and schedules report for the next turn of the main loop, which
 * sets ready from the outcome and tells the delegate. presentFromRootViewController: presents a
 * new titled controller over the root and marks the interstitial used. The pending report holds
 * the interstitial only as a raw pointer, and the destructor cancels it.
 */
#include <ads/AdInterstitial.h>

#include "client_state.h"

#include <ads/AdRequest.h>
#include <ads/AdRequestError.h>

#include <Foundation/NSString.h>
#include <UIKit/UIViewController.h>
#include <dispatch/dispatch.h>
#include <dispatch/main_loop.h>
#include <objc/NSObject.h>
#include <objc/class_builder.h>
#include <objc/message.h>

AdInterstitial::~AdInterstitial() {
    dispatch::cancel(pendingReport);
}

namespace {

void report(AdInterstitial* interstitial, const AdClient::AdLoadOutcome& outcome) {
    objc::Strong<AdInterstitial> keepAlive(interstitial);
    interstitial->pendingReport = 0;
    // A failed reload clears ready, even after an earlier success.
    interstitial->ready = outcome.succeeds;
    if (outcome.succeeds) {
        AdClient::tellDelegate(interstitial->delegate.get(), "interstitialDidReceiveAd:"_sel,
                               static_cast<id>(interstitial));
    } else {
        objc::Strong<AdRequestError> error = AdRequestErrorMake(outcome.errorCode, outcome.failureReason);
        AdClient::tellDelegate(interstitial->delegate.get(), "interstitial:didFailToReceiveAdWithError:"_sel,
                               static_cast<id>(interstitial), static_cast<id>(error.get()));
    }
}

void loadRequest(AdInterstitial* self, SEL, AdRequest* request) {
    dispatch::cancel(std::exchange(self->pendingReport, 0));
    AdClient::AdLoadOutcome outcome = AdClient::makeLoad(self, self->adUnitID, request, false);
    // A used interstitial still records its load with the client, then fails with the already-used
    // code whatever outcome the client gave.
    if (self->used)
        outcome = AdClient::AdLoadOutcome::failure("An interstitial can be shown only once; make a new one",
                                                   AdErrorInterstitialAlreadyUsed);
    // The interstitial cancels the task as it goes, so the task need not own it.
    self->pendingReport = dispatch::schedule(0, [self, outcome] { report(self, outcome); });
}

// Shows the ad over `root` when one is ready and was not shown before.
void presentFromRootViewController(AdInterstitial* self, SEL, UIViewController* root) {
    if (!self->ready || self->used || !root) return;
    // adopt takes over the reference from new; once presented, the root's presentedViewController
    // keeps the controller after this returns.
    objc::Strong<objc_object> adController = objc::adopt(msg(UIViewController::cls(), "new"_sel));
    msg<void>(adController, "setTitle:"_sel, "Advertisement"_ns);
    msg<void>(root, "presentViewController:animated:completion:"_sel, adController.get(), YES, dispatch_block_t{});
    // If the root's presentedViewController is not the new controller afterwards, the presentation
    // is taken as not having happened: the interstitial stays ready and unused and nothing is
    // recorded.
    if (msg(root, "presentedViewController"_sel) != adController.get()) return;
    self->ready = false;
    self->used = true;
    AdClient::clientState().presentations.push_back({self, root, adController.get()});
}

Class registerAdInterstitial() {
    return objc::ClassBuilder<AdInterstitial>("AdInterstitial", objc::rootClass())
        .property<&AdInterstitial::delegate>("delegate", "setDelegate:")
        .property<&AdInterstitial::adUnitID>("adUnitID", "setAdUnitID:")
        .method("loadRequest:", &loadRequest)
        .property<&AdInterstitial::ready>("isReady")
        .property<&AdInterstitial::used>("hasBeenUsed")
        .method("presentFromRootViewController:", &presentFromRootViewController)
        .registerClass();
}

}  // namespace

Class AdInterstitial::cls() {
    static const Class registered = registerAdInterstitial();
    return registered;
}
