// AdRequestError: why a load brought no ad.
#pragma once

#include <objc/handles.h>
#include <objc/objc.h>

#include <optional>
#include <string_view>

struct NSString;

enum : NSInteger {
    AdErrorInvalidRequest = 0,
    AdErrorNoFill = 1,
    AdErrorNetworkError = 2,
    AdErrorInterstitialAlreadyUsed = 3,
};

struct AdRequestError : objc_object {
    objc::Strong<NSString> localizedFailureReason;  // none when the client gives no reason
    NSInteger code = AdErrorNoFill;

    static Class cls();
};

objc::Strong<AdRequestError> AdRequestErrorMake(NSInteger code, std::optional<std::string_view> failureReason);
