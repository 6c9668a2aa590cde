#include "MB2CustomHeaderView.h"

#include "MB2AccentColor.h"
#include "bundle_settings.h"

#include <Foundation/NSArray.h>
#include <Foundation/NSString.h>
#include <UIKit/NSLayoutConstraint.h>
#include <UIKit/UIDevice.h>
#include <objc/class_builder.h>
#include <objc/message.h>

#include <cstdlib>

#include <string>

namespace {

constexpr const char* randomLines[] = {
    "Thank you for your support", "Enjoy!",
    "Hollowmere is the Best!",    "Don't Drink and Text.",
    "Follow me on Twitter.",      "Everybody love cookies!",
    "Half of 2 Plus 2 Equals 3",  "Have a nice day!",
    "Developed with passion :D",
};

NSArray* randomTexts(MB2CustomHeaderView*, SEL) {
    objc::Strong<NSMutableArray> texts = NSMutableArrayWithObjects();
    for (const char* line : randomLines) msg<void>(texts, "addObject:"_sel, NSStringFromStd(line).get());
    return static_cast<NSArray*>(objc_autorelease(texts.leak()));
}

bool isPad() {
    id device = msg(objc_getClass("UIDevice"), "currentDevice"_sel);
    return msg<BOOL>(device, "respondsToSelector:"_sel, "userInterfaceIdiom"_sel) &&
           msg<NSInteger>(device, "userInterfaceIdiom"_sel) == UIUserInterfaceIdiomPad;
}

void addConstraint(UIView* view, id item, NSInteger attribute, id toItem, NSInteger toAttribute, double multiplier,
                   double constant) {
    id constraint = msg(NSLayoutConstraint::cls(),
                        "constraintWithItem:attribute:relatedBy:toItem:attribute:multiplier:constant:"_sel, item,
                        attribute, NSInteger{NSLayoutRelationEqual}, toItem, toAttribute, multiplier, constant);
    msg<void>(view, "addConstraint:"_sel, static_cast<NSLayoutConstraint*>(constraint));
}

// One line of the header; `above` is the view it hangs from (the header
// itself for the title, whose top sits a fifth of the way down).
UILabel* addLabel(MB2CustomHeaderView* self, const char* setter, double fontSize, NSString* text, id above) {
    objc::Strong<UILabel> label =
        objc::adopt(msg<UILabel*>(msg(objc_getClass("UILabel"), "alloc"_sel), "initWithFrame:"_sel, CGRectZero));
    msg<void>(self, sel_registerName(setter), label.get());
    msg<void>(label, "setNumberOfLines:"_sel, NSInteger{1});
    msg<void>(label, "setFont:"_sel,
              msg(objc_getClass("UIFont"), "fontWithName:size:"_sel, "HelveticaNeue-Light"_ns, fontSize));
    msg<void>(label, "setText:"_sel, text);
    msg<void>(label, "setBackgroundColor:"_sel, msg(objc_getClass("UIColor"), "clearColor"_sel));
    msg<void>(label, "setTextColor:"_sel, MB2AccentColor());
    msg<void>(label, "setTextAlignment:"_sel, NSInteger{1});
    msg<void>(self, "addSubview:"_sel, static_cast<UIView*>(label.get()));
    msg<void>(label, "setTranslatesAutoresizingMaskIntoConstraints:"_sel, false);
    if (above == static_cast<id>(self))
        addConstraint(self, label.get(), NSLayoutAttributeTop, self, NSLayoutAttributeBottom, 0.2, 0.0);
    else addConstraint(self, label.get(), NSLayoutAttributeTop, above, NSLayoutAttributeBottom, 1.0, 5.0);
    addConstraint(self, label.get(), NSLayoutAttributeCenterX, self, NSLayoutAttributeCenterX, 1.0, 0.0);
    return label.get();
}

MB2CustomHeaderView* init(MB2CustomHeaderView* self, SEL) {
    self = msgSuper<MB2CustomHeaderView*>(MB2CustomHeaderViewClass(), self, "initWithFrame:"_sel, CGRectZero);
    if (!self) return nil;
    addLabel(self, "setHeaderLabel:", isPad() ? 40.0 : 32.0, "Morrowbell 2 Lite"_ns, self);
    addLabel(self, "setSubHeaderLabel:", isPad() ? 20.0 : 16.0,
             NSStringFromStd(std::string("by ") + MB2Prefs::makerName).get(), self->headerLabel);
    id texts = msg(self, "randomTexts"_sel);
    auto count = static_cast<uint32_t>(msg<NSUInteger>(texts, "count"_sel));
    id line = msg(texts, "objectAtIndex:"_sel, NSUInteger{arc4random_uniform(count)});
    addLabel(self, "setRandomLabel:", 12.0, static_cast<NSString*>(line), self->subHeaderLabel);
    return self;
}

}  // namespace

Class MB2CustomHeaderViewClass() {
    static const Class registered =
        objc::ClassBuilder<MB2CustomHeaderView>("MB2CustomHeaderView", PSTableCell::cls())
            .method("init", &init)
            .method("randomTexts", &randomTexts)
            .property<&MB2CustomHeaderView::headerLabel>("headerLabel", "setHeaderLabel:")
            .property<&MB2CustomHeaderView::subHeaderLabel>("subHeaderLabel", "setSubHeaderLabel:")
            .property<&MB2CustomHeaderView::randomLabel>("randomLabel", "setRandomLabel:")
            .registerClass();
    return registered;
}
