#include "hooks/clock/EditAlarmViewController+Ads.h"

#include "ads/ad_request.h"
#include "ads/ad_settings.h"

#include <Foundation/NSString.h>
#include <objc/message.h>

namespace mb {

constinit objc::Strong<objc_object> editorInterstitial;

id EditAlarmViewController_createAndLoadInterstitial(id self, SEL) {
    id interstitial = objc_autorelease(msg(msg(objc_getClass("AdInterstitial"), "alloc"_sel), "init"_sel));
    msg<void>(interstitial, "setDelegate:"_sel, self);
    msg<void>(interstitial, "setAdUnitID:"_sel, NSStringFromStd(editorInterstitialUnitID).get());
    msg<void>(interstitial, "loadRequest:"_sel, newAdRequest());
    return interstitial;
}

void EditAlarmViewController_repeatAdRequest(id self, SEL) {
    editorInterstitial = msg(self, "createAndLoadInterstitial"_sel);
}

void EditorInterstitialReceived(id self, SEL, id) {
    msg<void>(editorInterstitial, "presentFromRootViewController:"_sel, self);
}

void EditorInterstitialFailed(id self, SEL, id, id) {
    msg<void>(self, "performSelector:withObject:afterDelay:"_sel, "repeatAdRequest"_sel, nil, adRetryDelay);
}

}  // namespace mb
