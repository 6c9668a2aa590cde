#include <Foundation/NSPropertyList.h>
#include <Foundation/file_access.h>
#include <Foundation/property_list_binary.h>
#include <Foundation/property_list_encoding.h>
#include <Foundation/property_list_libplist.h>
#include <Foundation/property_list_text.h>
#include <Foundation/property_list_xml.h>
#include <device/device_root.h>

#include <cctype>

namespace {

std::string_view withoutLeadingSpace(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    return text;
}

bool looksLikeXML(std::string_view text) {
    return text.starts_with("<?") || text.starts_with("<!") || text.starts_with("<plist");
}

}  // namespace

objc::Strong<objc_object> NSPropertyListFromBytes(std::string_view bytes, NSPropertyListReadOptions options,
                                                  NSPropertyListFormat* format) {
    bool mutableContainers = options != NSPropertyListImmutable;
    if (bytes.starts_with("bplist")) {
        if (format) *format = NSPropertyListBinaryFormat_v1_0;
        return Foundation::parseBinaryPropertyList(bytes, mutableContainers);
    }
    std::string decoded;
    std::string_view text = withoutLeadingSpace(Foundation::propertyListUTF8(bytes, decoded));
    if (looksLikeXML(text)) {
        if (format) *format = NSPropertyListXMLFormat_v1_0;
        // libplist copies text as C strings, zeroing what follows a U+0000:
        // a document that holds one is read without it.
        if (text.find('\0') != std::string_view::npos) return Foundation::parseXMLPropertyList(text, mutableContainers);
        return Foundation::parseLibplistXML(text, mutableContainers);
    }
    if (format) *format = NSPropertyListOpenStepFormat;
    return Foundation::parseTextPropertyList(text, mutableContainers);
}

std::optional<std::string> NSPropertyListToBytes(id propertyList, NSPropertyListFormat format) {
    if (format != NSPropertyListXMLFormat_v1_0 && format != NSPropertyListBinaryFormat_v1_0) return std::nullopt;
    return Foundation::serializeLibplist(propertyList, format == NSPropertyListBinaryFormat_v1_0);
}

objc::Strong<objc_object> NSPropertyListFromFile(std::string_view phonePath) {
    std::optional<std::string> contents = Foundation::readPhoneFile(phonePath);
    return contents ? NSPropertyListFromBytes(*contents) : nil;
}

bool NSPropertyListWriteToFile(id propertyList, std::string_view phonePath, bool atomically) {
    std::optional<std::string> bytes = NSPropertyListToBytes(propertyList, NSPropertyListXMLFormat_v1_0);
    return bytes && Foundation::writeFileContents(device::resolve(phonePath), *bytes, atomically);
}
