/*
 * Registers UILocalNotification as a root class whose four properties each read and write one
 * field; the class has no methods of its own.
 */
#include <UIKit/UILocalNotification.h>

#include <Foundation/NSDictionary.h>
#include <Foundation/NSString.h>
#include <objc/NSObject.h>
#include <objc/class_builder.h>

namespace {

Class registerUILocalNotification() {
    return objc::ClassBuilder<UILocalNotification>("UILocalNotification", objc::rootClass())
        .property<&UILocalNotification::fireDate>("fireDate", "setFireDate:")
        .property<&UILocalNotification::alertBody>("alertBody", "setAlertBody:")
        .property<&UILocalNotification::userInfo>("userInfo", "setUserInfo:")
        .property<&UILocalNotification::soundName>("soundName", "setSoundName:")
        .registerClass();
}

}  // namespace

// The static local makes registration run once, on the first call; later calls return the same
// Class.
Class UILocalNotification::cls() {
    static const Class registered = registerUILocalNotification();
    return registered;
}
