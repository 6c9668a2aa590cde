// AdRequest: what an app asks the ad client for. Devices listed in
// testDevices (by their identifiers) are shown test ads.
#pragma once

#include <objc/handles.h>
#include <objc/objc.h>

struct NSArray;

struct AdRequest : objc_object {
    objc::Strong<NSArray> testDevices;

    static Class cls();
};
