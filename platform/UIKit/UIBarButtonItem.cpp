/*
 * Registers UIBarButtonItem, a plain object rather than a view, built from a title, an image, a
 * system item or a custom view, with a weakly held target and an action. Each initializer calls
 * init first, stops on nil, and then fills in its own fields. UIKit::pressBarButtonItem reads
 * isEnabled, target and action through messages, so overriding subclasses are respected. It then
 * hands the send to Foundation::sendDeferred with the item as the argument.
 */
#include <UIKit/UIBarButtonItem.h>

#include <Foundation/NSString.h>
#include <Foundation/deferred_send.h>
#include <UIKit/UIColor.h>
#include <UIKit/UIView.h>
#include <objc/NSObject.h>
#include <objc/class_builder.h>
#include <objc/message.h>

namespace {

UIBarButtonItem* initWithTitle(UIBarButtonItem* self, SEL, NSString* title, NSInteger style, id target, SEL action) {
    self = msg<UIBarButtonItem*>(self, "init"_sel);
    if (!self) return nil;
    self->title = title;
    self->style = style;
    self->target = target;
    self->action = action;
    return self;
}

UIBarButtonItem* initWithImage(UIBarButtonItem* self, SEL, id image, NSInteger style, id target, SEL action) {
    self = msg<UIBarButtonItem*>(self, "init"_sel);
    if (!self) return nil;
    self->image = image;
    self->style = style;
    self->target = target;
    self->action = action;
    return self;
}

// Only Done, Cancel, Edit and Save get a title. Every other system item answers nil and carries
// only its systemItem number.
NSString* systemItemTitle(NSInteger item) {
    switch (item) {
    case UIBarButtonSystemItemDone: return "Done"_ns;
    case UIBarButtonSystemItemCancel: return "Cancel"_ns;
    case UIBarButtonSystemItemEdit: return "Edit"_ns;
    case UIBarButtonSystemItemSave: return "Save"_ns;
    default: return nil;
    }
}

UIBarButtonItem* initWithBarButtonSystemItem(UIBarButtonItem* self, SEL, NSInteger item, id target, SEL action) {
    self = msg<UIBarButtonItem*>(self, "init"_sel);
    if (!self) return nil;
    self->systemItem = item;
    self->title = systemItemTitle(item);
    // The Done item gets the Done style and every other system item gets Bordered, while the title
    // and image initializers take the style given.
    self->style = item == UIBarButtonSystemItemDone ? UIBarButtonItemStyleDone : UIBarButtonItemStyleBordered;
    self->target = target;
    self->action = action;
    return self;
}

UIBarButtonItem* initWithCustomView(UIBarButtonItem* self, SEL, UIView* view) {
    self = msg<UIBarButtonItem*>(self, "init"_sel);
    if (!self) return nil;
    // A custom-view item keeps the Plain style and has no target or action unless one is set
    // later.
    self->customView = view;
    return self;
}

id target(UIBarButtonItem* self, SEL) {
    return self->target.get();
}

void setTarget(UIBarButtonItem* self, SEL, id target) {
    self->target = target;
}

SEL action(UIBarButtonItem* self, SEL) {
    return self->action;
}

void setAction(UIBarButtonItem* self, SEL, SEL action) {
    self->action = action;
}

Class registerUIBarButtonItem() {
    return objc::ClassBuilder<UIBarButtonItem>("UIBarButtonItem", objc::rootClass())
        .method("initWithTitle:style:target:action:", &initWithTitle)
        .method("initWithImage:style:target:action:", &initWithImage)
        .method("initWithBarButtonSystemItem:target:action:", &initWithBarButtonSystemItem)
        .method("initWithCustomView:", &initWithCustomView)
        .property<&UIBarButtonItem::title>("title", "setTitle:")
        .property<&UIBarButtonItem::image>("image", "setImage:")
        .property<&UIBarButtonItem::customView>("customView", "setCustomView:")
        .property<&UIBarButtonItem::tintColor>("tintColor", "setTintColor:")
        .property<&UIBarButtonItem::style>("style", "setStyle:")
        .property<&UIBarButtonItem::tag>("tag", "setTag:")
        .property<&UIBarButtonItem::width>("width", "setWidth:")
        .property<&UIBarButtonItem::enabled>("isEnabled", "setEnabled:")
        .method("target", &target)
        .method("setTarget:", &setTarget)
        .method("action", &action)
        .method("setAction:", &setAction)
        .registerClass();
}

}  // namespace

Class UIBarButtonItem::cls() {
    static const Class registered = registerUIBarButtonItem();
    return registered;
}

namespace UIKit {

bool pressBarButtonItem(id item) {
    // A nil item or a disabled one answers false before its target or action is read.
    if (!item || !msg<BOOL>(item, "isEnabled"_sel)) return false;
    // Holds the item while its target is fetched and the send is handed on.
    objc::Strong<objc_object> keepAlive(item);
    // The target getter answers nil once the weakly held target has gone away, so a freed target
    // counts as missing. The strong handle keeps a live one alive through the send.
    objc::Strong<objc_object> target = msg(item, "target"_sel);
    SEL action = msg<SEL>(item, "action"_sel);
    if (!target || !action) return false;
    // Returning true means only that the send was handed to sendDeferred.
    Foundation::sendDeferred(target, action, item);
    return true;
}

}  // namespace UIKit
