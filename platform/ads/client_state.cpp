/*
 * Holds the ad client's process-wide state and the controls that set and read it. makeLoad is the
 * path by which banners and interstitials get an outcome: it records the load, then fails an
 * invalid request, or else takes the next queued outcome or the standing one. The readings return
 * copies of the recorded vectors.
 */
#include "client_state.h"

#include <ads/AdRequest.h>

#include <Foundation/NSArray.h>
#include <Foundation/NSString.h>

namespace AdClient {

ClientState& clientState() {
    // Never destroyed: its weak readings must not outlive the runtime's
    // weak table at exit.
    static ClientState* const state = new ClientState;
    return *state;
}

AdLoadOutcome makeLoad(id ad, NSString* adUnitID, AdRequest* request, bool refresh) {
    ClientState& state = clientState();
    AdLoad load{ad, StdStringFromNSString(adUnitID), {}, refresh};
    if (request)
        for (const objc::Strong<objc_object>& device : NSArrayElements(request->testDevices))
            load.testDevices.push_back(StdStringFromNSString(device));
    // The load is recorded before the ad unit is checked, so invalid requests also appear in
    // loadsMade.
    state.loads.push_back(std::move(load));

    // The check comes before the queue, so an invalid request does not use up a queued outcome:
    // with two outcomes queued and a load without an ad unit, both stay queued.
    if (!NSIsString(adUnitID) || StdStringFromNSString(adUnitID).empty())
        return AdLoadOutcome::failure("Missing ad unit identifier", AdErrorInvalidRequest);
    if (state.queuedOutcomes.empty()) return state.standingOutcome;
    AdLoadOutcome next = std::move(state.queuedOutcomes.front());
    state.queuedOutcomes.pop_front();
    return next;
}

// --- controls

void setLoadsSucceed() {
    clientState().standingOutcome = AdLoadOutcome::success();
}

void setLoadsFail(std::optional<std::string> failureReason, NSInteger code) {
    clientState().standingOutcome = AdLoadOutcome::failure(std::move(failureReason), code);
}

void queueLoadOutcomes(std::vector<AdLoadOutcome> outcomes) {
    auto& queued = clientState().queuedOutcomes;
    queued.insert(queued.end(), std::make_move_iterator(outcomes.begin()), std::make_move_iterator(outcomes.end()));
}

void setRefreshInterval(double seconds) {
    clientState().refreshInterval = seconds;
}

double refreshInterval() {
    return clientState().refreshInterval;
}

std::vector<AdLoad> loadsMade() {
    return clientState().loads;
}

std::vector<InterstitialPresentation> interstitialsPresented() {
    return clientState().presentations;
}

size_t bannersAlive() {
    return clientState().bannersAlive;
}

}  // namespace AdClient
