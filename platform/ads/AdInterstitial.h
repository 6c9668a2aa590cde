// AdInterstitial: a full-screen ad, loaded once and shown once. After a load
// it tells its delegate, on the next turn of the main run loop, whether an
// ad came; once ready it can be presented over a view controller.
#pragma once

#include <objc/handles.h>
#include <objc/objc.h>

#include <cstdint>

struct NSString;

struct AdInterstitial : objc_object {
    objc::Weak<objc_object> delegate;
    objc::Strong<NSString> adUnitID;
    uint64_t pendingReport = 0;
    bool ready = false;
    bool used = false;

    AdInterstitial() = default;
    AdInterstitial(const AdInterstitial&) = delete;
    AdInterstitial& operator=(const AdInterstitial&) = delete;
    ~AdInterstitial();

    static Class cls();
};
