/*
 * Registers UINavigationItem with plain properties for the title, title view, prompt and back
 * item, plus hand-written accessors that keep the left and right bar button items as arrays. The
 * single-item setters and getters work over those arrays, so setting one item replaces the whole
 * side and reading one gives the first. An empty side is stored as nil, never as an empty array.
 */
#include <UIKit/UINavigationItem.h>

#include <Foundation/NSArray.h>
#include <Foundation/NSString.h>
#include <Foundation/instances.h>
#include <UIKit/UIBarButtonItem.h>
#include <UIKit/UIView.h>
#include <objc/NSObject.h>
#include <objc/class_builder.h>
#include <objc/message.h>

namespace {

UINavigationItem* initWithTitle(UINavigationItem* self, SEL, NSString* title) {
    self = msg<UINavigationItem*>(self, "init"_sel);
    if (self) self->title = title;
    return self;
}

// A nil item clears the side by storing nil.
objc::Strong<NSArray> arrayOfOne(id item) {
    return item ? NSArrayWithObjects({item}) : objc::Strong<NSArray>();
}

// A nil or empty array gives nil; otherwise the result is a new array of the same elements, so the
// item does not share the caller's array object.
objc::Strong<NSArray> copyOfArray(NSArray* items) {
    std::vector<objc::Strong<objc_object>> elements = NSArrayElements(items);
    if (elements.empty()) return nil;
    objc::Strong<NSArray> copy = NSArrayWithObjects({});
    copy->objects = std::move(elements);
    return copy;
}

UIBarButtonItem* leftBarButtonItem(UINavigationItem* self, SEL) {
    // With several items, the first one counts as the left item.
    return self->leftBarButtonItems ? msg<UIBarButtonItem*>(self->leftBarButtonItems, "firstObject"_sel) : nil;
}

// The animated flag is ignored here and in the other animated setters; the change takes effect at
// once.
void setLeftBarButtonItemAnimated(UINavigationItem* self, SEL, UIBarButtonItem* item, BOOL) {
    self->leftBarButtonItems = arrayOfOne(item);
}

void setLeftBarButtonItem(UINavigationItem* self, SEL sel, UIBarButtonItem* item) {
    setLeftBarButtonItemAnimated(self, sel, item, NO);
}

void setLeftBarButtonItemsAnimated(UINavigationItem* self, SEL, NSArray* items, BOOL) {
    self->leftBarButtonItems = copyOfArray(items);
}

void setLeftBarButtonItems(UINavigationItem* self, SEL sel, NSArray* items) {
    setLeftBarButtonItemsAnimated(self, sel, items, NO);
}

UIBarButtonItem* rightBarButtonItem(UINavigationItem* self, SEL) {
    return self->rightBarButtonItems ? msg<UIBarButtonItem*>(self->rightBarButtonItems, "firstObject"_sel) : nil;
}

void setRightBarButtonItemAnimated(UINavigationItem* self, SEL, UIBarButtonItem* item, BOOL) {
    self->rightBarButtonItems = arrayOfOne(item);
}

void setRightBarButtonItem(UINavigationItem* self, SEL sel, UIBarButtonItem* item) {
    setRightBarButtonItemAnimated(self, sel, item, NO);
}

void setRightBarButtonItemsAnimated(UINavigationItem* self, SEL, NSArray* items, BOOL) {
    self->rightBarButtonItems = copyOfArray(items);
}

void setRightBarButtonItems(UINavigationItem* self, SEL sel, NSArray* items) {
    setRightBarButtonItemsAnimated(self, sel, items, NO);
}

void setHidesBackButtonAnimated(UINavigationItem* self, SEL, BOOL hides, BOOL) {
    self->hidesBackButton = hides;
}

// The bar pointer and both item arrays are registered as getters only. The arrays change only
// through the setters, which keep the nil-when-empty rule, and the navigation controller sets the
// bar pointer.
Class registerUINavigationItem() {
    return objc::ClassBuilder<UINavigationItem>("UINavigationItem", objc::rootClass())
        .method("initWithTitle:", &initWithTitle)
        .property<&UINavigationItem::title>("title", "setTitle:")
        .property<&UINavigationItem::titleView>("titleView", "setTitleView:")
        .property<&UINavigationItem::prompt>("prompt", "setPrompt:")
        .property<&UINavigationItem::backBarButtonItem>("backBarButtonItem", "setBackBarButtonItem:")
        .property<&UINavigationItem::hidesBackButton>("hidesBackButton", "setHidesBackButton:")
        .method("setHidesBackButton:animated:", &setHidesBackButtonAnimated)
        .property<&UINavigationItem::navigationBar>("navigationBar")
        .property<&UINavigationItem::leftBarButtonItems>("leftBarButtonItems")
        .property<&UINavigationItem::rightBarButtonItems>("rightBarButtonItems")
        .method("leftBarButtonItem", &leftBarButtonItem)
        .method("setLeftBarButtonItem:", &setLeftBarButtonItem)
        .method("setLeftBarButtonItem:animated:", &setLeftBarButtonItemAnimated)
        .method("setLeftBarButtonItems:", &setLeftBarButtonItems)
        .method("setLeftBarButtonItems:animated:", &setLeftBarButtonItemsAnimated)
        .method("rightBarButtonItem", &rightBarButtonItem)
        .method("setRightBarButtonItem:", &setRightBarButtonItem)
        .method("setRightBarButtonItem:animated:", &setRightBarButtonItemAnimated)
        .method("setRightBarButtonItems:", &setRightBarButtonItems)
        .method("setRightBarButtonItems:animated:", &setRightBarButtonItemsAnimated)
        .registerClass();
}

}  // namespace

Class UINavigationItem::cls() {
    static const Class registered = registerUINavigationItem();
    return registered;
}

// The C++ counterpart of initWithTitle:: it sets the title on a newly made instance and returns it
// held strongly.
objc::Strong<UINavigationItem> UINavigationItemMake(NSString* title) {
    objc::Strong<UINavigationItem> item = Foundation::makeInstance<UINavigationItem>(UINavigationItem::cls());
    item->title = title;
    return item;
}
