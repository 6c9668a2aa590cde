// Controls of the simulated phone's screen and model, for tests and the
// device. They act on the process's shared UIScreen and UIDevice without
// sending them messages. The system version is the device setting
// "SystemVersion" (device/settings.h).
#pragma once

#include <UIKit/CGGeometry.h>
#include <objc/objc.h>

namespace UIKit {

// The main screen's bounds, in points (375 x 667 unless set).
void setMainScreenSize(CGSize points);

// UIUserInterfaceIdiomPhone (the default) or UIUserInterfaceIdiomPad.
void setUserInterfaceIdiom(NSInteger idiom);

}  // namespace UIKit
