// AdSize: the size of a banner, and how the client fits it to the screen.
#pragma once

#include <UIKit/CGGeometry.h>
#include <objc/objc.h>

enum : NSUInteger {
    AdSizeFlagsFixed = 0,
    AdSizeFlagsSmartBannerPortrait = 1,
};

struct AdSize {
    CGSize size;
    NSUInteger flags = AdSizeFlagsFixed;
    static constexpr const char* objc_encoding = "{AdSize={CGSize=dd}Q}";
    friend constexpr bool operator==(const AdSize&, const AdSize&) = default;
};

inline constexpr AdSize kAdSizeBanner{{320, 50}, AdSizeFlagsFixed};

// The full-width banner for portrait orientation: the main screen's width
// by 50 points. The screen is read where the size is used, since the
// device may set it up after the client is loaded.
AdSize AdSizeSmartBannerPortrait();
#define kAdSizeSmartBannerPortrait (AdSizeSmartBannerPortrait())
