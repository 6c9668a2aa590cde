// NSNotification: a name, the object that sent it and optional details.
#pragma once

#include <objc/handles.h>
#include <objc/objc.h>

struct NSString;
struct NSDictionary;

struct NSNotification : objc_object {
    objc::Strong<NSString> name;
    objc::Strong<objc_object> object;
    objc::Strong<NSDictionary> userInfo;

    static Class cls();
};

objc::Strong<NSNotification> NSNotificationMake(NSString* name, id object, NSDictionary* userInfo);
