/*
 * Checks the header view shown on the settings pages. Each test builds the view by class name
 * through the Objective-C runtime once the entry page is open. The tests cover its list of random
 * lines, its three labels, the constraints it adds to itself, its fonts for each interface idiom,
 * and whether every line turns up as the random one across many headers.
 */
#include "settings_fixture.h"

#include <Foundation/NSArray.h>
#include <UIKit/NSLayoutConstraint.h>
#include <UIKit/UIKitControls.h>
#include <objc/refcount.h>

#include <set>
#include <string>
#include <vector>

namespace {

using testing_support::isAccent;

// The nine lines in the order randomTexts must return them. Tests compare whole vectors, so both
// order and count matter.
const std::vector<std::string> lines = {
    "Thank you for your support", "Enjoy!",
    "Hollowmere is the Best!",    "Don't Drink and Text.",
    "Follow me on Twitter.",      "Everybody love cookies!",
    "Half of 2 Plus 2 Equals 3",  "Have a nice day!",
    "Developed with passion :D",
};

class HeaderView : public testing_support::SettingsTest {
protected:
    // Opens the entry page first, then sends alloc and init to the class looked up by name.
    // objc::adopt takes the object those two calls return.
    objc::Strong<objc_object> makeHeader() {
        openMainPage();
        return objc::adopt(msg(msg(objc_getClass("MB2CustomHeaderView"), "alloc"_sel), "init"_sel));
    }
};

// Converts an NSArray of strings to std::string in array order, so two lists compare element by
// element.
std::vector<std::string> texts(id list) {
    std::vector<std::string> out;
    for (id text : NSArrayElements(list)) out.push_back(StdStringFromNSString(text));
    return out;
}

TEST_F(HeaderView, TheRandomTextsAreTheNineLinesAfreshOnEveryRead) {
    auto header = makeHeader();
    id first = msg(header, "randomTexts"_sel);
    id second = msg(header, "randomTexts"_sel);
    EXPECT_EQ(texts(first), lines);
    // Distinct pointers show that each read builds a new array rather than handing back one kept
    // array.
    EXPECT_NE(first, second);
    EXPECT_EQ(texts(second), lines);
}

TEST_F(HeaderView, LinesShowTheTitleBylineAndRandomLineInTheAccentColour) {
    auto header = makeHeader();
    EXPECT_TRUE(CGRectEqualToRect(msg<CGRect>(header, "frame"_sel), CGRectZero));
    std::vector<id> labels = {msg(header, "headerLabel"_sel), msg(header, "subHeaderLabel"_sel),
                              msg(header, "randomLabel"_sel)};
    std::vector<std::string> shown;
    for (id label : labels) {
        shown.push_back(StdStringFromNSString(msg(label, "text"_sel)));
        EXPECT_EQ(msg(label, "superview"_sel), header.get());
        EXPECT_TRUE(isAccent(msg(label, "textColor"_sel)));
        // Alignment 1 is UIKit's centred alignment. With autoresizing masks off, the labels'
        // positions come only from constraints.
        EXPECT_EQ(msg<NSInteger>(label, "textAlignment"_sel), 1);
        EXPECT_EQ(msg<NSInteger>(label, "numberOfLines"_sel), 1);
        EXPECT_FALSE(msg<BOOL>(label, "translatesAutoresizingMaskIntoConstraints"_sel));
    }
    EXPECT_EQ(shown[0], "Morrowbell 2 Lite");
    EXPECT_EQ(shown[1], "by Quillfen Labs");
    // The random label's text must be one of the nine lines, whichever was drawn.
    EXPECT_NE(std::find(lines.begin(), lines.end(), shown[2]), lines.end());
}

TEST_F(HeaderView, ConstraintsHangEachLineBelowTheOneAbove) {
    auto header = makeHeader();
    id title = msg(header, "headerLabel"_sel), byline = msg(header, "subHeaderLabel"_sel),
       random = msg(header, "randomLabel"_sel);
    struct Expected {
        id item;
        NSInteger attribute;
        id toItem;
        NSInteger toAttribute;
        double multiplier, constant;
    };
    // Listed in the order the header adds them. The title's top sits at the header's bottom times
    // 0.2, so for a header 100 points tall it lands at 20. Each later line hangs 5 points under
    // the one above, and all three are centred on the header.
    const std::vector<Expected> expected = {
        {title, NSLayoutAttributeTop, header.get(), NSLayoutAttributeBottom, 0.2, 0.0},
        {title, NSLayoutAttributeCenterX, header.get(), NSLayoutAttributeCenterX, 1.0, 0.0},
        {byline, NSLayoutAttributeTop, title, NSLayoutAttributeBottom, 1.0, 5.0},
        {byline, NSLayoutAttributeCenterX, header.get(), NSLayoutAttributeCenterX, 1.0, 0.0},
        {random, NSLayoutAttributeTop, byline, NSLayoutAttributeBottom, 1.0, 5.0},
        {random, NSLayoutAttributeCenterX, header.get(), NSLayoutAttributeCenterX, 1.0, 0.0},
    };
    std::vector<objc::Strong<objc_object>> constraints = NSArrayElements(msg(header, "constraints"_sel));
    // Asserted rather than expected, so the loop below never indexes past the end of constraints.
    ASSERT_EQ(constraints.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        id c = constraints[i];
        EXPECT_EQ(msg(c, "firstItem"_sel), expected[i].item);
        EXPECT_EQ(msg<NSInteger>(c, "firstAttribute"_sel), expected[i].attribute);
        EXPECT_EQ(msg<NSInteger>(c, "relation"_sel), NSLayoutRelationEqual);
        EXPECT_EQ(msg(c, "secondItem"_sel), expected[i].toItem);
        EXPECT_EQ(msg<NSInteger>(c, "secondAttribute"_sel), expected[i].toAttribute);
        EXPECT_DOUBLE_EQ(msg<CGFloat>(c, "multiplier"_sel), expected[i].multiplier);
        EXPECT_DOUBLE_EQ(msg<CGFloat>(c, "constant"_sel), expected[i].constant);
    }
}

TEST_F(HeaderView, FontSizesFollowTheIdiom) {
    struct Case {
        NSInteger idiom;
        double title, byline;
    };
    // Idiom 0 is the phone, 1 the pad and -1 unspecified. An unspecified idiom takes the phone
    // sizes, 32 and 16, while the random line stays 12 points in every case.
    for (Case c : {Case{0, 32, 16}, Case{1, 40, 20}, Case{-1, 32, 16}}) {
        SCOPED_TRACE(c.idiom);
        // Set before the header is built, since its fonts are read straight after init.
        UIKit::setUserInterfaceIdiom(c.idiom);
        auto header = makeHeader();
        std::vector<std::pair<id, double>> sizes = {{msg(header, "headerLabel"_sel), c.title},
                                                    {msg(header, "subHeaderLabel"_sel), c.byline},
                                                    {msg(header, "randomLabel"_sel), 12.0}};
        for (auto [label, size] : sizes) {
            id font = msg(label, "font"_sel);
            EXPECT_TRUE(NSStringEquals(msg(font, "fontName"_sel), "HelveticaNeue-Light"));
            EXPECT_DOUBLE_EQ(msg<CGFloat>(font, "pointSize"_sel), size);
        }
    }
}

TEST_F(HeaderView, EveryLineShowsUpOverManyHeaders) {
    openMainPage();
    std::set<std::string> seen;
    // Builds up to 400 headers, stopping as soon as all nine lines have been seen. The cap bounds
    // the test if a line never appears.
    for (int i = 0; i < 400 && seen.size() < lines.size(); ++i) {
        // Drains the objects autoreleased while building each header, so they do not pile up until
        // the test ends.
        objc::AutoreleasePool pool;
        auto header = objc::adopt(msg(msg(objc_getClass("MB2CustomHeaderView"), "alloc"_sel), "init"_sel));
        seen.insert(StdStringFromNSString(msg(msg(header, "randomLabel"_sel), "text"_sel)));
    }
    EXPECT_EQ(seen, std::set<std::string>(lines.begin(), lines.end()));
}

}  // namespace
