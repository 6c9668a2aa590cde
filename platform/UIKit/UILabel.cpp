/*
 * Registers UILabel with its text and styling properties and a rough text measurement. When none
 * is set, font and textColor answer a 17-point system font and black without storing them.
 * sizeThatFits estimates each character's width as 0.6 of the point size and each line's height as
 * 1.2 of it. It wraps each newline-separated line at the offered width.
 */
#include <UIKit/UILabel.h>

#include <Foundation/NSString.h>
#include <objc/class_builder.h>
#include <objc/message.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

UIFont* font(UILabel* self, SEL) {
    if (self->font) return self->font;
    return msg<UIFont*>(UIFont::cls(), "systemFontOfSize:"_sel, 17.0);
}

UIColor* textColor(UILabel* self, SEL) {
    if (self->textColor) return self->textColor;
    return msg<UIColor*>(UIColor::cls(), "blackColor"_sel);
}

void setText(UILabel* self, SEL, NSString* text) {
    // Copied, so later changes to the caller's string don't reach the label.
    self->text = objc::adopt(static_cast<NSString*>(msg(text, "copy"_sel)));
}

size_t characterCount(const std::string& utf8) {
    // Counts UTF-8 lead bytes and skips continuation bytes (10xxxxxx), so "é", two bytes, counts
    // as one character.
    return std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; });
}

// Lines wrap at the width offered, unless the label keeps to one line.
CGSize sizeThatFits(UILabel* self, SEL, CGSize size) {
    std::string text = StdStringFromNSString(self->text);
    if (text.empty()) return CGSizeZero;
    CGFloat points = msg<CGFloat>(font(self, nullptr), "pointSize"_sel);
    CGFloat charWidth = 0.6 * points;
    CGFloat widest = 0;
    NSInteger lines = 0;
    size_t start = 0;
    // The <= makes text ending in a newline count a final empty line: "a\n" gives two lines.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        CGFloat width = charWidth * characterCount(text.substr(start, end - start));
        NSInteger wrapped = 1;
        // A one-line label never wraps, and an offered width of 0 or less counts as unbounded.
        if (self->numberOfLines != 1 && size.width > 0 && width > size.width) {
            // Width per line rounds down to whole characters, and is at least one. For example, at
            // 17 points charWidth is 10.2; in 100 points that gives 9 × 10.2 = 91.8, and 20
            // characters (204) wrap into ceil(204 / 91.8) = 3 lines.
            CGFloat perLine = std::max<CGFloat>(charWidth, std::floor(size.width / charWidth) * charWidth);
            wrapped = static_cast<NSInteger>(std::ceil(width / perLine));
            width = perLine;
        }
        widest = std::max(widest, width);
        lines += wrapped;
        start = end + 1;
    }
    // 0 means no limit; otherwise the count is capped, so 3 lines with numberOfLines 2 give 2.
    if (self->numberOfLines > 0) lines = std::min(lines, self->numberOfLines);
    // For example, two 17-point lines are 2 × 1.2 × 17 = 40.8 points tall.
    return {widest, lines * 1.2 * points};
}

Class registerUILabel() {
    return objc::ClassBuilder<UILabel>("UILabel", UIView::cls())
        .property<&UILabel::text>("text")
        .method("setText:", &setText)
        .method("font", &font)
        .method("setFont:", &objc::Accessors<&UILabel::font>::set)
        .method("textColor", &textColor)
        .method("setTextColor:", &objc::Accessors<&UILabel::textColor>::set)
        .property<&UILabel::textAlignment>("textAlignment", "setTextAlignment:")
        .property<&UILabel::numberOfLines>("numberOfLines", "setNumberOfLines:")
        .property<&UILabel::lineBreakMode>("lineBreakMode", "setLineBreakMode:")
        .property<&UILabel::enabled>("isEnabled", "setEnabled:")
        .property<&UILabel::adjustsFontSizeToFitWidth>("adjustsFontSizeToFitWidth", "setAdjustsFontSizeToFitWidth:")
        .property<&UILabel::minimumScaleFactor>("minimumScaleFactor", "setMinimumScaleFactor:")
        .method("sizeThatFits:", &sizeThatFits)
        .registerClass();
}

}  // namespace

Class UILabel::cls() {
    static const Class registered = registerUILabel();
    return registered;
}
