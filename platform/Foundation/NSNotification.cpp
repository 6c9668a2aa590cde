/*
 * Registers NSNotification, whose name, object and userInfo are strong fields exposed as
 * properties, and builds instances through NSNotificationMake. The two class factories differ only
 * in userInfo and return autoreleased instances. They raise NSInvalidArgumentException for a nil
 * name, while NSNotificationMake itself does not check.
 */
#include <Foundation/NSDictionary.h>
#include <Foundation/NSException.h>
#include <Foundation/NSNotification.h>
#include <Foundation/NSString.h>
#include <Foundation/instances.h>
#include <objc/NSObject.h>
#include <objc/class_builder.h>

using Foundation::autoreleased;

namespace {

NSNotification* notificationWithNameObjectUserInfo(Class, SEL sel, NSString* name, id object, NSDictionary* userInfo) {
    // The message names the selector sent, e.g. "+[NSNotification notificationWithName:object:]:
    // nil name".
    if (!name)
        NSExceptionRaise(NSInvalidArgumentException,
                         "+[NSNotification " + std::string(sel_getName(sel)) + "]: nil name");
    return autoreleased(NSNotificationMake(name, object, userInfo));
}

NSNotification* notificationWithNameObject(Class cls, SEL sel, NSString* name, id object) {
    // Passes its own sel so an error names the two-argument selector.
    return notificationWithNameObjectUserInfo(cls, sel, name, object, nil);
}

Class registerNSNotification() {
    return objc::ClassBuilder<NSNotification>("NSNotification", objc::rootClass())
        .classMethod("notificationWithName:object:", &notificationWithNameObject)
        .classMethod("notificationWithName:object:userInfo:", &notificationWithNameObjectUserInfo)
        .property<&NSNotification::name>("name")
        .property<&NSNotification::object>("object")
        .property<&NSNotification::userInfo>("userInfo")
        .registerClass();
}

}  // namespace

Class NSNotification::cls() {
    static const Class registered = registerNSNotification();
    return registered;
}

objc::Strong<NSNotification> NSNotificationMake(NSString* name, id object, NSDictionary* userInfo) {
    // Each field takes its own strong reference; a nil object or userInfo leaves that field nil.
    objc::Strong<NSNotification> notification = Foundation::makeInstance<NSNotification>(NSNotification::cls());
    notification->name = name;
    notification->object = object;
    notification->userInfo = userInfo;
    return notification;
}
