// UIView: a rectangle on screen in a tree of views. A superview owns its
// subviews; a subview only points back at its superview, which clears the
// pointer as it goes.
#pragma once

#include <UIKit/CALayer.h>
#include <UIKit/CGAffineTransform.h>
#include <UIKit/CGGeometry.h>
#include <UIKit/UIColor.h>
#include <objc/handles.h>
#include <objc/objc.h>

#include <utility>
#include <vector>

enum : NSUInteger {
    UIViewAutoresizingNone = 0,
    UIViewAutoresizingFlexibleLeftMargin = 1 << 0,
    UIViewAutoresizingFlexibleWidth = 1 << 1,
    UIViewAutoresizingFlexibleRightMargin = 1 << 2,
    UIViewAutoresizingFlexibleTopMargin = 1 << 3,
    UIViewAutoresizingFlexibleHeight = 1 << 4,
    UIViewAutoresizingFlexibleBottomMargin = 1 << 5,
};

enum : NSInteger {
    UIViewContentModeScaleToFill = 0,
    UIViewContentModeScaleAspectFit = 1,
    UIViewContentModeScaleAspectFill = 2,
    UIViewContentModeCenter = 4,
};

struct UIView : objc_object {
    CGRect frame;
    CGPoint boundsOrigin;
    UIView* superview = nullptr;
    std::vector<objc::Strong<UIView>> subviews;
    objc::Strong<UIColor> backgroundColor;
    objc::Strong<UIColor> tintColor;         // none: the superview's
    objc::Strong<CALayer> layer;             // made on first use
    objc::Weak<objc_object> viewController;  // the controller whose view this is
    // What the appearance proxies gave the view, by setter: a value that is
    // still the proxy's may be replaced by the proxy's newer one; one that
    // the view was given since stays.
    std::vector<std::pair<SEL, objc::Strong<objc_object>>> appearanceValues;
    std::vector<objc::Strong<objc_object>> constraints;  // NSLayoutConstraints added to the view
    CGAffineTransform transform;
    CGFloat alpha = 1;
    NSUInteger autoresizingMask = UIViewAutoresizingNone;
    NSInteger tag = 0;
    NSInteger contentMode = UIViewContentModeScaleToFill;
    bool hidden = false;
    bool userInteractionEnabled = true;
    bool clipsToBounds = false;
    bool opaque = true;
    bool translatesAutoresizingMaskIntoConstraints = true;
    bool needsLayout = false;

    UIView() = default;
    UIView(const UIView&) = delete;
    UIView& operator=(const UIView&) = delete;
    ~UIView();

    static Class cls();
};

// A new view of `cls` made with initWithFrame:.
objc::Strong<UIView> UIViewMake(Class cls, CGRect frame);

// The frame a subview takes when its superview's size changes from
// `oldSize` to `newSize`, following its autoresizing mask: the size change
// of each axis is shared among that axis's flexible parts in proportion to
// their current lengths.
CGRect UIViewAutoresizedFrame(CGRect frame, NSUInteger mask, CGSize oldSize, CGSize newSize);

// The views of `cls` or a subclass inside `view`, depth first, each before
// its own subviews, as the views' `subviews` give them; none for no class.
std::vector<objc::Strong<objc_object>> UIViewSubviewsOfClass(id view, Class cls);

// Whether the user sees `view`: it stands in a window, and neither it nor a
// view above it is hidden or fully transparent.
bool UIViewIsVisible(id view);

// Whether a finger on `view` reaches it: neither it nor a view above it is
// hidden, fully transparent or refuses touches (userInteractionEnabled NO),
// and a control is enabled. Views that no window holds are tested up to
// their top view; whether they are on screen is UIViewIsVisible's question.
bool UIViewTakesTouches(id view);
