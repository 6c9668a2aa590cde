/*
 * Checks geometry: rectangle helpers and transforms, colour equality, frame, bounds and centre,
 * sizing, autoresizing through one or two levels, inherited tint and the view's layer. Setting
 * bounds or centre moves the frame, and resizing a superview moves its subviews by their
 * autoresizing masks. Views come from the fixture's makeView with the frame given.
 */
#include "uikit_test.h"

#include <UIKit/CGAffineTransform.h>

namespace {

using ViewGeometryTest = UIKitTest;

// A plain TEST rather than a fixture test, since the rectangle functions need no device root or
// pool.
TEST(CGGeometry, RectanglesReadTheirEdgesAndInsets) {
    constexpr CGRect r = CGRectMake(10, 20, 100, 50);
    EXPECT_EQ(CGRectGetMinX(r), 10);
    // MaxX is x plus width, 10 + 100; MidY is y plus half the height, 20 + 25.
    EXPECT_EQ(CGRectGetMaxX(r), 110);
    EXPECT_EQ(CGRectGetMidY(r), 45);
    // Insetting by 5 and 10 trims each side: x 15 with width 100 - 2*5 = 90, and y 30 with height
    // 50 - 2*10 = 30.
    EXPECT_EQ(CGRectInset(r, 5, 10), CGRectMake(15, 30, 90, 30));
    // Insetting by 60 on each side would leave a width of -20, and the answer is the zero
    // rectangle.
    EXPECT_EQ(CGRectInset(r, 60, 0), CGRectZero);  // inside out
    // A negative size reads as the same rectangle drawn the other way.
    constexpr CGRect flipped = CGRectMake(110, 70, -100, -50);
    // The width reads as 100 and the minimum y as 70 - 50 = 20, so the flipped rectangle compares
    // equal to r.
    EXPECT_EQ(CGRectGetWidth(flipped), 100);
    EXPECT_EQ(CGRectGetMinY(flipped), 20);
    EXPECT_TRUE(CGRectEqualToRect(flipped, r));
    // A scale of 1 by 1 equals the identity, and 2 by 1 does not.
    EXPECT_TRUE(CGAffineTransformEqualToTransform(CGAffineTransformMakeScale(1, 1), CGAffineTransformIdentity));
    EXPECT_FALSE(CGAffineTransformEqualToTransform(CGAffineTransformMakeScale(2, 1), CGAffineTransformIdentity));
}

TEST_F(ViewGeometryTest, ColoursAreEqualByTheirComponents) {
    Class color = objc_getClass("UIColor");
    id white = msg(color, "colorWithWhite:alpha:"_sel, 1.0, 1.0);
    // Equality compares components: colorWithWhite 1 equals whiteColor, a copy at half alpha does
    // not, and nil is not equal.
    EXPECT_TRUE(msg<BOOL>(white, "isEqual:"_sel, msg(color, "whiteColor"_sel)));
    EXPECT_FALSE(msg<BOOL>(white, "isEqual:"_sel, msg(white, "colorWithAlphaComponent:"_sel, 0.5)));
    EXPECT_FALSE(msg<BOOL>(white, "isEqual:"_sel, nil));
    // Gray reads as 0.5 in each channel with full alpha, and clear reads as all zeros.
    EXPECT_EQ(UIColorComponents(msg(color, "grayColor"_sel)), (UIColorRGBA{0.5, 0.5, 0.5, 1}));
    EXPECT_EQ(UIColorComponents(msg(color, "clearColor"_sel)), (UIColorRGBA{0, 0, 0, 0}));
    EXPECT_EQ(UIColorComponents(nil), std::nullopt);
    // A colour rebuilt from the CGColor of white keeps its components.
    EXPECT_EQ(UIColorComponents(msg(color, "colorWithCGColor:"_sel, msg(white, "CGColor"_sel))),
              (UIColorRGBA{1, 1, 1, 1}));
}

TEST_F(ViewGeometryTest, BoundsFollowTheFrameAndKeepTheCentreWhenSet) {
    objc::Strong<UIView> view = makeView(CGRectMake(10, 20, 100, 50));
    // Bounds start at origin 0 with the frame's size. The centre is the frame's middle: 10 + 50
    // and 20 + 25.
    EXPECT_EQ(msg<CGRect>(view, "bounds"_sel), CGRectMake(0, 0, 100, 50));
    EXPECT_EQ(msg<CGPoint>(view, "center"_sel), CGPointMake(60, 45));

    // Setting bounds keeps the centre at 60,45, so the 40 by 10 frame starts at 60 - 20 = 40 and
    // 45 - 5 = 40.
    msg<void>(view, "setBounds:"_sel, CGRectMake(0, 0, 40, 10));
    EXPECT_EQ(frameOf(view), CGRectMake(40, 40, 40, 10));
    // Moving the centre to 0,0 shifts the origin to minus half the size.
    msg<void>(view, "setCenter:"_sel, CGPointMake(0, 0));
    EXPECT_EQ(frameOf(view), CGRectMake(-20, -5, 40, 10));

    // A view from makeView() or from new starts with a zero frame.
    EXPECT_EQ(frameOf(makeView()), CGRectZero);
    EXPECT_EQ(frameOf(objc::adopt(msg(objc_getClass("UIView"), "new"_sel))), CGRectZero);
}

TEST_F(ViewGeometryTest, SizeToFitTakesWhatSizeThatFitsAnswers) {
    objc::Strong<UIView> view = makeView(CGRectMake(5, 5, 30, 40));
    // The plain view answers its current size whatever it is offered, so sizeToFit leaves the
    // frame as it was.
    EXPECT_EQ(msg<CGSize>(view, "sizeThatFits:"_sel, CGSizeMake(1, 1)), CGSizeMake(30, 40));
    msg<void>(view, "sizeToFit"_sel);
    EXPECT_EQ(frameOf(view), CGRectMake(5, 5, 30, 40));
}

// A 20-wide subview at x 10 in a 100-wide superview that grows to 160
// (left margin 10, right margin 70); the vertical axis the same way.
TEST_F(ViewGeometryTest, SubviewsFollowTheirAutoresizingMasksWhenTheSuperviewResizes) {
    struct Case {
        NSUInteger mask;
        CGRect expected;
    };
    // The superview grows by 60. A single flexible part takes all of it: width 20 + 60 = 80, or
    // left margin 10 + 60 = 70. Several flexible parts share the growth in proportion to their
    // sizes. Margins 10 and 70 get 7.5 and 52.5, giving x 17.5. Width 20 and left margin 10 get 40
    // and 20, giving width 60 at x 30. A flexible right or bottom margin alone absorbs the growth,
    // so nothing moves.
    const Case cases[] = {
        {UIViewAutoresizingNone, CGRectMake(10, 10, 20, 20)},
        {UIViewAutoresizingFlexibleWidth, CGRectMake(10, 10, 80, 20)},
        {UIViewAutoresizingFlexibleLeftMargin, CGRectMake(70, 10, 20, 20)},
        {UIViewAutoresizingFlexibleRightMargin, CGRectMake(10, 10, 20, 20)},
        {UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin, CGRectMake(17.5, 10, 20, 20)},
        {UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleLeftMargin, CGRectMake(30, 10, 60, 20)},
        {UIViewAutoresizingFlexibleHeight, CGRectMake(10, 10, 20, 80)},
        {UIViewAutoresizingFlexibleTopMargin, CGRectMake(10, 70, 20, 20)},
        {UIViewAutoresizingFlexibleBottomMargin, CGRectMake(10, 10, 20, 20)},
        {UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight, CGRectMake(10, 10, 80, 80)},
    };
    for (const Case& c : cases) {
        // A fresh pair per case, so no case inherits another's frames.
        objc::Strong<UIView> parent = makeView(CGRectMake(0, 0, 100, 100));
        objc::Strong<UIView> child = makeView(CGRectMake(10, 10, 20, 20));
        msg<void>(child, "setAutoresizingMask:"_sel, c.mask);
        msg<void>(parent, "addSubview:"_sel, child.get());
        msg<void>(parent, "setFrame:"_sel, CGRectMake(0, 0, 160, 160));
        EXPECT_EQ(frameOf(child), c.expected) << "mask " << c.mask;
        // Setting the superview's bounds back also resizes the subview, and it returns exactly to
        // its first frame.
        msg<void>(parent, "setBounds:"_sel, CGRectMake(0, 0, 100, 100));
        EXPECT_EQ(frameOf(child), CGRectMake(10, 10, 20, 20)) << "back, mask " << c.mask;
    }
}

TEST_F(ViewGeometryTest, AutoresizingReachesGrandchildrenThroughTheirParentsFrames) {
    objc::Strong<UIView> root = makeView(CGRectMake(0, 0, 100, 100));
    objc::Strong<UIView> middle = makeView(CGRectMake(0, 0, 100, 100));
    objc::Strong<UIView> leaf = makeView(CGRectMake(0, 0, 50, 50));
    msg<void>(middle, "setAutoresizingMask:"_sel, NSUInteger{UIViewAutoresizingFlexibleWidth});
    msg<void>(leaf, "setAutoresizingMask:"_sel, NSUInteger{UIViewAutoresizingFlexibleLeftMargin});
    msg<void>(root, "addSubview:"_sel, middle.get());
    msg<void>(middle, "addSubview:"_sel, leaf.get());
    // middle widens by 200 with root. That resize in turn widens leaf's flexible left margin by
    // 200, giving x 0 + 200.
    msg<void>(root, "setFrame:"_sel, CGRectMake(0, 0, 300, 100));
    EXPECT_EQ(frameOf(leaf), CGRectMake(200, 0, 50, 50));
}

// tintColor looks up the tree: a view's own tint if set, otherwise the nearest ancestor's,
// otherwise system blue.
TEST_F(ViewGeometryTest, TintIsInheritedUntilAViewSetsItsOwn) {
    objc::Strong<UIView> root = makeView();
    objc::Strong<UIView> middle = makeView();
    objc::Strong<UIView> leaf = makeView();
    msg<void>(root, "addSubview:"_sel, middle.get());
    msg<void>(middle, "addSubview:"_sel, leaf.get());
    const UIColorRGBA systemBlue{0, 122 / 255.0, 1, 1};
    EXPECT_EQ(colorOf(leaf, "tintColor"_sel), systemBlue);

    msg<void>(root, "setTintColor:"_sel, UIColorMake(1, 0, 0, 1).get());
    EXPECT_EQ(colorOf(leaf, "tintColor"_sel), (UIColorRGBA{1, 0, 0, 1}));
    msg<void>(middle, "setTintColor:"_sel, UIColorMake(0, 1, 0, 1).get());
    EXPECT_EQ(colorOf(leaf, "tintColor"_sel), (UIColorRGBA{0, 1, 0, 1}));
    // A tint set lower down does not change the views above it.
    EXPECT_EQ(colorOf(root, "tintColor"_sel), (UIColorRGBA{1, 0, 0, 1}));

    msg<void>(leaf, "removeFromSuperview"_sel);
    // Once detached, the leaf has no ancestors and falls back to system blue.
    EXPECT_EQ(colorOf(leaf, "tintColor"_sel), systemBlue);
    // Setting nil clears middle's tint. The leaf, re-added directly under root, shows root's red.
    msg<void>(middle, "setTintColor:"_sel, nil);
    msg<void>(root, "addSubview:"_sel, leaf.get());
    EXPECT_EQ(colorOf(leaf, "tintColor"_sel), (UIColorRGBA{1, 0, 0, 1}));
}

TEST_F(ViewGeometryTest, TheLayerIsTheViewsOwnAndKeepsItsLook) {
    objc::Strong<UIView> view = makeView();
    // The layer is answered as the same object on each call, and its properties keep what is set.
    // The border colour, given as a CGColor, reads back with the same components.
    id layer = msg(view, "layer"_sel);
    ASSERT_NE(layer, nil);
    EXPECT_EQ(msg(view, "layer"_sel), layer);
    msg<void>(layer, "setCornerRadius:"_sel, 8.0);
    msg<void>(layer, "setMasksToBounds:"_sel, true);
    msg<void>(layer, "setBorderColor:"_sel, msg(UIColorMake(1, 0, 0, 1), "CGColor"_sel));
    EXPECT_EQ(msg<CGFloat>(layer, "cornerRadius"_sel), 8.0);
    EXPECT_TRUE(msg<BOOL>(layer, "masksToBounds"_sel));
    EXPECT_EQ(UIColorComponents(msg(layer, "borderColor"_sel)), (UIColorRGBA{1, 0, 0, 1}));
}

}  // namespace
