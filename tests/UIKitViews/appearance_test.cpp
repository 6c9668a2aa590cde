#include "uikit_test.h"

#include <objc/class_builder.h>

namespace {

using AppearanceTest = UIKitTest;

Class subclassOfView() {
    static const Class registered = objc::ClassBuilder<UIView>("TintedView", "UIView").registerClass();
    return registered;
}

TEST_F(AppearanceTest, OneProxyPerClassForTheLifeOfTheProcess) {
    Class view = objc_getClass("UIView");
    id proxy = msg(view, "appearance"_sel);
    EXPECT_EQ(msg(view, "appearance"_sel), proxy);
    EXPECT_NE(msg(subclassOfView(), "appearance"_sel), proxy);
    EXPECT_EQ(msg(proxy, "tintColor"_sel), nil);
}

// What a proxy records, new views of its class and subclasses start with;
// a subclass's own proxy wins, and views made before keep their values.
TEST_F(AppearanceTest, NewViewsStartWithTheirClassesRecordedValues) {
    objc::Strong<UIView> before = makeView();
    msg<void>(msg(objc_getClass("UIView"), "appearance"_sel), "setTintColor:"_sel, UIColorMake(1, 0, 0, 1).get());
    msg<void>(msg(objc_getClass("UIView"), "appearance"_sel), "setBackgroundColor:"_sel,
              UIColorMake(0, 0, 1, 1).get());
    msg<void>(msg(subclassOfView(), "appearance"_sel), "setTintColor:"_sel, UIColorMake(0, 1, 0, 1).get());
    // A property the class lacks is left alone.
    msg<void>(msg(objc_getClass("UIView"), "appearance"_sel), "setOnTintColor:"_sel, UIColorMake(1, 1, 0, 1).get());

    EXPECT_EQ(msg(before, "backgroundColor"_sel), nil);
    EXPECT_EQ(colorOf(makeView(), "tintColor"_sel), (UIColorRGBA{1, 0, 0, 1}));
    objc::Strong<UIView> sub = UIViewMake(subclassOfView(), CGRectZero);
    EXPECT_EQ(colorOf(sub, "tintColor"_sel), (UIColorRGBA{0, 1, 0, 1}));
    EXPECT_EQ(colorOf(sub, "backgroundColor"_sel), (UIColorRGBA{0, 0, 1, 1}));
    EXPECT_EQ(colorOf(msg(objc_getClass("UIView"), "appearance"_sel), "onTintColor"_sel), (UIColorRGBA{1, 1, 0, 1}));
}

}  // namespace
