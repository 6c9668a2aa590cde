// Morrowbell2BaseController: what the settings pages share: specifiers
// loaded from the page's plist and localized, the accent tints, a title
// label that fades in, the compose button, the header above section 0 and
// a banner ad along the bottom while the page is shown.
#pragma once

#include <Preferences/PSListController.h>
#include <ads/AdBannerView.h>

struct Morrowbell2BaseController : PSListController {
    objc::Strong<AdBannerView> bannerView;  // ivar "bannerView_": this appearance's banner
};

Class Morrowbell2BaseControllerClass();
