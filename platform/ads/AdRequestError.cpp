/*
 * Registers AdRequestError as a plain object with read-only reason and code properties, and builds
 * instances through AdRequestErrorMake.
 */
#include <ads/AdRequestError.h>

#include <Foundation/NSString.h>
#include <objc/NSObject.h>
#include <objc/class_builder.h>
#include <objc/message.h>

namespace {

Class registerAdRequestError() {
    return objc::ClassBuilder<AdRequestError>("AdRequestError", objc::rootClass())
        .property<&AdRequestError::localizedFailureReason>("localizedFailureReason")
        .property<&AdRequestError::code>("code")
        .registerClass();
}

}  // namespace

Class AdRequestError::cls() {
    static const Class registered = registerAdRequestError();
    return registered;
}

objc::Strong<AdRequestError> AdRequestErrorMake(NSInteger code, std::optional<std::string_view> failureReason) {
    // adopt takes over the reference from new, so the returned handle owns the new error.
    auto error = objc::adopt(static_cast<AdRequestError*>(msg(AdRequestError::cls(), "new"_sel)));
    error->code = code;
    // Without a reason the property stays nil.
    if (failureReason) error->localizedFailureReason = NSStringFromStd(*failureReason);
    return error;
}
