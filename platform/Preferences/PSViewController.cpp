/*
 * Registers PSViewController as a UIViewController subclass once, on the first call to cls(), with
 * its specifier and parentController fields exposed as read-write properties.
 */
#include <Preferences/PSViewController.h>

#include <Preferences/PSSpecifier.h>
#include <objc/class_builder.h>

Class PSViewController::cls() {
    static const Class registered =
        objc::ClassBuilder<PSViewController>("PSViewController", UIViewController::cls())
            .property<&PSViewController::specifier>("specifier", "setSpecifier:")
            .property<&PSViewController::parentController>("parentController", "setParentController:")
            .registerClass();
    return registered;
}
