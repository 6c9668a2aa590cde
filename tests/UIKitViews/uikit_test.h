// A phone process for UIKit tests: its own device root, an autorelease pool,
// and short ways to make views and read their geometry.
#pragma once

#include <UIKit/CGGeometry.h>
#include <UIKit/UIColor.h>
#include <UIKit/UIView.h>
#include <device/temporary_root.h>
#include <objc/message.h>
#include <objc/refcount.h>
#include <objc/runtime.h>

#include <gtest/gtest.h>

#include <ostream>

// gtest finds these PrintTo overloads by their argument types, so a failed EXPECT_EQ on a
// rectangle, size or colour prints the values instead of raw bytes.
inline void PrintTo(const CGRect& r, std::ostream* out) {
    *out << "{{" << r.origin.x << ", " << r.origin.y << "}, {" << r.size.width << ", " << r.size.height << "}}";
}

inline void PrintTo(const CGSize& s, std::ostream* out) {
    *out << "{" << s.width << ", " << s.height << "}";
}

inline void PrintTo(const UIColorRGBA& c, std::ostream* out) {
    *out << "rgba(" << c.red << ", " << c.green << ", " << c.blue << ", " << c.alpha << ")";
}

// Each test gets a fresh root and pool. Members are built in declaration order and destroyed in
// reverse, so the pool drains before the temporary root is removed.
class UIKitTest : public ::testing::Test {
protected:
    // Looks the class up by name and makes a view of it with the frame, owned by the returned
    // reference.
    static objc::Strong<UIView> makeView(const char* className, CGRect frame = CGRectZero) {
        return UIViewMake(objc_getClass(className), frame);
    }
    static objc::Strong<UIView> makeView(CGRect frame = CGRectZero) { return makeView("UIView", frame); }

    static CGRect frameOf(id view) { return msg<CGRect>(view, "frame"_sel); }

    // Reads a colour property through its getter and answers the colour's components. A nil colour
    // gives nullopt, as UIColorComponents does for nil.
    static std::optional<UIColorRGBA> colorOf(id view, SEL getter) { return UIColorComponents(msg(view, getter)); }

    device::TemporaryRoot root;
    objc::AutoreleasePool pool;
};
