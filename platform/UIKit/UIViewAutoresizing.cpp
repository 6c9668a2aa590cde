/*
 * Computes a subview's new frame one axis at a time. Each axis is split into a leading margin, a
 * length and a trailing margin. The change in the container's length is spread over the parts that
 * the mask marks as flexible, in proportion to their lengths. The trailing margin is not returned;
 * it takes what is left.
 */
#include <UIKit/UIView.h>

namespace {

struct Span {
    CGFloat start;
    CGFloat length;
};

// One axis: the leading margin, the length and the trailing margin share the
// change of the container's length.
Span resizeAxis(Span span, CGFloat oldLength, CGFloat newLength, bool flexibleStart, bool flexibleLength,
                bool flexibleEnd) {
    CGFloat delta = newLength - oldLength;
    int flexibleParts = flexibleStart + flexibleLength + flexibleEnd;
    if (delta == 0 || flexibleParts == 0) return span;
    // The trailing margin is derived from the old container length.
    CGFloat parts[3] = {span.start, span.length, oldLength - span.start - span.length};
    bool flexible[3] = {flexibleStart, flexibleLength, flexibleEnd};
    CGFloat flexibleTotal = 0;
    for (int i = 0; i < 3; ++i)
        if (flexible[i]) flexibleTotal += parts[i];
    CGFloat shares[3] = {};
    for (int i = 0; i < 3; ++i) {
        if (!flexible[i]) continue;
        // When all the flexible parts have length zero, the change is split evenly among them.
        // Example: the margins are 10 and 30 and both are flexible, and the container grows by 40;
        // the start gains 10, the length stays, and the trailing margin takes 30.
        shares[i] = flexibleTotal > 0 ? delta * parts[i] / flexibleTotal : delta / flexibleParts;
    }
    return {span.start + shares[0], span.length + shares[1]};
}

}  // namespace

CGRect UIViewAutoresizedFrame(CGRect frame, NSUInteger mask, CGSize oldSize, CGSize newSize) {
    Span x = resizeAxis({frame.origin.x, frame.size.width}, oldSize.width, newSize.width,
                        mask & UIViewAutoresizingFlexibleLeftMargin, mask & UIViewAutoresizingFlexibleWidth,
                        mask & UIViewAutoresizingFlexibleRightMargin);
    Span y = resizeAxis({frame.origin.y, frame.size.height}, oldSize.height, newSize.height,
                        mask & UIViewAutoresizingFlexibleTopMargin, mask & UIViewAutoresizingFlexibleHeight,
                        mask & UIViewAutoresizingFlexibleBottomMargin);
    return CGRectMake(x.start, y.start, x.length, y.length);
}
