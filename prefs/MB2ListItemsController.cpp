#include "MB2ListItemsController.h"

#include "MB2AccentColor.h"
#include "localized_title.h"

#include <Foundation/NSString.h>
#include <objc/class_builder.h>
#include <objc/message.h>
#include <objc/refcount.h>

namespace {

void viewWillAppear(MB2ListItemsController* self, SEL sel, BOOL animated) {
    msgSuper<void>(MB2ListItemsControllerClass(), self, sel, animated);
    msg<void>(msg(msg(self, "navigationItem"_sel), "navigationBar"_sel), "setTintColor:"_sel, MB2AccentColor());
    self->settingsView = msg<UIWindow*>(msg(objc_getClass("UIApplication"), "sharedApplication"_sel), "keyWindow"_sel);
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
    MB2Prefs::showLocalizedTitle(self, title);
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
