#include "hooks/clock/AlarmViewController+Ads.h"

#include "ads/ad_request.h"
#include "ads/ad_settings.h"
#include "hooks/clock/alarm_list_state.h"
#include "installer/hook_row.h"
#include "log/MorrowbellLog.h"

#include <Foundation/NSString.h>
#include <ads/AdSize.h>
#include <objc/message.h>

namespace mb {

namespace {

// The list's current banner.
constinit objc::Strong<objc_object> alarmListBanner;
// Whether the list view has made room for the banner in alarmListBanner.
constinit bool bannerShowedAd = false;

}  // namespace

void takeBannerOffList() {
    msg<void>(alarmListBanner, "removeFromSuperview"_sel);
}

MB_HOOK(AlarmViewController, viewWillAppear, "viewWillAppear:", void, (id self, SEL _cmd, BOOL animated)) {
    Orig_AlarmViewController_viewWillAppear(self, _cmd, animated);
    CGRect screen = msg<CGRect>(msg(objc_getClass("UIScreen"), "mainScreen"_sel), "bounds"_sel);
    alarmListBanner = objc::adopt(
        msg(msg(objc_getClass("AdBannerView"), "alloc"_sel), "initWithAdSize:"_sel, kAdSizeSmartBannerPortrait));
    bannerShowedAd = false;
    msg<void>(alarmListBanner, "setDelegate:"_sel, self);
    msg<void>(alarmListBanner, "setAdUnitID:"_sel, NSStringFromStd(alarmListBannerUnitID).get());
    id keyWindow = msg(msg(objc_getClass("UIApplication"), "sharedApplication"_sel), "keyWindow"_sel);
    msg<void>(alarmListBanner, "setRootViewController:"_sel, msg(keyWindow, "rootViewController"_sel));
    msg<void>(alarmListBanner, "setFrame:"_sel, CGRectMake(0, screen.size.height - 99, screen.size.width, 50));
    msg<void>(msg(self, "view"_sel), "addSubview:"_sel, alarmListBanner.get());
    msg<void>(alarmListBanner, "loadRequest:"_sel, newAdRequest());
}

void AlarmListBannerReceived(id self, SEL, id) {
    msg<void>(alarmListBanner, "setHidden:"_sel, NO);
    // A banner that the list took off its view on leaving (an ad from a
    // retry while the list is away) takes no room: the list's return
    // brings a banner of its own.
    if (bannerShowedAd || msg(alarmListBanner, "superview"_sel) != msg(self, "view"_sel)) return;
    bannerShowedAd = true;
    resizeListView(self, -1);
}
MB_ADD(AlarmViewController, adViewDidReceiveAd, "adViewDidReceiveAd:", AlarmListBannerReceived);

void AlarmListBannerFailed(id self, SEL, id, id error) {
    MorrowbellLog("Failed to receive ad with error: %@", msg(error, "localizedFailureReason"_sel));
    msg<void>(alarmListBanner, "setHidden:"_sel, YES);
    msg<void>(self, "performSelector:withObject:afterDelay:"_sel, "repeatAdRequest"_sel, nil, adRetryDelay);
}
MB_ADD(AlarmViewController, adView_didFailToReceiveAdWithError,
       "adView:didFailToReceiveAdWithError:", AlarmListBannerFailed);

void AlarmViewController_repeatAdRequest(id, SEL) {
    msg<void>(alarmListBanner, "loadRequest:"_sel, newAdRequest());
}
MB_ADD(AlarmViewController, repeatAdRequest, "repeatAdRequest", AlarmViewController_repeatAdRequest);

}  // namespace mb
