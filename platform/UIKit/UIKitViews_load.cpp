#include <UIKit/CALayer.h>
#include <UIKit/UIColor.h>
#include <UIKit/UIView.h>

namespace {

// Views, controls and what they draw with, registered when the library is
// loaded so that code loaded later finds them by name.
__attribute__((constructor)) void loadUIKitViews() {
    UIColor::cls();
    CALayer::cls();
    UIView::cls();
}

}  // namespace
