/*
 * Checks the view tree: ownership, moving views between parents, subview order, the window lookup,
 * layout and move callbacks, and finding views by class. The tests show a superview holding its
 * subviews strongly and a subview not retaining its superview, through retain counts and weak
 * references. LayoutCounter is a UIView subclass registered at run time that counts the callbacks
 * it gets.
 */
#include "uikit_test.h"

#include <Foundation/NSArray.h>
#include <objc/class_builder.h>

#include <vector>

namespace {

using ViewTreeTest = UIKitTest;

// The subviews as they are now; the views themselves are held elsewhere.
std::vector<id> subviewsOf(id view) {
    // The local pool drains any autoreleased array from subviews before returning, so retain
    // counts checked afterwards carry no reference from it.
    objc::AutoreleasePool pool;
    std::vector<id> list;
    for (const auto& subview : NSArrayElements(msg(view, "subviews"_sel))) list.push_back(subview);
    return list;
}

TEST_F(ViewTreeTest, TheSuperviewOwnsItsSubviewsButNotTheOtherWayRound) {
    objc::Strong<UIView> parent = makeView();
    // The weak reference shows when the child is freed.
    objc::Weak<UIView> child;
    {
        objc::Strong<UIView> made = makeView();
        msg<void>(parent, "addSubview:"_sel, made.get());
        // Once made goes out of scope, the parent's subviews hold the only reference to the child.
        child = made.get();
    }
    ASSERT_TRUE(child);
    EXPECT_EQ(msg(child, "superview"_sel), parent.get());
    // The child does not retain its parent, so the count stays 1.
    EXPECT_EQ(objc_retainCount(parent), 1);

    msg<void>(child.get(), "removeFromSuperview"_sel);
    // Removing the last owner frees the child and clears the weak reference.
    EXPECT_FALSE(child);
    EXPECT_TRUE(subviewsOf(parent).empty());
}

TEST_F(ViewTreeTest, ReleasingTheRootFreesTheTreeAndLeavesOutsideHoldersWithoutASuperview) {
    objc::Strong<UIView> root = makeView();
    objc::Weak<UIView> middle;
    objc::Weak<UIView> leaf;
    objc::Strong<UIView> heldElsewhere = makeView();
    {
        objc::Strong<UIView> m = makeView();
        objc::Strong<UIView> l = makeView();
        msg<void>(root, "addSubview:"_sel, m.get());
        msg<void>(m, "addSubview:"_sel, l.get());
        msg<void>(m, "addSubview:"_sel, heldElsewhere.get());
        middle = m.get();
        leaf = l.get();
    }
    // Dropping the root frees middle and leaf, which only the tree held. heldElsewhere survives
    // its freed parent and answers nil for superview.
    root = nullptr;
    EXPECT_FALSE(middle);
    EXPECT_FALSE(leaf);
    EXPECT_EQ(msg(heldElsewhere, "superview"_sel), nil);
}

TEST_F(ViewTreeTest, AddingAViewElsewhereMovesIt) {
    objc::Strong<UIView> first = makeView();
    objc::Strong<UIView> second = makeView();
    objc::Strong<UIView> child = makeView();
    msg<void>(first, "addSubview:"_sel, child.get());
    // Adding the child to second removes it from first before placing it.
    msg<void>(second, "addSubview:"_sel, child.get());
    EXPECT_TRUE(subviewsOf(first).empty());
    EXPECT_EQ(subviewsOf(second), std::vector<id>{child.get()});
    EXPECT_EQ(msg(child, "superview"_sel), second.get());
    // Two references: the local one and second's subviews; first holds none.
    EXPECT_EQ(objc_retainCount(child), 2);

    // Adding an ancestor under its descendant would make a cycle: refused.
    msg<void>(child, "addSubview:"_sel, second.get());
    EXPECT_EQ(msg(second, "superview"_sel), nil);
    // A view added to itself is refused the same way, leaving it without subviews.
    msg<void>(child, "addSubview:"_sel, child.get());
    EXPECT_TRUE(subviewsOf(child).empty());
}

TEST_F(ViewTreeTest, SubviewsKeepTheOrderTheyAreArrangedIn) {
    objc::Strong<UIView> parent = makeView();
    objc::Strong<UIView> a = makeView(), b = makeView(), c = makeView(), d = makeView();
    msg<void>(parent, "addSubview:"_sel, a.get());
    msg<void>(parent, "addSubview:"_sel, b.get());
    msg<void>(parent, "insertSubview:atIndex:"_sel, c.get(), NSInteger{0});
    // Index 0 puts c below a and b.
    EXPECT_EQ(subviewsOf(parent), (std::vector<id>{c, a, b}));

    msg<void>(parent, "insertSubview:atIndex:"_sel, d.get(), NSInteger{99});  // past the end: on top
    EXPECT_EQ(subviewsOf(parent), (std::vector<id>{c, a, b, d}));
    // bringSubviewToFront moves c to the end, the top, and sendSubviewToBack moves d to the start.
    msg<void>(parent, "bringSubviewToFront:"_sel, c.get());
    EXPECT_EQ(subviewsOf(parent), (std::vector<id>{a, b, d, c}));
    msg<void>(parent, "sendSubviewToBack:"_sel, d.get());
    EXPECT_EQ(subviewsOf(parent), (std::vector<id>{d, a, b, c}));
    // Inserting an existing subview moves it: c goes just before a, then d just after b.
    msg<void>(parent, "insertSubview:belowSubview:"_sel, c.get(), a.get());
    EXPECT_EQ(subviewsOf(parent), (std::vector<id>{d, c, a, b}));
    msg<void>(parent, "insertSubview:aboveSubview:"_sel, d.get(), b.get());
    EXPECT_EQ(subviewsOf(parent), (std::vector<id>{c, a, b, d}));
    // Moving d to index 1 from c, a, b, d gives c, d, a, b.
    msg<void>(parent, "insertSubview:atIndex:"_sel, d.get(), NSInteger{1});
    EXPECT_EQ(subviewsOf(parent), (std::vector<id>{c, d, a, b}));
    // Reordering adds no references: each view is held by its local reference and by the parent.
    for (id subview : subviewsOf(parent)) EXPECT_EQ(objc_retainCount(subview), 2);
}

// Part of a window's tree answers the window; a tree without one answers
// nil.
TEST_F(ViewTreeTest, WindowIsTheNearestWindowAbove) {
    Class windowClass = objc_getClass("UIWindow");
    // If no UIWindow class exists, a bare UIView subclass of that name is registered.
    if (!windowClass) windowClass = objc::ClassBuilder<UIView>("UIWindow", "UIView").registerClass();
    objc::Strong<UIView> window = makeView("UIWindow");
    objc::Strong<UIView> middle = makeView();
    objc::Strong<UIView> leaf = makeView();
    msg<void>(middle, "addSubview:"_sel, leaf.get());
    EXPECT_EQ(msg(leaf, "window"_sel), nil);

    msg<void>(window, "addSubview:"_sel, middle.get());
    EXPECT_EQ(msg(leaf, "window"_sel), window.get());
    // A window answers itself.
    EXPECT_EQ(msg(window, "window"_sel), window.get());
    msg<void>(middle, "removeFromSuperview"_sel);
    // Removing middle takes leaf out of the window's tree too.
    EXPECT_EQ(msg(leaf, "window"_sel), nil);
}

// Records the callbacks it receives. cls registers the class once and reuses it.
struct LayoutCounter : UIView {
    int layouts = 0;
    std::vector<id> moves;  // superviews, in the order announced

