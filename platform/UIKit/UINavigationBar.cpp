/*
 * Registers UINavigationBar as a UIView subclass whose four properties read and write its fields;
 * the getter for the translucent flag is named isTranslucent.
 */
#include <UIKit/UINavigationBar.h>

#include <objc/class_builder.h>

namespace {

Class registerUINavigationBar() {
    return objc::ClassBuilder<UINavigationBar>("UINavigationBar", UIView::cls())
        .property<&UINavigationBar::barTintColor>("barTintColor", "setBarTintColor:")
        .property<&UINavigationBar::titleTextAttributes>("titleTextAttributes", "setTitleTextAttributes:")
        .property<&UINavigationBar::barStyle>("barStyle", "setBarStyle:")
        .property<&UINavigationBar::translucent>("isTranslucent", "setTranslucent:")
        .registerClass();
}

}  // namespace

// Registration runs once, on the first call; later calls return the stored Class.
Class UINavigationBar::cls() {
    static const Class registered = registerUINavigationBar();
    return registered;
}
