// The injection loader's filter property lists, read and matched as the
// loader does for each app.
#include <Foundation/NSPropertyList.h>
#include <objc/refcount.h>
#include <substrate/loader.h>

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    objc::AutoreleasePool pool;
    objc::Strong<objc_object> filter =
        NSPropertyListFromBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    substrate::filterMatches(filter, "com.apple.springboard", "SpringBoard");
    substrate::filterMatches(filter, "com.apple.mobiletimer", "MobileTimer");
    return 0;
}
