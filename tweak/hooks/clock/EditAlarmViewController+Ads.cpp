// The interstitial ad of the alarm editor: requested each time an editor's
// view has loaded, shown as soon as it arrives, tried again after a failure.
#include "hooks/clock/EditAlarmViewController+Ads.h"

#include "ads/ad_request.h"
#include "ads/ad_settings.h"
#include "installer/hook_row.h"

#include <Foundation/NSString.h>
#include <objc/message.h>

namespace mb {

namespace {

// The interstitial requested last, by whichever editor.
constinit objc::Strong<objc_object> editorInterstitial;

}  // namespace

void requestEditorInterstitial(id editor) {
    editorInterstitial = msg(editor, "createAndLoadInterstitial"_sel);
}

id EditAlarmViewController_createAndLoadInterstitial(id self, SEL) {
    id interstitial = objc_autorelease(msg(msg(objc_getClass("AdInterstitial"), "alloc"_sel), "init"_sel));
    msg<void>(interstitial, "setDelegate:"_sel, self);
    msg<void>(interstitial, "setAdUnitID:"_sel, NSStringFromStd(editorInterstitialUnitID).get());
    msg<void>(interstitial, "loadRequest:"_sel, newAdRequest());
    return interstitial;
}
MB_ADD(EditAlarmViewController, createAndLoadInterstitial, "createAndLoadInterstitial",
       EditAlarmViewController_createAndLoadInterstitial);

void EditAlarmViewController_repeatAdRequest(id self, SEL) {
    requestEditorInterstitial(self);
}
MB_ADD(EditAlarmViewController, repeatAdRequest, "repeatAdRequest", EditAlarmViewController_repeatAdRequest);

void EditorInterstitialReceived(id self, SEL, id) {
    msg<void>(editorInterstitial, "presentFromRootViewController:"_sel, self);
}
MB_ADD(EditAlarmViewController, interstitialDidReceiveAd, "interstitialDidReceiveAd:", EditorInterstitialReceived);

void EditorInterstitialFailed(id self, SEL, id, id) {
    msg<void>(self, "performSelector:withObject:afterDelay:"_sel, "repeatAdRequest"_sel, nil, adRetryDelay);
}
MB_ADD(EditAlarmViewController, interstitial_didFailToReceiveAdWithError,
       "interstitial:didFailToReceiveAdWithError:", EditorInterstitialFailed);

}  // namespace mb
