// The process's ad client: the controls' settings, what loads will bring,
// and what has been read so far. Shared by the banner and the interstitial.
#pragma once

#include <ads/AdClientControls.h>
#include <objc/message.h>

#include <deque>

struct AdRequest;
struct NSString;

namespace AdClient {

struct ClientState {
    AdLoadOutcome standingOutcome;
    std::deque<AdLoadOutcome> queuedOutcomes;
    double refreshInterval = 60;
    std::vector<AdLoad> loads;
    std::vector<InterstitialPresentation> presentations;
    size_t bannersAlive = 0;
};

ClientState& clientState();

// Records a load of `ad` and answers what it brings. A load without an ad
// unit id is an invalid request; it takes no outcome from the queue.
AdLoadOutcome makeLoad(id ad, NSString* adUnitID, AdRequest* request, bool refresh);

// Sends `selector` to `delegate` only when it answers it: the delegate's
// methods are all optional.
template <class... A>
void tellDelegate(id delegate, SEL selector, A... arguments) {
    if (msg<BOOL>(delegate, "respondsToSelector:"_sel, selector)) msg<void>(delegate, selector, arguments...);
}

}  // namespace AdClient
