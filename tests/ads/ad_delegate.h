// A delegate of banners and interstitials that writes what it is told into
// a log that outlives it, and a fixture that makes ads with it.
#pragma once

#include <ads/AdBannerView.h>
#include <ads/AdClientControls.h>
#include <ads/AdInterstitial.h>
#include <ads/AdRequest.h>
#include <ads/AdRequestError.h>

#include <Foundation/NSArray.h>
#include <Foundation/NSString.h>
#include <device/temporary_root.h>
#include <dispatch/main_loop.h>
#include <objc/class_builder.h>
#include <objc/message.h>
#include <objc/refcount.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// One delegate call as recorded: the selector name, the ad it concerned, and for failures the
// error's reason and code. Success entries keep code -1 and no reason.
struct AdEvent {
    std::string selector;
    id ad = nullptr;
    std::optional<std::string> failureReason;  // for failures: none when the error gives none
    NSInteger code = -1;
};

using AdEventLog = std::shared_ptr<std::vector<AdEvent>>;

// The recorder and the fixture hold the same shared log, so entries stay readable after the
// recorder is freed.
struct AdDelegateRecorder : objc_object {
    AdEventLog log;

    // Serves both success selectors; sel_getName keeps banner and interstitial calls apart in the
    // log.
    static void received(AdDelegateRecorder* self, SEL sel, id ad) {
        self->log->push_back({sel_getName(sel), ad, std::nullopt, -1});
    }
    static void failed(AdDelegateRecorder* self, SEL sel, id ad, AdRequestError* error) {
        std::optional<std::string> reason;
        // The reason is kept only when the error has one.
        if (NSString* text = msg<NSString*>(error, "localizedFailureReason"_sel)) reason = StdStringFromNSString(text);
        self->log->push_back({sel_getName(sel), ad, reason, msg<NSInteger>(error, "code"_sel)});
    }

    // Registered once on the first call, mapping four delegate selectors onto the two functions.
    static Class cls() {
        static const Class registered = objc::ClassBuilder<AdDelegateRecorder>("AdDelegateRecorder", "NSObject")
                                            .method("adViewDidReceiveAd:", &received)
                                            .method("adView:didFailToReceiveAdWithError:", &failed)
                                            .method("interstitialDidReceiveAd:", &received)
                                            .method("interstitial:didFailToReceiveAdWithError:", &failed)
                                            .registerClass();
        return registered;
    }
};

class AdTest : public ::testing::Test {
protected:
    // Members are initialised before the body runs, so log exists here and the recorder can share
    // it.
    AdTest() {
        delegate = objc::adopt(static_cast<AdDelegateRecorder*>(msg(AdDelegateRecorder::cls(), "new"_sel)));
        delegate->log = log;
    }

    // Each maker sets the fixture's recorder as delegate. A null unit id leaves the ad without
    // one.
    objc::Strong<AdBannerView> makeBanner(const char* adUnitID = "banner-unit") {
        auto banner = objc::adopt(static_cast<AdBannerView*>(
            msg(msg(objc_getClass("AdBannerView"), "alloc"_sel), "initWithAdSize:"_sel, kAdSizeSmartBannerPortrait)));
        msg<void>(banner, "setDelegate:"_sel, delegate.get());
        if (adUnitID) msg<void>(banner, "setAdUnitID:"_sel, NSStringFromStd(adUnitID));
        return banner;
    }

    objc::Strong<AdInterstitial> makeInterstitial(const char* adUnitID = "interstitial-unit") {
        auto interstitial = objc::adopt(
            static_cast<AdInterstitial*>(msg(msg(objc_getClass("AdInterstitial"), "alloc"_sel), "init"_sel)));
        msg<void>(interstitial, "setDelegate:"_sel, delegate.get());
        if (adUnitID) msg<void>(interstitial, "setAdUnitID:"_sel, NSStringFromStd(adUnitID));
        return interstitial;
    }

    // The request is returned as answered, not adopted like the ads from the makers.
    static id request() { return msg(objc_getClass("AdRequest"), "request"_sel); }

    device::TemporaryRoot root;
    objc::AutoreleasePool pool;
    AdEventLog log = std::make_shared<std::vector<AdEvent>>();
    objc::Strong<AdDelegateRecorder> delegate;
};
