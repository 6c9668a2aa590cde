#include "MB2ListItemsController.h"

#include "MB2AccentColor.h"
#include "MB2Localizer.h"

#include <Foundation/NSString.h>
#include <objc/class_builder.h>
#include <objc/message.h>
#include <objc/refcount.h>

namespace {

void viewWillAppear(MB2ListItemsController* self, SEL sel, BOOL animated) {
    msgSuper<void>(MB2ListItemsControllerClass(), self, sel, animated);
    msg<void>(msg(msg(self, "navigationItem"_sel), "navigationBar"_sel), "setTintColor:"_sel, MB2AccentColor());
    self->settingsView =
        msg<UIWindow*>(msg(objc_getClass("UIApplication"), "sharedApplication"_sel), "keyWindow"_sel);
    msg<void>(self->settingsView, "setTintColor:"_sel, MB2AccentColor());
}

void viewWillDisappear(MB2ListItemsController* self, SEL sel, BOOL animated) {
    msgSuper<void>(MB2ListItemsControllerClass(), self, sel, animated);
    msg<void>(self->settingsView, "setTintColor:"_sel, id{nil});
}

id cellForRow(MB2ListItemsController* self, SEL sel, id table, id indexPath) {
    id cell = msgSuper<id>(MB2ListItemsControllerClass(), self, sel, table, indexPath);
    msg<void>(msg(cell, "titleLabel"_sel), "setTextColor:"_sel, MB2AccentColor());
    return cell;
}

void setTitle(MB2ListItemsController* self, SEL, NSString* title) {
    id text = msg(msg(MB2LocalizerClass(), "sharedLocalizer"_sel), "localizedStringForKey:inTable:"_sel,
                  static_cast<id>(title), id{nil});
    id item = msg(self, "navigationItem"_sel);
    id label = msg(item, "titleView"_sel);
    if (!label) {
        objc::Strong<objc_object> made =
            objc::adopt(msg(msg(objc_getClass("UILabel"), "alloc"_sel), "initWithFrame:"_sel, CGRectZero));
        msg<void>(made, "setBackgroundColor:"_sel, msg(objc_getClass("UIColor"), "clearColor"_sel));
        msg<void>(made, "setFont:"_sel, msg(objc_getClass("UIFont"), "systemFontOfSize:"_sel, 20.0));
        msg<void>(made, "setTextColor:"_sel, MB2AccentColor());
        msg<void>(item, "setTitleView:"_sel, static_cast<UIView*>(made.get()));
        label = made.get();
    }
    msg<void>(label, "setText:"_sel, text);
    msg<void>(label, "sizeToFit"_sel);
}

}  // namespace

Class MB2ListItemsControllerClass() {
    static const Class registered =
        objc::ClassBuilder<MB2ListItemsController>("MB2ListItemsController", PSListItemsController::cls())
            .ivar("settingsView", &MB2ListItemsController::settingsView)
            .method("viewWillAppear:", &viewWillAppear)
            .method("viewWillDisappear:", &viewWillDisappear)
            .method("tableView:cellForRowAtIndexPath:", &cellForRow)
            .method("setTitle:", &setTitle)
            .registerClass();
    return registered;
}
