// The phone's condition "ads" (steps.h) in an app that shows ads: the ad
// client's loads fail from now on, as without a network, or bring ads.
#pragma once

#include "steps/arguments.h"
#include "steps/step.h"

#include <ads/AdClientControls.h>

namespace steps {

inline void followAdNetwork(const Step& ads) {
    if (adsFail(ads.argument(0))) AdClient::setLoadsFail("No network connection.", AdErrorNetworkError);
    else AdClient::setLoadsSucceed();
}

}  // namespace steps
