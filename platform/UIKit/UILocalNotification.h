// UILocalNotification: a notification that an app schedules with the system,
// which fires it at its date.
#pragma once

#include <objc/handles.h>
#include <objc/objc.h>

struct NSString;
struct NSDictionary;

struct UILocalNotification : objc_object {
    objc::Strong<objc_object> fireDate;  // none: fire at once
    objc::Strong<NSString> alertBody;
    objc::Strong<NSDictionary> userInfo;
    objc::Strong<NSString> soundName;

    static Class cls();
};
