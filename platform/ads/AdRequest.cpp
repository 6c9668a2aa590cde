#include <ads/AdRequest.h>

#include <Foundation/NSArray.h>
#include <objc/NSObject.h>
#include <objc/class_builder.h>
#include <objc/message.h>

namespace {

// An empty request, autoreleased.
AdRequest* request(Class cls, SEL) {
    return msg<AdRequest*>(msg(msg(cls, "alloc"_sel), "init"_sel), "autorelease"_sel);
}

// The request keeps a copy, so that a mutable array changed later does not
// change the request.
void setTestDevices(AdRequest* self, SEL, NSArray* devices) {
    self->testDevices = devices ? objc::adopt(msg<NSArray*>(devices, "copy"_sel)) : nullptr;
}

Class registerAdRequest() {
    return objc::ClassBuilder<AdRequest>("AdRequest", objc::rootClass())
        .classMethod("request", &request)
        .property<&AdRequest::testDevices>("testDevices")
        .method("setTestDevices:", &setTestDevices)
        .registerClass();
}

}  // namespace

Class AdRequest::cls() {
    static const Class registered = registerAdRequest();
    return registered;
}
