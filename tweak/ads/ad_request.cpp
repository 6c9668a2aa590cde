/*
 * Builds an ad request from the ad library's request class and attaches each identifier in
 * testDevices as a new mutable array of strings.
 */
#include "ads/ad_request.h"

#include "ads/ad_settings.h"

#include <Foundation/NSArray.h>
#include <Foundation/NSString.h>
#include <objc/message.h>

namespace mb {

id newAdRequest() {
    id request = msg(objc_getClass("AdRequest"), "request"_sel);
    auto devices = NSMutableArrayWithObjects();
    for (const char* device : testDevices) msg<void>(devices, "addObject:"_sel, NSStringFromStd(device).get());
    msg<void>(request, "setTestDevices:"_sel, devices.get());
    return request;
}

}  // namespace mb
