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
    msg<void>(msg(objc_getClass("UIView"), "appearance"_sel), "setBackgroundColor:"_sel, UIColorMake(0, 0, 1, 1).get());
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

#include <UIKit/UIViewController.h>
#include <UIKit/UIWindow.h>

namespace {

Class containerController() {
    static const Class registered =
        objc::ClassBuilder<UIViewController>("ContainerController", "UIViewController").registerClass();
    return registered;
}

// Values set for a class contained in a controller class reach a view of
// that class when it moves into a window under such a controller's view;
// a value the view was given itself stays, and views elsewhere are left.
TEST_F(AppearanceTest, ContainedValuesReachViewsAsTheyEnterAWindowUnderTheContainer) {
    msg<void>(msg(objc_getClass("UISwitch"), "appearanceWhenContainedIn:"_sel, containerController()),
              "setOnTintColor:"_sel, UIColorMake(1, 0, 0, 1).get());
    auto window =
        objc::adopt(msg(msg(objc_getClass("UIWindow"), "alloc"_sel), "initWithFrame:"_sel, CGRectMake(0, 0, 320, 480)));
    auto inside = objc::adopt(msg(msg(containerController(), "alloc"_sel), "init"_sel));
    auto outside = objc::adopt(msg(msg(objc_getClass("UIViewController"), "alloc"_sel), "init"_sel));
    objc::Strong<UIView> row = makeView();
    objc::Strong<UIView> plain = makeView("UISwitch"), own = makeView("UISwitch"), elsewhere = makeView("UISwitch");
    msg<void>(own, "setOnTintColor:"_sel, UIColorMake(0, 0, 1, 1).get());
    msg<void>(row, "addSubview:"_sel, plain.get());
    msg<void>(row, "addSubview:"_sel, own.get());
    msg<void>(msg(inside, "view"_sel), "addSubview:"_sel, row.get());
    msg<void>(msg(outside, "view"_sel), "addSubview:"_sel, elsewhere.get());
    EXPECT_EQ(msg(plain, "onTintColor"_sel), nil) << "not before it is in a window";

    msg<void>(window, "addSubview:"_sel, msg(inside, "view"_sel));
    msg<void>(window, "addSubview:"_sel, msg(outside, "view"_sel));
    EXPECT_EQ(colorOf(plain, "onTintColor"_sel), (UIColorRGBA{1, 0, 0, 1}));
    EXPECT_EQ(colorOf(own, "onTintColor"_sel), (UIColorRGBA{0, 0, 1, 1}));
    EXPECT_EQ(msg(elsewhere, "onTintColor"_sel), nil);
}

// A proxy's value set after a view was made reaches the view when it
// enters a window; a tint the view was given itself stays.
TEST_F(AppearanceTest, ViewsTakeTheProxysValueAsTheyEnterAWindow) {
    objc::Strong<UIView> bar = makeView("UINavigationBar"), tinted = makeView("UINavigationBar");
    msg<void>(tinted, "setTintColor:"_sel, UIColorMake(0, 0, 1, 1).get());
    msg<void>(msg(objc_getClass("UINavigationBar"), "appearance"_sel), "setTintColor:"_sel,
              UIColorMake(0, 1, 0, 1).get());
    auto window =
        objc::adopt(msg(msg(objc_getClass("UIWindow"), "alloc"_sel), "initWithFrame:"_sel, CGRectMake(0, 0, 320, 480)));
    msg<void>(window, "addSubview:"_sel, bar.get());
    msg<void>(window, "addSubview:"_sel, tinted.get());
    EXPECT_EQ(colorOf(bar, "tintColor"_sel), (UIColorRGBA{0, 1, 0, 1}));
    EXPECT_EQ(colorOf(tinted, "tintColor"_sel), (UIColorRGBA{0, 0, 1, 1}));
}

}  // namespace
