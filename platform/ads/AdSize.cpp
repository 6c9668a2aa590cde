#include <ads/AdSize.h>

#include <objc/message.h>
#include <objc/runtime.h>

namespace {

// What a phone's screen measures across in portrait, for a process that has
// no main screen.
constexpr CGFloat portraitWidthWithoutScreen = 320;
constexpr CGFloat smartBannerPortraitHeight = 50;

}  // namespace

AdSize AdSizeSmartBannerPortrait() {
    id screen = msg(objc_getClass("UIScreen"), "mainScreen"_sel);
    CGFloat width = screen ? CGRectGetWidth(msg<CGRect>(screen, "bounds"_sel)) : portraitWidthWithoutScreen;
    return {{width, smartBannerPortraitHeight}, AdSizeFlagsSmartBannerPortrait};
}
