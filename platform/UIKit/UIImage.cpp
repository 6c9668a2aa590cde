/*
 * Builds UIImage from a file or from NSData by keeping the raw bytes and reading a PNG's size from
 * its header. Both initializers pass their bytes to imageFromBytes, which releases the receiver
 * and answers nil when there are none. The class constructors alloc, send the matching init and
 * autorelease the result. UIImagePNGSize reads the width and height fields of the IHDR chunk.
 */
#include <UIKit/UIImage.h>

#include <Foundation/NSData.h>
#include <Foundation/NSString.h>
#include <Foundation/instances.h>
#include <objc/NSObject.h>
#include <objc/class_builder.h>
#include <objc/message.h>

#include <string_view>

using Foundation::autoreleased;

namespace {

uint32_t bigEndian32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    // Most significant byte first: 00 00 01 F4 gives 500. The caller must ensure four bytes exist
    // from at.
    for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// None when the file is missing or empty: the phone makes no image of it.
UIImage* imageFromBytes(UIImage* self, std::string bytes, std::string path) {
    if (bytes.empty()) {
        // On failure the init releases the allocated receiver, so it is not leaked, and answers
        // nil.
        objc_release(self);
        return nil;
    }
    // Measured before the bytes are moved into the image.
    self->size = UIImagePNGSize(bytes);
    self->bytes = std::move(bytes);
    self->path = std::move(path);
    return self;
}

UIImage* initWithContentsOfFile(UIImage* self, SEL, NSString* path) {
    std::string phonePath = StdStringFromNSString(path);
    // Read as Foundation reads any file: a named pipe there is no image.
    id data = msg(objc_getClass("NSData"), "dataWithContentsOfFile:"_sel, path);
    return imageFromBytes(self, std::string(NSDataBytes(data)), std::move(phonePath));
}

UIImage* initWithData(UIImage* self, SEL, NSData* data) {
    // An image made from data has no path.
    return imageFromBytes(self, std::string(NSDataBytes(data)), "");
}

UIImage* imageWithContentsOfFile(Class cls, SEL, NSString* path) {
    id image = msg(cls, "alloc"_sel);
    return static_cast<UIImage*>(objc_autorelease(msg(image, "initWithContentsOfFile:"_sel, path)));
}

UIImage* imageWithData(Class cls, SEL, NSData* data) {
    id image = msg(cls, "alloc"_sel);
    return static_cast<UIImage*>(objc_autorelease(msg(image, "initWithData:"_sel, data)));
}

CGSize size(UIImage* self, SEL) {
    return self->size;
}

CGFloat scale(UIImage*, SEL) {
    // Always 1, so the size in points equals the PNG's pixel size.
    return 1;
}

Class registerUIImage() {
    return objc::ClassBuilder<UIImage>("UIImage", objc::rootClass())
        .classMethod("imageWithContentsOfFile:", &imageWithContentsOfFile)
        .classMethod("imageWithData:", &imageWithData)
        .method("initWithContentsOfFile:", &initWithContentsOfFile)
        .method("initWithData:", &initWithData)
        .method("size", &size)
        .method("scale", &scale)
        .registerClass();
}

}  // namespace

Class UIImage::cls() {
    static const Class registered = registerUIImage();
    return registered;
}

CGSize UIImagePNGSize(const std::string& bytes) {
    constexpr std::string_view signature("\x89PNG\r\n\x1a\n", 8);
    // Needs 24 bytes: 8 of signature, then the first chunk's 4-byte length, its 4-byte type
    // "IHDR", and 4 bytes each of width and height.
    if (bytes.size() < 24 || std::string_view(bytes).substr(0, 8) != signature ||
        std::string_view(bytes).substr(12, 4) != "IHDR")
        return CGSizeZero;
    // Width sits at offset 16 and height at offset 20.
    return {static_cast<CGFloat>(bigEndian32(bytes, 16)), static_cast<CGFloat>(bigEndian32(bytes, 20))};
}
