// Property lists in every format the platform reads (XML in any encoding it
// takes, binary, the text format), and the rule of the reading: what is
// read is written in both formats, and what is written reads back as the
// same property list, whichever format it went through.
#include <Foundation/NSPropertyList.h>
#include <objc/refcount.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

std::string written(id propertyList, NSPropertyListFormat format) {
    std::optional<std::string> bytes = NSPropertyListToBytes(propertyList, format);
    if (!bytes) std::abort();  // read, yet not written
    return *bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    objc::AutoreleasePool pool;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    NSPropertyListFromBytes(bytes, NSPropertyListMutableContainers);
    objc::Strong<objc_object> read = NSPropertyListFromBytes(bytes);
    if (!read) return 0;
    std::string xml = written(read, NSPropertyListXMLFormat_v1_0);
    std::string binary = written(read, NSPropertyListBinaryFormat_v1_0);
    // Compared as written: a NaN is never equal to itself as a number.
    for (const std::string& first : {xml, binary}) {
        objc::Strong<objc_object> again = NSPropertyListFromBytes(first);
        if (!again || written(again, NSPropertyListXMLFormat_v1_0) != xml ||
            written(again, NSPropertyListBinaryFormat_v1_0) != binary)
            std::abort();
    }
    return 0;
}
