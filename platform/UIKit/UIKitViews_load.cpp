#include <UIKit/CALayer.h>
#include <UIKit/UIActivityIndicatorView.h>
#include <UIKit/UIButton.h>
#include <UIKit/UIColor.h>
#include <UIKit/UIDevice.h>
#include <UIKit/UIFont.h>
#include <UIKit/UIImage.h>
#include <UIKit/UIImageView.h>
#include <UIKit/UILabel.h>
#include <UIKit/UINavigationBar.h>
#include <UIKit/UIScreen.h>
#include <UIKit/UISlider.h>
#include <UIKit/UISwitch.h>
#include <UIKit/UIView.h>

namespace {

// Views, controls and what they draw with, registered when the library is
// loaded so that code loaded later finds them by name.
__attribute__((constructor)) void loadUIKitViews() {
    UIColor::cls();
    UIFont::cls();
    UIImage::cls();
    CALayer::cls();
    UIScreen::cls();
    UIDevice::cls();
    UIView::cls();
    UILabel::cls();
    UIImageView::cls();
    UIControl::cls();
    UISlider::cls();
    UISwitch::cls();
    UIButton::cls();
    UIActivityIndicatorView::cls();
    UINavigationBar::cls();
}

}  // namespace
