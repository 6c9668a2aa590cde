// Core Graphics geometry: points, sizes and rectangles in points, laid out
// and encoded as on the phone so that they travel through message sends.
#pragma once

#include <algorithm>

using CGFloat = double;

struct CGPoint {
    CGFloat x = 0;
    CGFloat y = 0;
    static constexpr const char* objc_encoding = "{CGPoint=dd}";
    friend constexpr bool operator==(const CGPoint&, const CGPoint&) = default;
};

struct CGSize {
    CGFloat width = 0;
    CGFloat height = 0;
    static constexpr const char* objc_encoding = "{CGSize=dd}";
    friend constexpr bool operator==(const CGSize&, const CGSize&) = default;
};

struct CGRect {
    CGPoint origin;
    CGSize size;
    static constexpr const char* objc_encoding = "{CGRect={CGPoint=dd}{CGSize=dd}}";
    friend constexpr bool operator==(const CGRect&, const CGRect&) = default;
};

inline constexpr CGPoint CGPointZero{};
inline constexpr CGSize CGSizeZero{};
inline constexpr CGRect CGRectZero{};

constexpr CGPoint CGPointMake(CGFloat x, CGFloat y) {
    return {x, y};
}

constexpr CGSize CGSizeMake(CGFloat width, CGFloat height) {
    return {width, height};
}

constexpr CGRect CGRectMake(CGFloat x, CGFloat y, CGFloat width, CGFloat height) {
    return {{x, y}, {width, height}};
}

// The Get functions read a rectangle with a negative size as its
// standardised equivalent, as the phone does.
constexpr CGFloat CGRectGetMinX(CGRect r) {
    return std::min(r.origin.x, r.origin.x + r.size.width);
}
constexpr CGFloat CGRectGetMaxX(CGRect r) {
    return std::max(r.origin.x, r.origin.x + r.size.width);
}
constexpr CGFloat CGRectGetMinY(CGRect r) {
    return std::min(r.origin.y, r.origin.y + r.size.height);
}
constexpr CGFloat CGRectGetMaxY(CGRect r) {
    return std::max(r.origin.y, r.origin.y + r.size.height);
}
constexpr CGFloat CGRectGetMidX(CGRect r) {
    return r.origin.x + r.size.width / 2;
}
constexpr CGFloat CGRectGetMidY(CGRect r) {
    return r.origin.y + r.size.height / 2;
}
constexpr CGFloat CGRectGetWidth(CGRect r) {
    return r.size.width < 0 ? -r.size.width : r.size.width;
}
constexpr CGFloat CGRectGetHeight(CGRect r) {
    return r.size.height < 0 ? -r.size.height : r.size.height;
}

constexpr CGRect CGRectStandardize(CGRect r) {
    return CGRectMake(CGRectGetMinX(r), CGRectGetMinY(r), CGRectGetWidth(r), CGRectGetHeight(r));
}

constexpr bool CGRectEqualToRect(CGRect a, CGRect b) {
    return CGRectStandardize(a) == CGRectStandardize(b);
}

constexpr bool CGSizeEqualToSize(CGSize a, CGSize b) {
    return a == b;
}

constexpr bool CGPointEqualToPoint(CGPoint a, CGPoint b) {
    return a == b;
}

// Shrinks (or, for negative insets, grows) the rectangle on every side. One
// that would turn inside out answers the zero rectangle: nothing of ours
// needs the phone's null rectangle.
constexpr CGRect CGRectInset(CGRect r, CGFloat dx, CGFloat dy) {
    CGRect s = CGRectStandardize(r);
    CGFloat width = s.size.width - 2 * dx;
    CGFloat height = s.size.height - 2 * dy;
    if (width < 0 || height < 0) return CGRectZero;
    return CGRectMake(s.origin.x + dx, s.origin.y + dy, width, height);
}

constexpr bool CGRectContainsPoint(CGRect r, CGPoint p) {
    return p.x >= CGRectGetMinX(r) && p.x < CGRectGetMaxX(r) && p.y >= CGRectGetMinY(r) && p.y < CGRectGetMaxY(r);
}
