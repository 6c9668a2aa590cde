// Property lists in every format the platform reads (XML, binary, the text
// format, with a byte-order mark or in UTF-16), and writing back what was
// read: what is written must read again.
#include <Foundation/NSPropertyList.h>
#include <objc/refcount.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    objc::AutoreleasePool pool;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    NSPropertyListFromBytes(bytes, NSPropertyListMutableContainers);
    objc::Strong<objc_object> read = NSPropertyListFromBytes(bytes);
    if (!read) return 0;
    for (NSPropertyListFormat format : {NSPropertyListXMLFormat_v1_0, NSPropertyListBinaryFormat_v1_0}) {
        std::optional<std::string> written = NSPropertyListToBytes(read, format);
        if (written && !NSPropertyListFromBytes(*written)) std::abort();
    }
    return 0;
}
