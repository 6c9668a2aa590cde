/*
 * Connects the public property-list calls to PropertyListTree. Reading builds a tree from bytes or
 * a file and turns its root into objects. Writing goes straight from objects to XML or binary
 * bytes.
 */
#include <Foundation/NSPropertyList.h>
#include <Foundation/file_access.h>
#include <Foundation/property_list_objects.h>
#include <Foundation/property_list_tree.h>
#include <device/device_root.h>

namespace {

NSPropertyListFormat formatOf(Foundation::PropertyListSourceFormat format) {
    switch (format) {
    case Foundation::PropertyListSourceFormat::binary: return NSPropertyListBinaryFormat_v1_0;
    case Foundation::PropertyListSourceFormat::text: return NSPropertyListOpenStepFormat;
    // Any source format other than binary and text reports as XML.
    default: return NSPropertyListXMLFormat_v1_0;
    }
}

objc::Strong<objc_object> objectOf(const Foundation::PropertyListTree& tree, NSPropertyListReadOptions options,
                                   NSPropertyListFormat* format) {
    // With no root the result is nil, and *format is left as it was.
    if (!tree.root()) return nil;
    if (format) *format = formatOf(tree.format());
    // Both mutable options ask for mutable containers; only NSPropertyListImmutable reads
    // immutable.
    return tree.root().object(options != NSPropertyListImmutable);
}

}  // namespace

objc::Strong<objc_object> NSPropertyListFromBytes(std::string_view bytes, NSPropertyListReadOptions options,
                                                  NSPropertyListFormat* format) {
    return objectOf(Foundation::PropertyListTree::fromBytes(std::string(bytes)), options, format);
}

std::optional<std::string> NSPropertyListToBytes(id propertyList, NSPropertyListFormat format) {
    if (format == NSPropertyListXMLFormat_v1_0) return Foundation::xmlFromPropertyList(propertyList);
    if (format == NSPropertyListBinaryFormat_v1_0) return Foundation::binaryFromPropertyList(propertyList);
    // The OpenStep format and any unknown value are never written.
    return std::nullopt;
}

objc::Strong<objc_object> NSPropertyListFromFile(std::string_view phonePath) {
    return objectOf(Foundation::PropertyListTree::fromFile(phonePath), NSPropertyListImmutable, nullptr);
}

bool NSPropertyListWriteToFile(id propertyList, std::string_view phonePath, bool atomically) {
    std::optional<std::string> bytes = Foundation::xmlFromPropertyList(propertyList);
    // A failed serialization returns false before anything is written. device::resolve maps the
    // phone path to the file that is written.
    return bytes && Foundation::writeFileContents(device::resolve(phonePath), *bytes, atomically);
}
