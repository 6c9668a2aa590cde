/*
 * Exposes the NSPropertyList calls as class methods of NSPropertyListSerialization. Bytes move in
 * and out of NSData, and the error argument is set to nil on every read or write call.
 */
#include <Foundation/NSData.h>
#include <Foundation/NSPropertyListSerialization.h>
#include <Foundation/instances.h>
#include <objc/NSObject.h>
#include <objc/class_builder.h>

namespace {

// +propertyListWithData:options:format:error:
id propertyListWithData(Class, SEL, NSData* data, NSUInteger options, NSPropertyListFormat* format, id* error) {
    if (error) *error = nil;
    // Anything but NSData, including nil, reads as no property list.
    if (!NSIsData(data)) return nil;
    // leak hands the owned reference over to the autorelease pool.
    return objc_autorelease(NSPropertyListFromBytes(NSDataBytes(data), options, format).leak());
}

// +dataWithPropertyList:format:options:error:
NSData* dataWithPropertyList(Class, SEL, id propertyList, NSPropertyListFormat format, NSUInteger, id* error) {
    if (error) *error = nil;
    std::optional<std::string> bytes = NSPropertyListToBytes(propertyList, format);
    return bytes ? Foundation::autoreleased(NSDataFromBytes(*bytes)) : nil;
}

BOOL propertyListIsValidForFormat(Class, SEL, id propertyList, NSPropertyListFormat format) {
    // Serializes the whole property list and discards the bytes, so the OpenStep format always
    // answers NO.
    return NSPropertyListToBytes(propertyList, format).has_value();
}

Class registerNSPropertyListSerialization() {
    return objc::ClassBuilder<>("NSPropertyListSerialization", objc::rootClass())
        .classMethod("propertyListWithData:options:format:error:", &propertyListWithData)
        .classMethod("dataWithPropertyList:format:options:error:", &dataWithPropertyList)
        .classMethod("propertyList:isValidForFormat:", &propertyListIsValidForFormat)
        .registerClass();
}

}  // namespace

Class NSPropertyListSerialization::cls() {
    // The class is registered once, on the first call, through a function-local static.
    static const Class registered = registerNSPropertyListSerialization();
    return registered;
}
