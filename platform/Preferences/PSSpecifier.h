// PSSpecifier: one entry of a settings page, its name, its titles and a
// dictionary of properties by key.
#pragma once

#include <objc/handles.h>
#include <objc/objc.h>

struct NSString;
struct NSDictionary;
struct NSMutableDictionary;

struct PSSpecifier : objc_object {
    objc::Strong<NSString> name;
    objc::Strong<NSMutableDictionary> properties;  // made with the first property
    objc::Strong<NSDictionary> titleDictionary;
    objc::Strong<NSDictionary> shortTitleDictionary;

    static Class cls();
};
