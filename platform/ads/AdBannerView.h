// AdBannerView: a view that shows one ad after another. After a load it
// tells its delegate, on the next turn of the main run loop, whether an ad
// came; once it shows an ad it refreshes on its own at the client's refresh
// interval and tells its delegate again each time.
#pragma once

#include <UIKit/UIView.h>
#include <ads/AdSize.h>
#include <objc/handles.h>

#include <cstdint>

struct AdRequest;
struct NSString;
struct UIViewController;

struct AdBannerView : UIView {
    AdSize adSize;
    objc::Weak<objc_object> delegate;
    objc::Strong<NSString> adUnitID;
    objc::Weak<UIViewController> rootViewController;
    objc::Strong<AdRequest> request;  // the last one loaded, which refreshes repeat
    uint64_t pendingReport = 0;
    uint64_t pendingRefresh = 0;
    bool showsAd = false;

    AdBannerView();
    ~AdBannerView();

    static Class cls();
};
