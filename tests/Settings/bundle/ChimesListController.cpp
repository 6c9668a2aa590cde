// The executable of a preference bundle built for the tests: it registers
// its page, a PSListController subclass, as it is loaded. The page reads
// "Chimes.plist" of its bundle, and its navigation bar's right button opens
// a mail sheet.
#include <Foundation/NSString.h>
#include <Preferences/PSListController.h>
#include <UIKit/UIBarButtonItem.h>
#include <dispatch/dispatch.h>
#include <objc/class_builder.h>
#include <objc/message.h>
#include <objc/refcount.h>
#include <objc/runtime.h>

namespace {

// Declared ahead of its definition so viewDidLoad can name the class for its super call.
Class pageClass();

// Loads the page's specifiers on the first call and caches them in the inherited _specifiers ivar.
// Later calls return the cached array without reloading it.
NSArray* specifiers(PSListController* self, SEL) {
    Ivar ivar = class_getInstanceVariable(object_getClass(self), "_specifiers");
    if (!object_getIvar(self, ivar))
        object_setIvar(
            self, ivar,
            objc_retain(msg(self, "loadSpecifiersFromPlistName:target:"_sel, "Chimes"_ns, static_cast<id>(self))));
    return static_cast<NSArray*>(object_getIvar(self, ivar));
}

void viewDidLoad(PSListController* self, SEL sel) {
    // msgSuper starts the method lookup above pageClass(), so PSListController's own viewDidLoad
    // runs first.
    msgSuper<void>(pageClass(), self, sel);
    objc::Strong<objc_object> button =
        objc::adopt(msg(msg(objc_getClass("UIBarButtonItem"), "alloc"_sel), "initWithTitle:style:target:action:"_sel,
                        "Mail"_ns, NSInteger{0}, static_cast<id>(self), "mail:"_sel));
    msg<void>(msg(self, "navigationItem"_sel), "setRightBarButtonItem:"_sel,
              static_cast<UIBarButtonItem*>(button.get()));
}

void mail(PSListController* self, SEL, id) {
    // The sheet is only created, given a subject and presented, with a null completion block.
    objc::Strong<objc_object> sheet =
        objc::adopt(msg(msg(objc_getClass("MFMailComposeViewController"), "alloc"_sel), "init"_sel));
    msg<void>(sheet, "setSubject:"_sel, "Chimes"_ns);
    msg<void>(self, "presentViewController:animated:completion:"_sel, static_cast<UIViewController*>(sheet.get()), YES,
              dispatch_block_t{});
}

Class pageClass() {
    // The function-local static registers the class once, on the first call, no matter how often
    // pageClass is called.
    static const Class cls =
        objc::ClassBuilder<PSListController>("ChimesListController", objc_getClass("PSListController"))
            .method("specifiers", &specifiers)
            .method("viewDidLoad", &viewDidLoad)
            .method("mail:", &mail)
            .registerClass();
    return cls;
}

// Runs as the executable is loaded, so the class exists as soon as the bundle's code is in the
// process.
__attribute__((constructor)) void loadChimesBundle() {
    pageClass();
}

}  // namespace
