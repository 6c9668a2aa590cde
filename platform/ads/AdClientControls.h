// Controls of the ad client, for tests and the device: what the next loads
// bring, how often banners refresh, and readings of what apps asked for.
// They act on the process's client state without sending any message.
#pragma once

#include <ads/AdRequestError.h>
#include <objc/handles.h>
#include <objc/objc.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace AdClient {

struct AdLoadOutcome {
    bool succeeds = true;
    std::optional<std::string> failureReason;  // for a failure; none gives an error without a reason
    NSInteger errorCode = AdErrorNoFill;

    static AdLoadOutcome success() { return {}; }
    static AdLoadOutcome failure(std::optional<std::string> reason, NSInteger code = AdErrorNoFill) {
        return {false, std::move(reason), code};
    }
};

// The standing outcome of every load: success at first.
void setLoadsSucceed();
void setLoadsFail(std::optional<std::string> failureReason, NSInteger code = AdErrorNoFill);

// Outcomes for the next loads, in order, ahead of the standing one; they
// add to those still queued.
void queueLoadOutcomes(std::vector<AdLoadOutcome> outcomes);

// Seconds between a banner's refreshes (60 at first); zero or less turns
// refreshing off for refreshes scheduled from then on.
void setRefreshInterval(double seconds);
double refreshInterval();

// --- readings

struct AdLoad {
    objc::Weak<objc_object> ad;  // the banner or interstitial; nil once it is gone
    std::string adUnitID;
    std::vector<std::string> testDevices;
    bool refresh = false;  // made by a banner on its own
};

// Every load so far, oldest first, refreshes included.
std::vector<AdLoad> loadsMade();

struct InterstitialPresentation {
    objc::Weak<objc_object> interstitial;
    objc::Weak<objc_object> rootViewController;
    objc::Weak<objc_object> adViewController;  // what was presented over the root
};

std::vector<InterstitialPresentation> interstitialsPresented();

size_t bannersAlive();

}  // namespace AdClient
