// Affine transforms of the plane, as Core Graphics lays them out.
#pragma once

#include <UIKit/CGGeometry.h>

// a, b, c and d form the 2×2 matrix and tx and ty the translation. A point (x, y) maps to (a·x +
// c·y + tx, b·x + d·y + ty), and the defaults make the identity.
struct CGAffineTransform {
    CGFloat a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    // Six doubles, matching CGFloat being double.
    static constexpr const char* objc_encoding = "{CGAffineTransform=dddddd}";
    // Equality compares the members exactly as floating-point values.
    friend constexpr bool operator==(const CGAffineTransform&, const CGAffineTransform&) = default;
};

inline constexpr CGAffineTransform CGAffineTransformIdentity{};

constexpr CGAffineTransform CGAffineTransformMake(CGFloat a, CGFloat b, CGFloat c, CGFloat d, CGFloat tx, CGFloat ty) {
    return {a, b, c, d, tx, ty};
}

constexpr CGAffineTransform CGAffineTransformMakeScale(CGFloat sx, CGFloat sy) {
    return {sx, 0, 0, sy, 0, 0};
}

constexpr CGAffineTransform CGAffineTransformMakeTranslation(CGFloat tx, CGFloat ty) {
    return {1, 0, 0, 1, tx, ty};
}

constexpr bool CGAffineTransformEqualToTransform(CGAffineTransform t1, CGAffineTransform t2) {
    return t1 == t2;
}

constexpr bool CGAffineTransformIsIdentity(CGAffineTransform t) {
    // Exact comparison, so a transform that differs from the identity only by rounding does not
    // count as the identity.
    return t == CGAffineTransformIdentity;
}
