#include <ads/AdBannerView.h>
#include <ads/AdInterstitial.h>
#include <ads/AdRequest.h>
#include <ads/AdRequestError.h>

namespace {

// Once UIKit is loaded (the loader initialises it first), so that code
// loaded later finds the client's classes by name. Each class also
// registers itself on first use.
__attribute__((constructor)) void loadAds() {
    AdRequest::cls();
    AdRequestError::cls();
    AdBannerView::cls();
    AdInterstitial::cls();
}

}  // namespace
