// The interstitial ad of the alarm editor: requested each time an editor's
// view has loaded, shown as soon as it arrives, tried again after a failure.
#pragma once

#include <objc/objc.h>

namespace mb {

// Has `editor` make and load a new interstitial (createAndLoadInterstitial),
// which takes the place of the one requested before, by whichever editor.
void requestEditorInterstitial(id editor);

}  // namespace mb