    static void layoutSubviews(LayoutCounter* self, SEL) { ++self->layouts; }
    static void didMoveToSuperview(LayoutCounter* self, SEL) { self->moves.push_back(msg(self, "superview"_sel)); }

    static Class cls() {
        static const Class registered = objc::ClassBuilder<LayoutCounter>("LayoutCounter", "UIView")
                                            .method("layoutSubviews", &layoutSubviews)
                                            .method("didMoveToSuperview", &didMoveToSuperview)
                                            .registerClass();
        return registered;
    }
};

TEST_F(ViewTreeTest, ASizeChangeLaysOutOnceWhenAsked) {
    // UIViewMake with the registered class gives a LayoutCounter, so the cast reaches its
    // counters.
    objc::Strong<UIView> made = UIViewMake(LayoutCounter::cls(), CGRectMake(0, 0, 100, 100));
    auto* view = static_cast<LayoutCounter*>(made.get());
    // A fresh view needs no layout, and a move without a size change adds none.
    msg<void>(view, "layoutIfNeeded"_sel);
    EXPECT_EQ(view->layouts, 0);

    msg<void>(view, "setFrame:"_sel, CGRectMake(10, 10, 100, 100));  // moved, same size
    msg<void>(view, "layoutIfNeeded"_sel);
    EXPECT_EQ(view->layouts, 0);

    // A width change marks the view. Added to a parent, it is laid out once by the parent's first
    // layoutIfNeeded. The second call finds nothing pending, so the count is 1.
    msg<void>(view, "setFrame:"_sel, CGRectMake(10, 10, 200, 100));
    objc::Strong<UIView> parent = makeView();
    msg<void>(parent, "addSubview:"_sel, view);
    msg<void>(parent, "layoutIfNeeded"_sel);  // reaches subviews
    msg<void>(parent, "layoutIfNeeded"_sel);
    EXPECT_EQ(view->layouts, 1);
}

TEST_F(ViewTreeTest, AMoveIsAnnouncedOnceAndReordersAreNot) {
    objc::Strong<UIView> made = UIViewMake(LayoutCounter::cls(), CGRectZero);
    auto* view = static_cast<LayoutCounter*>(made.get());
    objc::Strong<UIView> first = makeView(), second = makeView(), sibling = makeView();
    // moves logs each didMoveToSuperview: adding to first, reordering within first, moving to
    // second and removing. The reorder is not announced. The move to second is announced once, not
    // as a removal plus an add, giving first, second, nil.
    msg<void>(first, "addSubview:"_sel, view);
    msg<void>(first, "addSubview:"_sel, sibling.get());
    msg<void>(first, "insertSubview:aboveSubview:"_sel, view, sibling.get());
    msg<void>(second, "addSubview:"_sel, view);
    msg<void>(view, "removeFromSuperview"_sel);
    EXPECT_EQ(view->moves, (std::vector<id>{first, second, nil}));
}

TEST_F(ViewTreeTest, ViewsOfAClassAreFoundDepthFirstWithTheirSubclasses) {
    objc::Strong<UIView> root = makeView();
    objc::Strong<UIView> outer = makeView("UIControl");
    objc::Strong<UIView> plain = makeView();
    objc::Strong<UIView> inner = makeView("UISwitch");
    objc::Strong<UIView> last = makeView("UISlider");
    msg<void>(root, "addSubview:"_sel, outer.get());
    msg<void>(outer, "addSubview:"_sel, plain.get());
    msg<void>(plain, "addSubview:"_sel, inner.get());
    msg<void>(root, "addSubview:"_sel, last.get());

    // Turns the owned results into raw ids to compare with the views above.
    auto ids = [](const std::vector<objc::Strong<objc_object>>& views) {
        std::vector<id> list;
        for (const auto& view : views) list.push_back(view.get());
        return list;
    };
    // UIViewSubviewsOfClass searches below the given view, excluding it, depth first, so inner
    // (under outer through plain) comes before last. Subclasses match, so UIControl also finds the
    // switch and the slider.
    EXPECT_EQ(ids(UIViewSubviewsOfClass(root, objc_getClass("UIControl"))),
              (std::vector<id>{outer.get(), inner.get(), last.get()}));
    EXPECT_EQ(ids(UIViewSubviewsOfClass(root, objc_getClass("UISwitch"))), std::vector<id>{inner.get()});
    EXPECT_EQ(ids(UIViewSubviewsOfClass(plain, objc_getClass("UIView"))), std::vector<id>{inner.get()});
    // An unknown class name and a nil view each give an empty result.
    EXPECT_TRUE(UIViewSubviewsOfClass(root, objc_getClass("NoSuchView")).empty());
    EXPECT_TRUE(UIViewSubviewsOfClass(nil, objc_getClass("UIView")).empty());
}

}  // namespace
