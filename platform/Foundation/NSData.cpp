/*
 * Implements NSData as an immutable byte string. The class methods build instances from nothing,
 * from a buffer or from a file under the device root, and the instance methods read, compare,
 * hash, describe and write those bytes. Since the bytes never change after creation, -copy answers
 * the same object retained.
 */
#include <Foundation/NSData.h>
#include <Foundation/NSString.h>
#include <Foundation/file_access.h>
#include <Foundation/instances.h>
#include <device/device_root.h>
#include <objc/NSObject.h>
#include <objc/class_builder.h>

#include <functional>

using Foundation::autoreleased;
using Foundation::makeInstance;

namespace {

NSData* data(Class cls, SEL) {
    return autoreleased(makeInstance<NSData>(cls));
}

NSData* dataWithBytesLength(Class cls, SEL, const void* bytes, NSUInteger length) {
    objc::Strong<NSData> data = makeInstance<NSData>(cls);
    // A null buffer gives empty data whatever the length; otherwise exactly length bytes are
    // copied, zero bytes included.
    if (bytes) data->bytes.assign(static_cast<const char*>(bytes), length);
    return autoreleased(std::move(data));
}

// Nil when the file is missing or cannot be read.
NSData* dataWithContentsOfFile(Class cls, SEL, NSString* path) {
    std::optional<std::string> contents = Foundation::readPhoneFile(StdStringFromNSString(path));
    if (!contents) return nil;
    objc::Strong<NSData> data = makeInstance<NSData>(cls);
    data->bytes = std::move(*contents);
    return autoreleased(std::move(data));
}

NSUInteger length(NSData* self, SEL) {
    return self->bytes.size();
}

const void* bytes(NSData* self, SEL) {
    // The pointer stays valid only while the object lives.
    return self->bytes.data();
}

BOOL isEqual(NSData* self, SEL, id other) {
    // Compares contents byte by byte, so two distinct objects with the same bytes are equal, and
    // data never equals an object that is no data.
    return other == self || (NSIsData(other) && static_cast<NSData*>(other)->bytes == self->bytes);
}

BOOL isEqualToData(NSData* self, SEL sel, NSData* other) {
    return isEqual(self, sel, other);
}

NSUInteger hash(NSData* self, SEL) {
    // Hashes the bytes themselves, so objects equal by -isEqual: hash the same.
    return std::hash<std::string_view>()(self->bytes);
}

id copy(NSData* self, SEL) {
    return objc_retain(self);
}

// "<0fbd771c 2735ae>": hexadecimal in groups of four bytes.
NSString* description(NSData* self, SEL) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text = "<";
    for (size_t i = 0; i < self->bytes.size(); ++i) {
        // A space comes before every fourth byte except the first, so five bytes 00 11 22 33 44
        // give "<00112233 44>". Each byte is two lowercase digits with the high nibble first (0xbd
        // gives "bd"), and empty data gives "<>".
        if (i && i % 4 == 0) text += ' ';
        auto byte = static_cast<unsigned char>(self->bytes[i]);
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return autoreleased(NSStringFromStd(text + ">"));
}

BOOL writeToFile(NSData* self, SEL, NSString* path, BOOL atomically) {
    // The phone path is resolved to a host path first, and the atomic flag is passed on.
    return Foundation::writeFileContents(device::resolve(StdStringFromNSString(path)), self->bytes, atomically);
}

Class registerNSData() {
    return objc::ClassBuilder<NSData>("NSData", objc::rootClass())
        .classMethod("data", &data)
        .classMethod("dataWithBytes:length:", &dataWithBytesLength)
        .classMethod("dataWithContentsOfFile:", &dataWithContentsOfFile)
        .method("length", &length)
        .method("bytes", &bytes)
        .method("isEqual:", &isEqual)
        .method("isEqualToData:", &isEqualToData)
        .method("hash", &hash)
        .method("copy", &copy)
        .method("description", &description)
        .method("writeToFile:atomically:", &writeToFile)
        .registerClass();
}

}  // namespace

Class NSData::cls() {
    static const Class registered = registerNSData();
    return registered;
}

objc::Strong<NSData> NSDataFromBytes(std::string_view bytes) {
    objc::Strong<NSData> data = makeInstance<NSData>(NSData::cls());
    data->bytes = bytes;
    return data;
}

std::string_view NSDataBytes(id data) {
    return NSIsData(data) ? std::string_view(static_cast<NSData*>(data)->bytes) : std::string_view();
}

bool NSIsData(id object) {
    return objc_isKindOfClass(object, NSData::cls());
}
