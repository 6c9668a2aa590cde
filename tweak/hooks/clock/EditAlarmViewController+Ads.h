// The interstitial ad of the alarm editor: requested each time an editor's
// view has loaded, shown as soon as it arrives, tried again after a failure.
#pragma once

#include <objc/handles.h>
#include <objc/objc.h>

namespace mb {

// The interstitial requested last, by whichever editor.
extern constinit objc::Strong<objc_object> editorInterstitial;

// -[EditAlarmViewController createAndLoadInterstitial]
id EditAlarmViewController_createAndLoadInterstitial(id self, SEL _cmd);
// -[EditAlarmViewController repeatAdRequest]
void EditAlarmViewController_repeatAdRequest(id self, SEL _cmd);
// The ad client's callbacks, added under its delegate selectors.
void EditorInterstitialReceived(id self, SEL _cmd, id interstitial);
void EditorInterstitialFailed(id self, SEL _cmd, id interstitial, id error);

}  // namespace mb
