/*
 * Builds the UIView class: frame and bounds geometry, the tree of subviews, tint lookup, a layer
 * made on demand and a layout pass, each registered as a method so that subclasses can override
 * it. The frame and bounds setters resize subviews by their autoresizing masks and then mark the
 * view for layout. Every method that adds a view goes through place(), which sends
 * willRemoveSubview:, willMoveToSuperview:, didMoveToSuperview and didAddSubview: around a change
 * of superview and applies appearance when the view first lands in a window. Internal steps are
 * sent with msg rather than called directly, so subclass overrides take part.
 */
#include <UIKit/UIView.h>

#include <UIKit/CALayer.h>
#include <UIKit/UIColor.h>
#include <UIKit/view_parts.h>

#include <Foundation/NSArray.h>
#include <Foundation/instances.h>
#include <objc/NSObject.h>
#include <objc/class_builder.h>
#include <objc/message.h>

#include <algorithm>

using Foundation::autoreleased;

// Runs before the vector member is destroyed, so a subview that is still referenced elsewhere is
// left with no superview rather than a pointer to this freed view.
UIView::~UIView() {
    for (const objc::Strong<UIView>& subview : subviews) subview->superview = nullptr;
}

namespace {

// Answers nullptr for any object that is not a UIView or a subclass, so callers can reject
// non-views before they touch UIView fields.
UIView* asView(id object) {
    return objc_isKindOfClass(object, UIView::cls()) ? static_cast<UIView*>(object) : nullptr;
}

// --- geometry

UIView* initWithFrame(UIView* self, SEL, CGRect frame) {
    // Appearance is applied when the view is initialized, so every view made through
    // initWithFrame: starts with the proxies' values.
    self->frame = frame;
    UIKit::applyAppearance(self);
    return self;
}

UIView* init(UIView* self, SEL) {
    // init goes to initWithFrame: by message, so a subclass that overrides only initWithFrame: is
    // still set up when created with init.
    return msg<UIView*>(self, "initWithFrame:"_sel, CGRectZero);
}

// Does nothing when only the origin moved. Example: the width grows from 100 to 200, and a subview
// with only FlexibleWidth sits at x 10 with width 80; it becomes width 180, because the whole
// change of 100 goes to its length.
void resizeSubviews(UIView* self, CGSize oldSize) {
    CGSize newSize = self->frame.size;
    if (newSize == oldSize) return;
    // The list is copied because a subview's setFrame: override may change this view's subviews
    // during the loop; the copy also keeps each subview alive until the loop ends.
    std::vector<objc::Strong<UIView>> subviews = self->subviews;
    for (const objc::Strong<UIView>& subview : subviews) {
        CGRect frame = msg<CGRect>(subview, "frame"_sel);
        CGRect resized = UIViewAutoresizedFrame(frame, subview->autoresizingMask, oldSize, newSize);
        // setFrame: is sent only when the mask changed the frame, so a subview the mask leaves
        // alone sees no call.
        if (resized != frame) msg<void>(subview, "setFrame:"_sel, resized);
    }
    // Layout is only marked here; it runs at the next layoutIfNeeded.
    msg<void>(self, "setNeedsLayout"_sel);
}

CGRect frame(UIView* self, SEL) {
    return self->frame;
}

void setFrame(UIView* self, SEL, CGRect frame) {
    // The old size is read before the store because resizeSubviews compares it with the new one; a
    // move that keeps the size leaves the subviews and the layout flag untouched.
    CGSize oldSize = self->frame.size;
    self->frame = frame;
    resizeSubviews(self, oldSize);
}

CGRect bounds(UIView* self, SEL) {
    // The bounds size is the frame's size; only the bounds origin is stored apart.
    return {self->boundsOrigin, self->frame.size};
}

// The frame keeps its centre.
void setBounds(UIView* self, SEL, CGRect bounds) {
    // Example: frame (0,0,100,100) has centre (50,50); bounds of size 60 by 40 give the frame
    // (20,30,60,40).
    CGSize oldSize = self->frame.size;
    CGPoint center{CGRectGetMidX(self->frame), CGRectGetMidY(self->frame)};
    self->boundsOrigin = bounds.origin;
    self->frame = CGRectMake(center.x - bounds.size.width / 2, center.y - bounds.size.height / 2, bounds.size.width,
                             bounds.size.height);
    resizeSubviews(self, oldSize);
}

CGPoint center(UIView* self, SEL) {
    return {CGRectGetMidX(self->frame), CGRectGetMidY(self->frame)};
}

void setCenter(UIView* self, SEL, CGPoint center) {
    // Only the origin moves, so subviews are not resized and layout is not marked.
    self->frame.origin = {center.x - self->frame.size.width / 2, center.y - self->frame.size.height / 2};
}

CGSize sizeThatFits(UIView* self, SEL, CGSize) {
    // By default a view fits its current size whatever size it is offered, so sizeToFit leaves a
    // plain UIView unchanged.
    return self->frame.size;
}

void sizeToFit(UIView* self, SEL) {
    CGSize size = msg<CGSize>(self, "sizeThatFits:"_sel, self->frame.size);
    // Goes through setFrame:, so a subclass that answers a new size also gets its subviews resized
    // and its layout marked.
    msg<void>(self, "setFrame:"_sel, CGRect{self->frame.origin, size});
}

// --- the tree

// The nearest window up the tree, the view itself included.
UIView* window(UIView* self, SEL) {
    Class windowClass = objc_getClass("UIWindow");
    // When no class named UIWindow is registered, every view answers nil.
    if (!windowClass) return nil;
    for (UIView* v = self; v; v = v->superview)
        if (objc_isKindOfClass(v, windowClass)) return v;
    return nil;
}

UIView* superview(UIView* self, SEL) {
    return self->superview;
}

NSArray* subviews(UIView* self, SEL) {
    // A new array holding the current subviews, back to front; later changes to the tree do not
    // change it.
    objc::Strong<NSArray> array = Foundation::makeInstance<NSArray>(NSArray::cls());
    array->objects.assign(self->subviews.begin(), self->subviews.end());
    return autoreleased(std::move(array));
}

// Default bodies for the notices that place, removeFromSuperview and layoutIfNeeded send;
// subclasses override them.
void hook(UIView*, SEL, UIView*) {}
void notice(UIView*, SEL) {}

// Takes `view` out of its superview's list without telling anyone; answers
// the reference the list held.
objc::Strong<UIView> detach(UIView* view) {
    // The reference is taken before the erase, so the view survives losing the list's reference;
    // the caller receives it. A view that has no superview comes back as it is.
    objc::Strong<UIView> kept(view);
    if (UIView* parent = view->superview) {
        auto& list = parent->subviews;
        list.erase(std::find(list.begin(), list.end(), kept));
        view->superview = nullptr;
    }
    return kept;
}

void removeFromSuperview(UIView* self, SEL) {
    // A view with no superview gets no notices.
    UIView* parent = self->superview;
    if (!parent) return;
    // The view is held across the notices and the detach, because the superview's list may hold
    // its last reference.
    objc::Strong<UIView> kept(self);
    msg<void>(parent, "willRemoveSubview:"_sel, self);
    msg<void>(self, "willMoveToSuperview:"_sel, nil);
    detach(self);
    // didMoveToSuperview comes after the view has left the list, so an override sees superview as
    // nil.
    msg<void>(self, "didMoveToSuperview"_sel);
}

bool isAncestor(UIView* ancestor, UIView* view) {
    // A view counts as its own ancestor, which is what stops place from adding a view to itself.
    for (UIView* v = view; v; v = v->superview)
        if (v == ancestor) return true;
    return false;
}

NSInteger indexOf(UIView* self, UIView* view) {
    // A view that is not in the list answers the list's size.
    auto found = std::find(self->subviews.begin(), self->subviews.end(), objc::Strong<UIView>(view));
    return found - self->subviews.begin();
}

// Puts `view` into this view's list at the index that `where` answers once
// the view is out of any list. A view that only moves within the list gets
// no notices.
template <class Where>
void place(UIView* self, UIView* view, Where where) {
    // Adding a view to itself or to one of its own ancestors would make a cycle, so that call is
    // ignored, as is an object that is not a view.
    if (!asView(view) || isAncestor(view, self)) return;
    objc::Strong<UIView> kept(view);
    UIView* previous = view->superview;
    bool moves = previous != self;
    // Read before the move, so appearance is applied only when a view enters a window and not on
    // every rearrangement.
    bool wasInWindow = window(view, nullptr) != nil;
    if (moves) {
        if (previous) msg<void>(previous, "willRemoveSubview:"_sel, view);
        msg<void>(view, "willMoveToSuperview:"_sel, self);
    }
    // The detach runs even when the superview stays the same, so `where` counts indexes in the
    // list without the view. Example: with [a,b,c], inserting a at index 2 detaches it to get
    // [b,c] and then gives [b,c,a].
    detach(view);
    auto& list = self->subviews;
    // Out-of-range answers are clamped: -1 puts the view at the back, and an index past the end
    // puts it on top.
    NSInteger at = std::clamp<NSInteger>(where(), 0, static_cast<NSInteger>(list.size()));
    list.insert(list.begin() + at, kept);
    view->superview = self;
    if (moves) {
        msg<void>(view, "didMoveToSuperview"_sel);
        msg<void>(self, "didAddSubview:"_sel, view);
    }
    if (!wasInWindow && window(view, nullptr)) UIKit::applyAppearanceInWindow(view);
}

void insertSubviewAtIndex(UIView* self, SEL, UIView* view, NSInteger index) {
    place(self, view, [&] { return index; });
}

void addSubview(UIView* self, SEL, UIView* view) {
    // The size is read after the detach, so adding a view that is already a subview here moves it
    // to the top.
    place(self, view, [&] { return static_cast<NSInteger>(self->subviews.size()); });
}

// A sibling that is not a subview here (or is the view itself) puts the view
// on top.
void insertSubviewNextTo(UIView* self, UIView* view, UIView* sibling, NSInteger offset) {
    // Example: with [a,b,c], inserting c above a detaches c to get [a,b]; a's index 0 plus 1 gives
    // [a,c,b].
    bool placed = sibling && sibling != view && sibling->superview == self;
    place(self, view,
          [&] { return placed ? indexOf(self, sibling) + offset : static_cast<NSInteger>(self->subviews.size()); });
}

void insertSubviewBelowSubview(UIView* self, SEL, UIView* view, UIView* sibling) {
    insertSubviewNextTo(self, view, sibling, 0);
}

void insertSubviewAboveSubview(UIView* self, SEL, UIView* view, UIView* sibling) {
    insertSubviewNextTo(self, view, sibling, 1);
}

// The end of the list is the front. Rotating moves the view there and keeps the others in order:
// with [a,b,c], bringing a forward gives [b,c,a]. No notices are sent, since the superview does
// not change.
void bringSubviewToFront(UIView* self, SEL, UIView* view) {
    if (!view || view->superview != self) return;
    auto& list = self->subviews;
    auto found = std::find(list.begin(), list.end(), objc::Strong<UIView>(view));
    std::rotate(found, found + 1, list.end());
}

void sendSubviewToBack(UIView* self, SEL, UIView* view) {
    if (!view || view->superview != self) return;
    auto& list = self->subviews;
    auto found = std::find(list.begin(), list.end(), objc::Strong<UIView>(view));
    // Moves the found view to the start and shifts the ones before it up by one: with [a,b,c],
    // sending c back gives [c,a,b].
    std::rotate(list.begin(), found, found + 1);
}

BOOL isDescendantOfView(UIView* self, SEL, UIView* view) {
    // A view counts as a descendant of itself; a nil view answers NO.
    return view && isAncestor(view, self);
}

UIView* viewWithTag(UIView* self, SEL sel, NSInteger tag) {
    // The search is depth first: first the view itself, then each subview's whole subtree in list
    // order, back to front, and the first match wins. The recursion sends the same selector, so
    // subclass overrides take part.
    if (self->tag == tag) return self;
    for (const objc::Strong<UIView>& subview : self->subviews)
        if (UIView* found = msg<UIView*>(subview, sel, tag)) return found;
    return nil;
}

// --- look

UIColor* defaultTintColor() {
    return msg<UIColor*>(UIColor::cls(), "colorWithRed:green:blue:alpha:"_sel, 0.0, 122 / 255.0, 1.0, 1.0);
}

UIColor* tintColor(UIView* self, SEL) {
    // An unset tint is fetched through the superview's tintColor each time, so it follows later
    // changes further up; a view with none set anywhere up the tree gets the default color.
    if (self->tintColor) return self->tintColor;
    if (self->superview) return msg<UIColor*>(self->superview, "tintColor"_sel);
    return defaultTintColor();
}

CALayer* layer(UIView* self, SEL) {
    // Made on the first request; the field adopts the reference that new returned.
    if (!self->layer) self->layer = objc::adopt(static_cast<CALayer*>(msg(CALayer::cls(), "new"_sel)));
    return self->layer;
}

// --- layout

void setNeedsLayout(UIView* self, SEL) {
    self->needsLayout = true;
}

void layoutIfNeeded(UIView* self, SEL sel) {
    // The flag is cleared before layoutSubviews, so a layoutSubviews that calls setNeedsLayout
    // leaves the flag set for the next pass.
    if (self->needsLayout) {
        self->needsLayout = false;
        msg<void>(self, "layoutSubviews"_sel);
    }
    // Subviews are visited whether this view needed layout or not, over a copy, because
    // layoutSubviews may change the list.
    std::vector<objc::Strong<UIView>> subviews = self->subviews;
    for (const objc::Strong<UIView>& subview : subviews) msg<void>(subview, sel);
}

Class registerUIView() {
    objc::ClassBuilder<UIView> view("UIView", objc::rootClass());
    view.method("initWithFrame:", &initWithFrame)
        .method("init", &init)
        .method("frame", &frame)
        .method("setFrame:", &setFrame)
        .method("bounds", &bounds)
        .method("setBounds:", &setBounds)
        .method("center", &center)
        .method("setCenter:", &setCenter)
        .method("sizeThatFits:", &sizeThatFits)
        .method("sizeToFit", &sizeToFit)
        .method("superview", &superview)
        .method("subviews", &subviews)
        .method("addSubview:", &addSubview)
        .method("removeFromSuperview", &removeFromSuperview)
        .method("insertSubview:atIndex:", &insertSubviewAtIndex)
        .method("insertSubview:belowSubview:", &insertSubviewBelowSubview)
        .method("insertSubview:aboveSubview:", &insertSubviewAboveSubview)
        .method("bringSubviewToFront:", &bringSubviewToFront)
        .method("sendSubviewToBack:", &sendSubviewToBack)
        .method("isDescendantOfView:", &isDescendantOfView)
        .method("viewWithTag:", &viewWithTag)
        .method("window", &window)
        .method("willMoveToSuperview:", &hook)
        .method("didMoveToSuperview", &notice)
        .method("didAddSubview:", &hook)
        .method("willRemoveSubview:", &hook)
        .property<&UIView::backgroundColor>("backgroundColor", "setBackgroundColor:")
        .method("tintColor", &tintColor)
        .method("setTintColor:", &objc::Accessors<&UIView::tintColor>::set)
        .property<&UIView::alpha>("alpha", "setAlpha:")
        .property<&UIView::hidden>("isHidden", "setHidden:")
        .property<&UIView::opaque>("isOpaque", "setOpaque:")
        .property<&UIView::userInteractionEnabled>("isUserInteractionEnabled", "setUserInteractionEnabled:")
        .property<&UIView::clipsToBounds>("clipsToBounds", "setClipsToBounds:")
        .property<&UIView::autoresizingMask>("autoresizingMask", "setAutoresizingMask:")
        .property<&UIView::contentMode>("contentMode", "setContentMode:")
        .property<&UIView::transform>("transform", "setTransform:")
        .property<&UIView::tag>("tag", "setTag:")
        .property<&UIView::translatesAutoresizingMaskIntoConstraints>("translatesAutoresizingMaskIntoConstraints",
                                                                      "setTranslatesAutoresizingMaskIntoConstraints:")
        .method("layer", &layer)
        .method("layoutSubviews", &notice)
        .method("setNeedsLayout", &setNeedsLayout)
        .method("layoutIfNeeded", &layoutIfNeeded);
    // The animation and appearance methods go onto the same builder before registerClass.
    UIKit::addAnimationMethods(view);
    UIKit::addAppearanceMethods(view);
    return view.registerClass();
}

}  // namespace

Class UIView::cls() {
    static const Class registered = registerUIView();
    return registered;
}

objc::Strong<UIView> UIViewMake(Class cls, CGRect frame) {
    // alloc and then initWithFrame:, with the result adopted as the reference that the caller
    // owns.
    return objc::adopt(static_cast<UIView*>(msg(msg(cls, "alloc"_sel), "initWithFrame:"_sel, frame)));
}
