// The blocks of view animations. Callers pass std::function objects (a
// lambda must be wrapped), as the blocks' type encoding is that of a block.
#pragma once

#include <objc/objc.h>

#include <functional>

using UIViewAnimationsBlock = std::function<void()>;
using UIViewAnimationCompletionBlock = std::function<void(BOOL finished)>;

enum : NSUInteger {
    UIViewAnimationOptionAllowUserInteraction = 1 << 1,
    UIViewAnimationOptionBeginFromCurrentState = 1 << 2,
    UIViewAnimationOptionCurveEaseInOut = 0 << 16,
    UIViewAnimationOptionCurveEaseIn = 1 << 16,
    UIViewAnimationOptionCurveEaseOut = 2 << 16,
    UIViewAnimationOptionCurveLinear = 3 << 16,
};
